; Compiled with: 8085 Kestrel v3.36
; Microprocessor model: 8085
; Clock frequency: 4.0MHz
;
;       The address of 'x' (integer) (global) is FEFEH (-2)
	LXI H,0FF00H
	LXI SP,0FEFEH
; User code start
; 1: Dim x As Integer
; 2: End
	HLT
; End of user code
	HLT
; End of listing
	.END
