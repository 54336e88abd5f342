' While, If and For with Boolean logic
Dim i As Integer
Dim r As Integer
Dim even As Boolean
Dim big As Boolean
Dim both As Boolean
Dim either As Boolean
Dim s As Short
Dim count As Integer
For i = 1 To 10
  r = i Mod 2
  even = False
  If r = 0 Then even = True
  big = False
  If i > 5 Then big = True
  both = even And big
  either = even Or big
  If both Then
    Print 3, i, "B "
  Else
    If Not either Then Print 3, i, "o " Else Print 3, i, "e "
  Endif
Next i
Print 3, CrLf
s = 10
count = 0
While s > 0
  s = s - 3
  count = count + 1
Wend
Print 3, s, " ", count, CrLf
For s = 10 To 1 Step -4
  Print 3, s, " "
  If s < 5 Then Exit For
Next s
Print 3, CrLf
i = -30000
If 30000 > i Then Print 3, "true order", CrLf
For i = -30000 To 29999 Step 30000
  Print 3, i, " "
Next i
Print 3, CrLf
End
