; The directives in their spellings, EQU chains, reserved space and
; operand expressions with the location counter.
SIZE    EQU COUNT*2
COUNT   .EQU 4
BASE    EQU 8000H
        ORG 10H
HERE:   JMP $+3
        .ORG 20H
        LXI H,BASE+SIZE
        MVI A,SIZE/2
        DB SIZE,COUNT-1,"x"
        .DB 0FFH
        DEFB 7
        DW HERE,$
        DEFW BASE-1
SPACE:  DS COUNT
        DEFS 2
        .DS 1
AFTER:  LXI B,AFTER-SPACE
        .END
