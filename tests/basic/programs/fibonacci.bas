' The first 20 Fibonacci numbers
Dim a As Integer
Dim b As Integer
Dim t As Integer
Dim i As Integer
a = 0
b = 1
For i = 1 To 20
  Print 1, a, CrLf
  t = a + b
  a = b
  b = t
Next i
End
