' A bubble sort of 20 Integers, printed in order
Dim a(20) As Integer
Dim i As Integer
Dim j As Integer
Dim k As Integer
Dim t As Integer
Dim seed As Integer
Dim last As Integer
seed = 7
For i = 0 To 19
  seed = seed * 31 + 11
  seed = seed Mod 1000
  a(i) = seed - 500
Next i
last = 18
For i = 0 To 18
  For j = 0 To last
    k = j + 1
    If a(j) > a(k) Then Gosub swap
  Next j
  last = last - 1
Next i
For i = 0 To 19
  t = a(i)
  Print 1, t, " "
Next i
End
swap:
t = a(j)
a(j) = a(k)
a(k) = t
Return
