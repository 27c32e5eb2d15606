# LIMIT.COM HHHH PROGRAM ARGUMENTS: runs PROGRAM (a .COM) with a memory
# block of exactly HHHH paragraphs (hexadecimal), with a guard block of
# known bytes right above it, and ends with PROGRAM's status; with 9 when
# the guard block was written, 8 when DOS's chain of memory blocks is
# broken afterwards, 7 when the program could not be run.
#
# DOS gives a .COM the largest free block, and the program's environment
# the first that fits. So: take a small block for the environment, a
# spacer, the program's block, the guard and all the rest; free the first
# and the program's; run.
    .code16
    .globl _start
_start:
    movw $stack_top, %sp
    # Keep 4 KiB for this program; the rest is DOS's to hand out.
    movb $0x4a, %ah
    movw $0x100, %bx
    int $0x21
    jc cannot_run

    # The arguments: skip blanks, four hex digits, blanks, the program's
    # name up to a blank or CR; what follows is the program's own tail.
    movw $0x81, %si
    call skip_blanks
    xorw %bx, %bx
    movw $4, %cx
1:  lodsb
    subb $'0', %al
    cmpb $9, %al
    jbe 2f
    andb $0xdf, %al          # a letter, either case: A is 11h after '0'
    subb $7, %al
2:  shlw $4, %bx
    orb %al, %bl
    loop 1b
    movw %bx, paragraphs
    call skip_blanks
    call take_program

    movw $0x40, %bx          # for the environment
    call allocate
    movw %ax, environment_block
    movw $1, %bx             # the spacer
    call allocate
    movw paragraphs, %bx     # the program's
    call allocate
    movw %ax, program_block
    movw $0x10, %bx          # the guard, 256 bytes of A5h
    call allocate
    movw %ax, guard_block
    pushw %es
    movw %ax, %es
    xorw %di, %di
    movw $0x100, %cx
    movb $0xa5, %al
    rep stosb
    popw %es
    movb $0x48, %ah          # all the rest
    movw $0xffff, %bx
    int $0x21
    movb $0x48, %ah
    int $0x21
    jc 7f
    movw %ax, rest_block
7:  movw environment_block, %ax
    call release
    movw program_block, %ax
    call release

    # Run it (function 4B00h), with this program's environment copied.
    movw %cs, tail_segment
    movw %cs, fcb_segment
    movw %cs, fcb2_segment
    movw $0x4b00, %ax
    movw $program, %dx
    movw $parameters, %bx
    int $0x21
    movw %cs, %bx            # DOS 2 loses every register but CS:IP
    movw %bx, %ds
    movw %bx, %es
    movw %bx, %ss
    movw $stack_top, %sp
    jc cannot_run
    movb $0x4d, %ah          # the program's status
    int $0x21
    movb %al, status

    # The guard, byte for byte.
    pushw %ds
    movw guard_block, %ds
    xorw %si, %si
    movw $0x100, %cx
8:  lodsb
    cmpb $0xa5, %al
    jne guard_written
    loop 8b
    popw %ds
    # A chain that DOS can still walk gives and takes a block.
    movb $0x48, %ah
    movw $1, %bx
    int $0x21
    jc chain_broken
    call release
    movb status, %al
    movb $0x4c, %ah
    int $0x21

guard_written:
    popw %ds
    movw $0x4c09, %ax
    int $0x21
chain_broken:
    movw $0x4c08, %ax
    int $0x21
cannot_run:
    movw $0x4c07, %ax
    int $0x21

# Allocates BX paragraphs; the segment in AX, or the end with 7.
allocate:
    movb $0x48, %ah
    int $0x21
    jc cannot_run
    ret

# Frees the block at segment AX.
release:
    pushw %es
    movw %ax, %es
    movb $0x49, %ah
    int $0x21
    popw %es
    ret

    .include "program_tail.inc"

skip_blanks:
    lodsb
    cmpb $' ', %al
    je skip_blanks
    cmpb $'\t', %al
    je skip_blanks
    decw %si
    ret

paragraphs: .word 0
environment_block: .word 0
program_block: .word 0
guard_block: .word 0
rest_block: .word 0
status: .byte 0
parameters:
    .word 0                  # the environment: a copy of this program's
    .word tail
tail_segment: .word 0
    .word fcb
fcb_segment: .word 0
    .word fcb
fcb2_segment: .word 0
fcb: .fill 16, 1, 0
program: .fill 80, 1, 0
tail: .fill 130, 1, 0
    .balign 2
    .fill 1024, 1, 0
stack_top:
