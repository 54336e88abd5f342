; Compiled with: 8085 Kestrel v3.36
; Microprocessor model: 8085
; Clock frequency: 4.0MHz
;
;       The value of 'size' (global) is 10
;       The value of 'mask' (global) is 240
;       The value of 'minus' (global) is 65535
	LXI H,0FF00H
	LXI SP,0FF00H
; User code start
; 1: ' options: optimize=1 initialize=1 unused=1
; 2: ' Constants, arrays, labels and unused declarations
; 3: Const size = 10
; 4: Const mask = 0F0H
; 5: Const minus = -1
; 6: 'NOT COMPILED: Dim table(10) As Short
; 7: 'NOT COMPILED: Dim unused As Integer
; 8: 'NOT COMPILED: Dim flag As Boolean
; 9: start:
L0001:	
; 10: End
	HLT
; End of user code
	HLT
; End of listing
	.END
