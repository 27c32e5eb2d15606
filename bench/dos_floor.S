# FLOOR.COM: the DOS calls one run of DM-QEL.COM makes and nothing else,
# for bench/dos_time: open D.DXF, one read of 10,000 bytes, close, create
# DRUMODXF.TMP, one write of a result, close. The bench pads it to
# DM-QEL.COM's size, so that DOS loads as many bytes.
    .code16
    .globl _start
_start:
    movw $0x3d00, %ax
    movw $drawing, %dx
    int $0x21
    movw %ax, %bx
    movb $0x3f, %ah
    movw $10000, %cx
    movw $buffer, %dx
    int $0x21
    movb $0x3e, %ah
    int $0x21
    movw $0x3c00, %ax
    xorw %cx, %cx
    movw $result, %dx
    int $0x21
    movw %ax, %bx
    movb $0x40, %ah
    movw $(text_end - text), %cx
    movw $text, %dx
    int $0x21
    movb $0x3e, %ah
    int $0x21
    movw $0x4c00, %ax
    int $0x21
drawing:
    .asciz "D.DXF"
result:
    .asciz "DRUMODXF.TMP"
text:
    .ascii "48.0\r\n0.0,0.0\r\nC:/"
text_end:
buffer:
