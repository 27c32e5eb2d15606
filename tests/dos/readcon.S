# READCON.COM: reads the keyboard (CON) until its end, a Ctrl-Z, and ends
# with status 5. It sets no Ctrl-C handler: DOS's own ends it at a Ctrl-C
# or Ctrl-Break, as it would end any program without one. The Ctrl-C test
# runs it to show that its keys do reach a program that reads CON.
    .code16
    .globl _start
_start:
    movw $0x3d00, %ax
    movw $con, %dx
    int $0x21
    jc 2f
    movw %ax, %bx
1:  movb $0x3f, %ah
    movw $128, %cx
    movw $buffer, %dx
    int $0x21
    jc 2f
    testw %ax, %ax
    jnz 1b
2:  movw $0x4c05, %ax
    int $0x21
con:
    .asciz "CON"
buffer:
