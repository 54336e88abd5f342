' The primes below 200 by trial division
Dim n As Integer
Dim d As Integer
Dim r As Integer
Dim prime As Boolean
For n = 2 To 199
  prime = True
  d = 2
  While d < n
    r = n Mod d
    If r = 0 Then prime = False
    d = d + 1
  Wend
  If prime Then Print 1, n, " "
Next n
Print 1, CrLf
End
