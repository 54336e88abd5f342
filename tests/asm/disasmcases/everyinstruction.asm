;-------------------------------------------------
;8085 DISASSEMBLER LISTING
;Label  Instruction
;-------------------------------------------------

L0001:  NOP
        LXI B,1234H
        STAX B
        INX B
        INR B
        DCR B
        MVI B,00H
        RLC
        DAD B
        LDAX B
        DCX B
        INR C
        DCR C
        MVI C,11H
        RRC
        LXI D,1234H
        STAX D
        INX D
        INR D
        DCR D
        MVI D,22H
        RAL
        DAD D
        LDAX D
        DCX D
        INR E
        DCR E
        MVI E,33H
        RAR
        RIM
        LXI H,1234H
        SHLD 2000H
        INX H
        INR H
        DCR H
        MVI H,44H
        DAA
        DAD H
        LHLD 2000H
        DCX H
        INR L
        DCR L
        MVI L,55H
        CMA
        SIM
        LXI SP,1234H
        STA 2002H
        INX SP
        INR M
        DCR M
        MVI M,66H
        STC
        DAD SP
        LDA 2002H
        DCX SP
        INR A
        DCR A
        MVI A,77H
        CMC
        MOV B,B
        MOV B,C
        MOV B,D
        MOV B,E
        MOV B,H
        MOV B,L
        MOV B,M
        MOV B,A
        MOV C,B
        MOV C,C
        MOV C,D
        MOV C,E
        MOV C,H
        MOV C,L
        MOV C,M
        MOV C,A
        MOV D,B
        MOV D,C
        MOV D,D
        MOV D,E
        MOV D,H
        MOV D,L
        MOV D,M
        MOV D,A
        MOV E,B
        MOV E,C
        MOV E,D
        MOV E,E
        MOV E,H
        MOV E,L
        MOV E,M
        MOV E,A
        MOV H,B
        MOV H,C
        MOV H,D
        MOV H,E
        MOV H,H
        MOV H,L
        MOV H,M
        MOV H,A
        MOV L,B
        MOV L,C
        MOV L,D
        MOV L,E
        MOV L,H
        MOV L,L
        MOV L,M
        MOV L,A
        MOV M,B
        MOV M,C
        MOV M,D
        MOV M,E
        MOV M,H
        MOV M,L
        HLT
        MOV M,A
        MOV A,B
        MOV A,C
        MOV A,D
        MOV A,E
        MOV A,H
        MOV A,L
        MOV A,M
        MOV A,A
        ADD B
        ADD C
        ADD D
        ADD E
        ADD H
        ADD L
        ADD M
        ADD A
        ADC B
        ADC C
        ADC D
        ADC E
        ADC H
        ADC L
        ADC M
        ADC A
        SUB B
        SUB C
        SUB D
        SUB E
        SUB H
        SUB L
        SUB M
        SUB A
        SBB B
        SBB C
        SBB D
        SBB E
        SBB H
        SBB L
        SBB M
        SBB A
        ANA B
        ANA C
        ANA D
        ANA E
        ANA H
        ANA L
        ANA M
        ANA A
        XRA B
        XRA C
        XRA D
        XRA E
        XRA H
        XRA L
        XRA M
        XRA A
        ORA B
        ORA C
        ORA D
        ORA E
        ORA H
        ORA L
        ORA M
        ORA A
        CMP B
        CMP C
        CMP D
        CMP E
        CMP H
        CMP L
        CMP M
        CMP A
        RNZ
        POP B
        JNZ L0001
        JMP L0001
        CNZ L0001
        PUSH B
        ADI 01H
        RST 0
        RZ
        RET
        JZ L0001
        CZ L0001
        CALL L0001
        ACI 02H
        RST 1
        RNC
        POP D
        JNC L0001
        OUT 10H
        CNC L0001
        PUSH D
        SUI 03H
        RST 2
        RC
        JC L0001
        IN 10H
        CC L0001
        SBI 04H
        RST 3
        RPO
        POP H
        JPO L0001
        XTHL
        CPO L0001
        PUSH H
        ANI 05H
        RST 4
        RPE
        PCHL
        JPE L0001
        XCHG
        CPE L0001
        XRI 06H
        RST 5
        RP
        POP PSW
        JP L0001
        DI
        CP L0001
        PUSH PSW
        ORI 07H
        RST 6
        RM
        SPHL
        JM L0001
        EI
        CM L0001
        CPI 08H
        RST 7

;--------------------------------------------
;LIST OF LABELS
;Sorted by address:      Sorted by name:
;--------------------------------------------

;L0001:  0000            L0001:  0000
