' Print 5, x for the edges of the Integer and Short ranges
Dim x As Integer
Dim s As Short
Dim f As Boolean
x = -5
Print 5, x, CrLf
x = 0
Print 5, x, CrLf
x = 32767
Print 5, x, CrLf
x = -32768
Print 5, x, CrLf
x = 1000
Print 5, x, CrLf
s = -56
Print 5, s, CrLf
s = 127
Print 5, s, Qt, CrLf
f = True
Print 5, f, Lf
End
