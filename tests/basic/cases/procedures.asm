; Compiled with: 8085 Kestrel v3.36
; Microprocessor model: 8085
; Clock frequency: 4.0MHz
;
;       The address of 'i' (integer) (global) is FEFEH (-2)
;       The address of 'r' (integer) (global) is FEFCH (-4)
;       The address of 'f' (boolean) (global) is FEFBH (-5)
;       The address of 'v' (integer) (show) is FEF9H (-7)
;       The address of 'b' (boolean) (show) is FEF8H (-8)
;       The address of 'square' (integer) (global) is FEF6H (-10)
;       The address of 'n' (integer) (square) is FEF4H (-12)
	LXI H,0FF00H
	LXI SP,0FEF4H
; User code start
; 1: ' options: optimize=0
; 2: ' Control flow, a procedure, a function and Print
; 3: Dim i As Integer
; 4: Dim r As Integer
; 5: Dim f As Boolean
; 6: For i = 1 To 3
	LXI H,0FEFEH
	PUSH H
	LXI H,0001H
	POP D
	MOV A,L
	STAX D
	INX D
	MOV A,H
	STAX D
L0003:	
	LXI H,0FEFEH
	MOV A,M
	INX H
	MOV H,M
	MOV L,A
	PUSH H
	LXI H,0003H
	POP D
	CALL C006
	MOV A,H
	ORA L
	JZ L0004
; 7: r = square(i) + 1
	LXI H,0FEF4H
	PUSH H
	LXI H,0FEFEH
	MOV A,M
	INX H
	MOV H,M
	MOV L,A
	POP D
	MOV A,L
	STAX D
	INX D
	MOV A,H
	STAX D
	CALL L0002
	LXI H,0FEFCH
	PUSH H
	LXI H,0FEF6H
	MOV A,M
	INX H
	MOV H,M
	MOV L,A
	POP D
	MOV A,L
	STAX D
	INX D
	MOV A,H
	STAX D
	LXI H,0FEFCH
	PUSH H
	LXI H,0FEFCH
	MOV A,M
	INX H
	MOV H,M
	MOV L,A
	PUSH H
	LXI H,0001H
	POP D
	DAD D
	POP D
	MOV A,L
	STAX D
	INX D
	MOV A,H
	STAX D
; 8: If r > 5 Then f = True Else f = False
	LXI H,0FEFCH
	MOV A,M
	INX H
	MOV H,M
	MOV L,A
	PUSH H
	LXI H,0005H
	POP D
	CALL C003
	MOV A,H
	ORA L
	JZ L0005
	LXI H,0FEFBH
	PUSH H
	MVI L,0FFH
	POP D
	MOV A,L
	STAX D
	JMP L0006
L0005:	
	LXI H,0FEFBH
	PUSH H
	MVI L,00H
	POP D
	MOV A,L
	STAX D
L0006:	
; 9: Call show(r, f)
	LXI H,0FEF9H
	PUSH H
	LXI H,0FEFCH
	MOV A,M
	INX H
	MOV H,M
	MOV L,A
	POP D
	MOV A,L
	STAX D
	INX D
	MOV A,H
	STAX D
	LXI H,0FEF8H
	PUSH H
	LXI H,0FEFBH
	MOV A,M
	MOV L,A
	POP D
	MOV A,L
	STAX D
	CALL L0001
; 10: Next i
	LXI H,0FEFEH
	PUSH H
	LXI H,0FEFEH
	MOV A,M
	INX H
	MOV H,M
	MOV L,A
	POP D
	INX H
	MOV A,H
	XRI 80H
	ORA L
	JZ L0004
	MOV A,L
	STAX D
	INX D
	MOV A,H
	STAX D
	JMP L0003
L0004:	
; 11: End
	HLT
; 12: Proc show(v As Integer, b As Boolean)
L0001:	
; 13: Print 1, v, " ", b, CrLf
	LXI H,0FEF9H
	MOV A,M
	INX H
	MOV H,M
	MOV L,A
	MOV A,H
	RLC
	JNC L0007
	MVI A,2DH
	OUT 01H
	MOV A,H
	CMA
	MOV H,A
	MOV A,L
	CMA
	MOV L,A
	INX H
	MOV A,H
	ORA A
	JP $+10
	MVI A,33H
	OUT 01H
	LXI H,0AD0H
L0007:	MVI B,00H
	XCHG
	LXI H,2710H
	PUSH B
	CALL D001
	POP B
	MOV A,L
	CPI 00H
	JZ L0008
	MVI B,30H
