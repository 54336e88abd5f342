' options: optimize=1 initialize=1 unused=1
' Constants, arrays, labels and unused declarations
Const size = 10
Const mask = 0F0H
Const minus = -1
Dim table(10) As Short
Dim unused As Integer
Dim flag As Boolean
start:
End
