# OFF.COM: writes DOS's buffers to the disks (int 21h function 0Dh), then
# ends the emulator: QEMU's isa-debug-exit device at port F4h, Bochs's
# "Shutdown" at port 8900h. Each emulator ignores the other's port.
    .code16
    .globl _start
_start:
    movb $0x0d, %ah
    int $0x21
    movw $0xf4, %dx
    xorb %al, %al
    outb %al, %dx
    movw $0x8900, %dx
    movw $shutdown, %si
    movw $8, %cx
1:  lodsb
    outb %al, %dx
    loop 1b
    movw $0x4c00, %ax
    int $0x21
shutdown:
    .ascii "Shutdown"
