' options: optimize=0
' Control flow, a procedure, a function and Print
Dim i As Integer
Dim r As Integer
Dim f As Boolean
For i = 1 To 3
  r = square(i) + 1
  If r > 5 Then f = True Else f = False
  Call show(r, f)
Next i
End
Proc show(v As Integer, b As Boolean)
  Print 1, v, " ", b, CrLf
End Proc
Function square(n As Integer) As Integer
  square = n * n
End Function
