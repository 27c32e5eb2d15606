# X87.COM F|E|C: what a machine's coprocessor may hold when dm-qel runs.
#   F  leaves the x87 stack full of 1.0, as a program that never cleaned up
#   E  sets CR0.EM, as a BIOS does on a 386SX or 486SX without a coprocessor:
#      any x87 instruction then traps
#   C  clears CR0.EM again
# FreeDOS runs in real mode here, where CR0 can be written.
    .code16
    .globl _start
_start:
    movw $0x81, %si
1:  lodsb
    cmpb $' ', %al
    je 1b
    cmpb $'F', %al
    je fill
    cmpb $'E', %al
    je emulate
    cmpb $'C', %al
    je clear
    movw $0x4c01, %ax
    int $0x21
fill:
    fninit                   # a control word that masks the overflow
    .rept 8
    fld1
    .endr
    jmp done
emulate:
    movl %cr0, %eax
    orl $4, %eax
    movl %eax, %cr0
    jmp done
clear:
    movl %cr0, %eax
    andl $~4, %eax
    movl %eax, %cr0
done:
    movw $0x4c00, %ax
    int $0x21
