# HOOK.COM I|E|D|B|M|C PROGRAM ARGUMENTS: runs PROGRAM (a .COM) with int 21h
# hooked, and ends with PROGRAM's status, or 7 when it could not be run.
#   I  a write of bytes to a file (function 40h, a handle above the
#      standard five) first raises a critical error (int 24h) that lets the
#      handler answer only Ignore (AH = 20h), as a DOS can for an error it
#      cannot fail, then goes to DOS: a program that took such an answer
#      for success would report a write no one checked.
#   E  every call returns with ESP's upper half set, as a program hooked on
#      int 21h that uses 32-bit registers may leave it, and PROGRAM starts
#      so: real-mode code that addresses its stack through ESP then reaches
#      past its segment.
#   D  every call returns with the direction flag set, as a resident
#      program may leave it, and PROGRAM starts so where DOS passes the
#      flags on: a string instruction that trusts it to be clear runs
#      backwards.
#   B  every call returns with EBP's upper half set, as a 32-bit program
#      hooked on int 21h may leave it.
#   M  a write of bytes to a file (function 40h, a handle above the
#      standard five) writes one byte more than asked and reports the
#      count asked, as a faulty cache or driver may.
#   C  such a write stores its first byte changed and reports it done.
    .code16
    .globl _start
_start:
    movw $stack_top, %sp
    # Keep 4 KiB for this program; the rest is DOS's to hand out.
    movb $0x4a, %ah
    movw $0x100, %bx
    int $0x21
    jc cannot_run

    # The mode letter, then the program's name up to a blank or CR; what
    # follows is its tail.
    movw $0x81, %si
    call skip_blanks
    lodsb
    movb %al, mode
    call skip_blanks
    call take_program

    # Hook int 21h (functions 35h and 25h).
    movw $0x3521, %ax
    int $0x21
    movw %bx, old21
    movw %es, old21 + 2
    pushw %ds
    popw %es
    movw $0x2521, %ax
    movw $hook, %dx
    int $0x21

    movw %cs, tail_segment
    movw %cs, fcb_segment
    movw %cs, fcb2_segment
    movw $0x4b00, %ax
    movw $program, %dx
    movw $parameters, %bx
    cmpb $'E', mode
    jne 1f
    orl $0x5a5a0000, %esp
1:  cmpb $'D', mode
    jne 1f
    std
1:  int $0x21
    cld
    movw %cs, %bx            # DOS 2 loses every register but CS:IP
    movw %bx, %ds
    movw %bx, %es
    movw %bx, %ss
    movw $stack_top, %sp
    sbbb %cl, %cl            # CL: FFh when the program could not be run
    pushw %ds
    movw $0x2521, %ax
    ldsw old21, %dx
    int $0x21
    popw %ds
    testb %cl, %cl
    jnz cannot_run
    movb $0x4d, %ah          # the program's status
    int $0x21
    movb $0x4c, %ah
    int $0x21
cannot_run:
    movw $0x4c07, %ax
    int $0x21

hook:
    cmpb $'E', %cs:mode
    je high_esp
    cmpb $'D', %cs:mode
    je direction_set
    cmpb $'B', %cs:mode
    je high_ebp
    cmpb $0x40, %ah
    jne 6f
    cmpw $5, %bx
    jb 6f
    jcxz 6f
    cmpb $'M', %cs:mode
    je one_more
    cmpb $'C', %cs:mode
    je changed
    pushw %ax
    pushw %di
    movw $0x2002, %ax        # Ignore alone allowed; drive C:
    xorw %di, %di            # write-protected
    int $0x24
    popw %di
    popw %ax
6:  ljmp *%cs:old21

# DOS's call, then its flags with DF set.
direction_set:
    pushfw
    lcall *%cs:old21
    std
    lret $2

# DOS's call, then its flags, with EBP's upper half set.
high_ebp:
    pushfw
    lcall *%cs:old21
    orl $0x5a5a0000, %ebp
    lret $2

# The write of CX + 1 bytes, reported as CX.
one_more:
    pushw %cx
    incw %cx
    pushfw
    lcall *%cs:old21
    popw %cx
    jc 7f
    movw %cx, %ax
7:  lret $2

# The write with its first byte's lowest bit turned, put back after.
changed:
    pushw %bx
    movw %dx, %bx
    xorb $1, (%bx)
    popw %bx
    pushfw
    lcall *%cs:old21
    pushw %bx
    pushfw
    movw %dx, %bx
    xorb $1, (%bx)
    popfw
    popw %bx
    lret $2

# DOS's call, then its flags, under ESP with its upper half set.
high_esp:
    pushfw
    lcall *%cs:old21
    pushfw
    orl $0x5a5a0000, %esp
    popfw
    lret $2

    .include "program_tail.inc"

skip_blanks:
    lodsb
    cmpb $' ', %al
    je skip_blanks
    decw %si
    ret

mode: .byte 0

old21: .word 0, 0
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
