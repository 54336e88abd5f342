; Compiled with: 8085 Kestrel v3.36
; Microprocessor model: 8085
; Clock frequency: 4.0MHz
;
;       The address of 'counter' (integer) (global) is FEFEH (-2)
;       The address of 'b' (array 3) (boolean) (global) is FEFBH (-5)
;       The address of 's' (short) (global) is FEFAH (-6)
	LXI H,0FF00H
	LXI SP,0FEFAH
; User code start
; 1: ' options: optimize=0 initialize=1 unused=0
; 2: ' Zeroing code and source-order allocation
; 3: Dim counter As Integer
	MVI A,00H
	LXI H,0FEFEH
	MOV M,A
	INX H
	MOV M,A
; 4: Dim b(3) As Boolean
	MVI A,00H
	LXI H,0FEFBH
	MOV M,A
	INX H
	MOV M,A
	INX H
	MOV M,A
; 5: Dim s As Short
	MVI A,00H
	LXI H,0FEFAH
	MOV M,A
; 6: End
	HLT
; End of user code
	HLT
; End of listing
	.END
