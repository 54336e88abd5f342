Dim x As Integer
x = 5
End
