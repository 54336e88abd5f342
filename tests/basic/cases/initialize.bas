' options: optimize=0 initialize=1 unused=0
' Zeroing code and source-order allocation
Dim counter As Integer
Dim b(3) As Boolean
Dim s As Short
End
