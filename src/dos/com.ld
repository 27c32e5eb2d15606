/* DM-QEL.COM: DOS loads a .COM at offset 100h of one 64 KiB segment, after
   the PSP, and runs it from its first byte; code, data, zeroed data and the
   stack share the segment, or as much of it as DOS gave. The link makes an ELF at those addresses, which
   objcopy turns into the .COM's bytes. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(start)

/* The tool's deepest call chain needs a few hundred bytes; --defsym can
   set another size, as the test that the link refuses an overflow does. */
PROVIDE(STACK_SIZE = 8192);

SECTIONS
{
    . = 0x100;
    .text : { *(.start) *(.text .text.*) }
    .rodata : { *(.rodata .rodata.*) }
    .data : { *(.data .data.*) }
    /* Nothing runs before main: the tool's buffers need no constructor. */
    .init_array : { *(.init_array .init_array.*) *(.ctors .ctors.*) }
    .bss (NOLOAD) : {
        /* The drawing window (main.cpp's drawing_text): the read fills it
           before anything reads it, so the start-up does not clear it. */
        __window_start = .;
        *(.bss._ZN12_GLOBAL__N_112drawing_textE)
        __window_end = .;
        /* The command line's words (start.cpp), which split_command_tail
           writes before anything reads them; the drawing's name (main.cpp)
           and the value of a lookup (header_lookup.cpp), each written
           whole, up to its NUL, before it is read. */
        *(.bss.uncleared .bss.uncleared.*)
        *(.bss._ZN12_GLOBAL__N_112drawing_nameE .bss.value_buffer)
        /* The rest is cleared a double word at a time. */
        . = ALIGN(4);
        __bss_start = .;
        *(.bss .bss.*) *(COMMON)
        . = ALIGN(4);
        __bss_end = .;
    }
    /* The block DOS must give: the start-up refuses a smaller one. */
    __memory_needed = __bss_end + STACK_SIZE;
    /DISCARD/ : { *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) }
}

ASSERT(SIZEOF(.init_array) == 0, "DM-QEL.COM: static constructors would never run")
ASSERT(__window_end - __window_start > 10000,
       "DM-QEL.COM: the drawing window is not where the start-up leaves it uncleared")
ASSERT(__memory_needed <= 0xFFFC,
       "DM-QEL.COM: code, data, zeroed data and stack do not fit one 64 KiB segment")
