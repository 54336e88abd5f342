' Nested procedures and functions with arguments of all three types
Dim x As Integer
Dim s As Short
Dim f As Boolean
Dim r As Integer
x = 1000
s = -20
f = True
Call show(x, s, f)
r = twice(x) + twice(s)
Print 2, r, CrLf
r = sum3(x, 5, s) * 2
Print 2, r, CrLf
End

Proc show(a As Integer, b As Short, c As Boolean)
  Print 2, "a=", a, " b=", b, " c=", c, CrLf
  Call inner(b)
End Proc

Proc inner(v As Short)
  Dim w As Short
  w = v + 1
  Print 2, "inner ", w, CrLf
  If v < 0 Then Exit
  Print 2, "not reached", CrLf
End Proc

Function twice(n As Integer) As Integer
  twice = n * 2
End Function

Function sum3(p As Integer, q As Integer, z As Short) As Integer
  Dim y As Integer
  y = z
  sum3 = p + q
  sum3 = sum3 + y
End Function
