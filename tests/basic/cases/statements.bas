' options: optimize=0
' Simple statements, inline assembler and every runtime routine but the comparisons
Dim a As Integer
Dim b As Integer
Dim s As Short
Dim t(4) As Short
Const port = 10
a = -7
b = 2
a = a / b
b = a Mod b
a = a * b
a = a - 1
s = a
t(2) = s
SetBit t(2), 3
Put port, s
ASM: LDA s
ASM:again: OUT port
End
