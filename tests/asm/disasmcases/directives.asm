;-------------------------------------------------
;8085 DISASSEMBLER LISTING
;Label  Instruction
;-------------------------------------------------

        NOP
        NOP
        NOP
        NOP
        NOP
        NOP
        NOP
        NOP
        NOP
        NOP
        NOP
        NOP
        NOP
        NOP
        NOP
        NOP
        JMP L0001
L0001:  NOP
        NOP
        NOP
        NOP
        NOP
        NOP
        NOP
        NOP
        NOP
        NOP
        NOP
        NOP
        NOP
        LXI H,8008H
        MVI A,04H
        .DB 08H ;UNRECOGNIZED
        INX B
        MOV A,B
        RST 7
        RLC
        .DB 10H ;UNRECOGNIZED
        NOP
        LHLD 0FF00H
        MOV A,A
        NOP
        NOP
        NOP
        NOP
        NOP
        NOP
        NOP
        LXI B,0007H

;--------------------------------------------
;LIST OF LABELS
;Sorted by address:      Sorted by name:
;--------------------------------------------

;L0001:  0013            L0001:  0013
