; Compiled with: 8085 Kestrel v3.36
; Microprocessor model: 8085
; Clock frequency: 4.0MHz
;
;       The address of 'x' (integer) (global) is FEFEH (-2)
	LXI H,0FF00H
	LXI SP,0FEFEH
; User code start
; 1: Dim x As Integer
; 2: x = 5
	LXI H,0FEFEH
	PUSH H
	LXI H,0005H
	POP D
	MOV A,L
	STAX D
	INX D
	MOV A,H
	STAX D
; 3: End
	HLT
; End of user code
	HLT
; End of listing
	.END
