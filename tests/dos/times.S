# TIMES.COM N PROGRAM ARGUMENTS: runs PROGRAM (a .COM) N times, N in
# decimal, and writes the BIOS clock ticks (18.2 a second, the dword at
# 0040:006Ch) the runs took, in decimal and a CR LF, to standard output;
# ends with 0, or 7 when PROGRAM could not be run. For bench/dos_time, on
# an emulator whose clock follows the instructions it runs (Bochs with
# clock: sync=none): the ticks are then the emulated machine's time.
    .code16
    .globl _start
_start:
    movw $stack_top, %sp
    # Keep 4 KiB for this program; the rest is DOS's to hand out.
    movb $0x4a, %ah
    movw $0x100, %bx
    int $0x21
    jc cannot_run

    # N, then the program's name up to a blank or CR; what follows is its
    # tail.
    movw $0x81, %si
    call skip_blanks
    xorw %bx, %bx
1:  lodsb
    subb $'0', %al
    cmpb $9, %al
    ja 2f
    movzbw %al, %ax
    imulw $10, %bx, %bx
    addw %ax, %bx
    jmp 1b
2:  movw %bx, count
    decw %si
    call skip_blanks
    call take_program

    movw %cs, tail_segment
    movw %cs, fcb_segment
    movw %cs, fcb2_segment
    call ticks
    movw %ax, start_ticks
run:
    cmpw $0, count
    je done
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
    decw count
    jmp run
done:
    call ticks
    subw start_ticks, %ax
    # The ticks in decimal, the last digit first from the buffer's end.
    movw $digits_end, %di
    movw $10, %bx
7:  xorw %dx, %dx
    divw %bx
    addb $'0', %dl
    decw %di
    movb %dl, (%di)
    testw %ax, %ax
    jnz 7b
    movw $digits_end + 2, %cx
    subw %di, %cx
    movw %di, %dx
    movb $0x40, %ah
    movw $1, %bx
    int $0x21
    movw $0x4c00, %ax
    int $0x21
cannot_run:
    movw $0x4c07, %ax
    int $0x21

# The BIOS tick count's low word in AX.
ticks:
    pushw %ds
    movw $0x40, %ax
    movw %ax, %ds
    movw 0x6c, %ax
    popw %ds
    ret

    .include "program_tail.inc"

skip_blanks:
    lodsb
    cmpb $' ', %al
    je skip_blanks
    decw %si
    ret

count: .word 0
start_ticks: .word 0
parameters:
    .word 0                  # the environment: a copy of this program's
    .word tail
tail_segment: .word 0
    .word fcb
fcb_segment: .word 0
    .word fcb
fcb2_segment: .word 0
fcb: .fill 16, 1, 0
digits: .fill 6, 1, 0
digits_end: .ascii "\r\n"
program: .fill 80, 1, 0
tail: .fill 130, 1, 0
    .fill 512, 1, 0
stack_top:
