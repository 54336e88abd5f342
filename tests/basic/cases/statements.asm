; Compiled with: 8085 Kestrel v3.36
; Microprocessor model: 8085
; Clock frequency: 4.0MHz
;
;       The value of 'port' (global) is 10
;       The address of 'a' (integer) (global) is FEFEH (-2)
;       The address of 'b' (integer) (global) is FEFCH (-4)
;       The address of 's' (short) (global) is FEFBH (-5)
;       The address of 't' (array 4) (short) (global) is FEF7H (-9)
	LXI H,0FF00H
	LXI SP,0FEF7H
; User code start
; 1: ' options: optimize=0
; 2: ' Simple statements, inline assembler and every runtime routine but the comparisons
; 3: Dim a As Integer
; 4: Dim b As Integer
; 5: Dim s As Short
; 6: Dim t(4) As Short
; 7: Const port = 10
; 8: a = -7
	LXI H,0FEFEH
	PUSH H
	LXI H,0FFF9H
	POP D
	MOV A,L
	STAX D
	INX D
	MOV A,H
	STAX D
; 9: b = 2
	LXI H,0FEFCH
	PUSH H
	LXI H,0002H
	POP D
	MOV A,L
	STAX D
	INX D
	MOV A,H
	STAX D
; 10: a = a / b
	LXI H,0FEFEH
	PUSH H
	LXI H,0FEFEH
	MOV A,M
	INX H
	MOV H,M
	MOV L,A
	PUSH H
	LXI H,0FEFCH
	MOV A,M
	INX H
	MOV H,M
	MOV L,A
	POP D
	CALL D001
	POP D
	MOV A,L
	STAX D
	INX D
	MOV A,H
	STAX D
; 11: b = a Mod b
	LXI H,0FEFCH
	PUSH H
	LXI H,0FEFEH
	MOV A,M
	INX H
	MOV H,M
	MOV L,A
	PUSH H
	LXI H,0FEFCH
	MOV A,M
	INX H
	MOV H,M
	MOV L,A
	POP D
	CALL D001
	XCHG
	POP D
	MOV A,L
	STAX D
	INX D
	MOV A,H
	STAX D
; 12: a = a * b
	LXI H,0FEFEH
	PUSH H
	LXI H,0FEFEH
	MOV A,M
	INX H
	MOV H,M
	MOV L,A
	PUSH H
	LXI H,0FEFCH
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
; 13: a = a - 1
	LXI H,0FEFEH
	PUSH H
	LXI H,0FEFEH
	MOV A,M
	INX H
	MOV H,M
	MOV L,A
	PUSH H
	LXI H,0001H
	POP D
	CALL S001
	POP D
	MOV A,L
	STAX D
	INX D
	MOV A,H
	STAX D
; 14: s = a
	LXI H,0FEFBH
	PUSH H
	LXI H,0FEFEH
	MOV A,M
	INX H
	MOV H,M
	MOV L,A
	POP D
	MOV A,L
	STAX D
; 15: t(2) = s
	LXI H,0FEF9H
	PUSH H
	LXI H,0FEFBH
	MOV A,M
	MOV L,A
	RLC
	SBB A
	MOV H,A
	POP D
	MOV A,L
	STAX D
; 16: SetBit t(2), 3
	LXI H,0FEF9H
	MOV A,M
	ORI 08H
	MOV M,A
; 17: Put port, s
	LXI H,0FEFBH
	MOV A,M
	MOV L,A
	RLC
	SBB A
	MOV H,A
	MOV A,L
	OUT 0AH
; 18: ASM: LDA s
	LDA 0FEFBH
; 19: ASM:again: OUT port
again:	OUT 000AH
; 20: End
	HLT
; End of user code
	HLT
; Integer Subtraction Routine
S001:	MOV A,E
	SUB L
	MOV L,A
	MOV A,D
	SBB H
	MOV H,A
	RET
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
; End of listing
	.END
