; A counting loop, its data and a table of addresses.
        ORG 0100H
START:  MVI A,05H
        LXI H,DATA
LOOP:   DCR A
        JNZ LOOP
        HLT
DATA:   DB 01H,02H,"AB"
        DW START,LOOP
        END
