; Faults the assembler reports, one to a line.
TWICE:  NOP
TWICE:  NOP
        FOO A
        JMP NOWHERE
        MVI A,
        MOV A,Q
        ORG ZZZ
        DB
        DS -
        LXI H,1234H,5
        MVI A,1+2+3
        NOP
        END
