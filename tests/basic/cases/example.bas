Dim x As Integer
End