L0008:	ADD B
	JZ L0009
	OUT 01H
L0009:	LXI H,03E8H
	PUSH B
	CALL D001
	POP B
	MOV A,L
	CPI 00H
	JZ L0010
	MVI B,30H
L0010:	ADD B
	JZ L0011
	OUT 01H
L0011:	LXI H,0064H
	PUSH B
	CALL D001
	POP B
	MOV A,L
	CPI 00H
	JZ L0012
	MVI B,30H
L0012:	ADD B
	JZ L0013
	OUT 01H
L0013:	LXI H,000AH
	PUSH B
	CALL D001
	POP B
	MOV A,L
	CPI 00H
	JZ L0014
	MVI B,30H
L0014:	ADD B
	JZ L0015
	OUT 01H
L0015:	XCHG
	MOV A,L
	MVI B,30H
	ADD B
	OUT 01H
	MVI A,20H
	OUT 01H
	LXI H,0FEF8H
	MOV A,M
	MOV L,A
	MOV A,L
	RLC
	JNC L0016
	MVI A,31H
	OUT 01H
	JMP L0017
L0016:	MVI A,30H
	OUT 01H
L0017:	
	MVI A,0DH
	OUT 01H
	MVI A,0AH
	OUT 01H
; 14: End Proc
	RET
; 15: Function square(n As Integer) As Integer
L0002:	
; 16: square = n * n
	LXI H,0FEF6H
	PUSH H
	LXI H,0FEF4H
	MOV A,M
	INX H
	MOV H,M
	MOV L,A
	PUSH H
	LXI H,0FEF4H
	MOV A,M
	INX H
	MOV H,M
	MOV L,A
	POP D
	CALL M001
	POP D
	MOV A,L
	STAX D
	INX D
	MOV A,H
	STAX D
; 17: End Function
	RET
; End of user code
	HLT
; Integer Multiplication Routine
M001:	MOV B,H
	MOV C,L
	LXI H,0000H
M002:	MOV A,C
	RRC
	JNC M003
	DAD D
M003:	XRA A
	MOV A,B
	RAR
	MOV B,A
	MOV A,C
	RAR
	MOV C,A
	ORA B
	RZ
	XRA A
	MOV A,E
	RAL
	MOV E,A
	MOV A,D
	RAL
	MOV D,A
	ORA E
	RZ
	JMP M002
; Integer Division Routine
D001:	MOV B,H
	MOV C,L
	MOV A,D
	XRA B
	PUSH PSW
	MOV A,D
	ORA A
	CM D005
	MOV A,B
	ORA A
	CM D006
	MVI A,10H
	PUSH PSW
	XCHG
	LXI D,0000H
D002:	DAD H
	CALL D007
	JZ D003
	CALL D008
	JM D003
	MOV A,L
	ORI 01H
	MOV L,A
	MOV A,E
	SUB C
	MOV E,A
	MOV A,D
	SBB B
	MOV D,A
D003:	POP PSW
	DCR A
	JZ D004
	PUSH PSW
	JMP D002
D004:	POP PSW
	RP
	CALL D005
	XCHG
	CALL D005
	XCHG
	RET
D005:	MOV A,D
	CMA
	MOV D,A
	MOV A,E
	CMA
	MOV E,A
	INX D
	RET
D006:	MOV A,B
	CMA
	MOV B,A
	MOV A,C
	CMA
	MOV C,A
	INX B
	RET
D007:	MOV A,E
	RAL
	MOV E,A
	MOV A,D
	RAL
	MOV D,A
	ORA E
	RET
D008:	MOV A,E
	SUB C
	MOV A,D
	SBB B
	RET
; Integer Comparison Routine
C001:	CALL C007
	RZ
	DCX H
	RET
C002:	CALL C007
	RNZ
	DCX H
	RET
C003:	XCHG
	CALL C007
	RC
	DCX H
	RET
C004:	CALL C007
	RNC
	DCX H
	RET
C005:	CALL C007
	RC
	DCX H
	RET
C006:	CALL C007
	RZ
	RC
	DCX H
	RET
C007:	MOV A,D
	XRA H
	JM C009
	MOV A,E
	SUB L
	MOV E,A
	MOV A,D
	SBB H
	LXI H,0001H
	JM C008
	ORA E
	RET
C008:	ORA E
	STC
	RET
C009:	MOV A,D
	LXI H,0001H
	RAL
	RET
; End of listing
	.END
