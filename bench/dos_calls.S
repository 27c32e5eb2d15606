# CALLS.COM: the 22 DOS calls of a first run of DM-QEL.COM (the README's
# Performance table), in its order, and nothing else, for bench/dos_time:
# on a real DOS kernel, the part of a run's time that is DOS's own. The
# bench pads it to DM-QEL.COM's size, so that DOS loads as many bytes.
    .code16
    .globl _start
_start:
    # Ctrl-C and critical errors.
    movw $0x2523, %ax
    movw $handler, %dx
    int $0x21
    movw $0x2524, %ax
    movw $handler, %dx
    int $0x21
    # The drawing: open, canonical name, IOCTL, one read, close.
    movw $0x3d40, %ax
    movw $drawing, %dx
    int $0x21
    movw %ax, handle
    movw $0x6000, %ax
    movw $drawing, %si
    movw $canonical, %di
    int $0x21
    movw $0x4400, %ax
    movw handle, %bx
    int $0x21
    movb $0x3f, %ah
    movw handle, %bx
    movw $10000, %cx
    movw $buffer, %dx
    int $0x21
    movb $0x3e, %ah
    movw handle, %bx
    int $0x21
    # The result file: attributes, canonical name, the DOS version, the
    # extended open's replace, IOCTL, free space.
    movw $0x4300, %ax
    movw $result, %dx
    int $0x21
    movw $0x6000, %ax
    movw $result, %si
    movw $canonical, %di
    int $0x21
    movw $0x3000, %ax
    int $0x21
    movw $0x6c00, %ax
    movw $0x11, %bx
    xorw %cx, %cx
    movw $0x12, %dx
    movw $result, %si
    int $0x21
    movw %ax, handle
    movw $0x4400, %ax
    movw handle, %bx
    int $0x21
    movw $0x7303, %ax
    movw $44, %cx
    movw $root, %dx
    movw $space, %di
    int $0x21
    # The working directory.
    movb $0x19, %ah
    int $0x21
    movb $0x47, %ah
    xorb %dl, %dl
    movw $canonical, %si
    int $0x21
    # The write, the commit, the close.
    movb $0x40, %ah
    movw handle, %bx
    movw $(text_end - text), %cx
    movw $text, %dx
    int $0x21
    movb $0x68, %ah
    movw handle, %bx
    int $0x21
    movb $0x3e, %ah
    movw handle, %bx
    int $0x21
    # The read-back.
    movw $0x3d40, %ax
    movw $result, %dx
    int $0x21
    movw %ax, handle
    movb $0x3f, %ah
    movw handle, %bx
    movw $100, %cx
    movw $buffer, %dx
    int $0x21
    movb $0x3e, %ah
    movw handle, %bx
    int $0x21
    movw $0x4c00, %ax
    int $0x21
handler:
    iret
drawing:
    .asciz "D.DXF"
result:
    .asciz "DRUMODXF.TMP"
root:
    .asciz "C:\\"
text:
    .ascii "48.0\r\n0.0,0.0\r\nC:/"
text_end:
handle: .word 0
canonical: .fill 128, 1, 0
space: .fill 44, 1, 0
buffer:
