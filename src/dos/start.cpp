// The DOS program's start: DOS loads a .COM at offset 100h of one segment,
// with the PSP before it, and jumps to its first byte. Nothing else is set
// up: memory is not cleared, and the command line is one line of text.
#include <array>
#include <cstddef>
#include <cstdint>

// Set by the critical-error handler when it had to answer Ignore: the run
// then fails (src/dos/platform.cpp).
extern "C" {
constinit volatile std::uint8_t critical_error_ignored = 0;
}

// A freestanding build gives main no C name: it is called as any function.
int main(int argc, char* argv[]);

namespace {

// The command tail's words, split in place, and the vector that names
// them; the tail is at most 127 characters, so at most 64 words. The
// start-up does not clear them (src/dos/com.ld): split_command_tail writes
// every byte of them that is read, the vector's end included.
[[gnu::section(".bss.uncleared.tail")]] constinit std::array<char, 129> tail{};
[[gnu::section(".bss.uncleared.arguments")]] constinit std::array<char*, 66> arguments{};
constinit char program_name[] = "DM-QEL";

bool is_separator(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

// Splits the command tail at offset 80h of the PSP (a length byte, then the
// text, ended by CR) into words at spaces and tabs, as DOS programs do;
// quotes stay part of a word, as DOS passes them. Returns the argument
// count, the program's name first.
extern "C" int split_command_tail() {
    const auto* const psp_tail = reinterpret_cast<const unsigned char*>(0x80);
    std::size_t length = psp_tail[0];
    if (length > 127) {
        length = 127;
    }
    int count = 0;
    arguments[count++] = program_name;
    bool in_word = false;
    std::size_t i = 0;
    for (; i < length && psp_tail[1 + i] != '\r'; ++i) {
        const char c = static_cast<char>(psp_tail[1 + i]);
        if (is_separator(c)) {
            tail[i] = '\0';
            in_word = false;
        } else {
            tail[i] = c;
            if (!in_word) {
                arguments[count++] = &tail[i];
                in_word = true;
            }
        }
    }
    tail[i] = '\0';  // the last word's end
    arguments[count] = nullptr;
    return count;
}

extern "C" int run_main(int argc) {
    return main(argc, arguments.data());
}

// Ctrl-C and Ctrl-Break (int 23h): return, and DOS repeats the call it
// was in. A run lasts milliseconds and must end with its true status: DOS's
// own handler would end it at once, with 0 on some kernels.
extern "C" [[gnu::naked]] void break_handler() {
    asm volatile("iretw");
}

// A critical error (int 24h: a write-protected or missing disk, a drive
// not ready, a sharing conflict). Nothing may be asked: answer Fail where
// DOS allows it (AH bit 3), so that the call reports the error; else Ignore
// (bit 5), remembered so that the run fails; else Abort, the one answer
// left, which ends the program.
extern "C" [[gnu::naked]] void critical_error_handler() {
    asm volatile(
        "testb $0x08, %ah\n\t"
        "jz 1f\n\t"
        "movb $3, %al\n\t"
        "iretw\n"
        "1:\n\t"
        "testb $0x20, %ah\n\t"
        "jz 2f\n\t"
        "movb $1, %cs:critical_error_ignored\n\t"
        "movb $0, %al\n\t"
        "iretw\n"
        "2:\n\t"
        "movb $2, %al\n\t"
        "iretw");
}

// The entry, placed first by the linker script.
//
// First, in instructions that an 8086 and a 286 run as a 386 does (16-bit
// operands, short jumps, PUSHF and POPF of FLAGS alone), the processor: an
// 8086 keeps FLAGS bits 12 to 15 set, a 286 in real mode keeps them clear,
// a 386 lets IOPL (12, 13) and NT (14) change; in virtual-8086 mode (EMM386,
// a Windows DOS box) IOPL cannot change, but NT can. An older processor
// gets a line on standard error and status 1.
//
// Then the critical-error handler, the start-up's last DOS call: a program
// hooked on int 21h may return from it with any 32-bit register's upper
// half changed, ESP's too, so none is relied on before it.
//
// Then the memory DOS gave: the block from the PSP up to the segment in PSP
// word 2, read before anything is written past the image. The stack goes
// at its top, at most FFFCh, with ESP's upper half clear; a block too small
// for the image, the zeroed data and the stack gets a line and status 1.
// Until then only the stack DOS set up is used, which lies inside the block.
//
// Then: clear the direction flag, which a loader or a program hooked on
// int 21h may have set, before the first string instruction; clear the
// zeroed data but the drawing window and the command line's words, which
// are written before they are read (src/dos/com.ld); run main with the
// arguments, and end with its status (function 4Ch).
extern "C" [[gnu::naked, gnu::section(".start")]] void start() {
    asm volatile(
        "pushfw\n\t"
        "popw %bx\n\t"
        "movw %bx, %ax\n\t"
        "andw $0x0fff, %ax\n\t"
        "pushw %ax\n\t"
        "popfw\n\t"
        "pushfw\n\t"
        "popw %ax\n\t"
        "andw $0xf000, %ax\n\t"
        "cmpw $0xf000, %ax\n\t"
        "je .Lold_processor\n\t"
        "movw %bx, %ax\n\t"
        "orw $0x7000, %ax\n\t"
        "pushw %ax\n\t"
        "popfw\n\t"
        "pushfw\n\t"
        "popw %ax\n\t"
        "pushw %bx\n\t"
        "popfw\n\t"
        "testw $0x7000, %ax\n\t"
        "jnz start_386\n"
        ".Lold_processor:\n\t"
        "call .Lignore_break\n\t"
        "movw $.Lold_text, %dx\n\t"
        "movw $(.Lold_end - .Lold_text), %cx\n\t"
        "jmp .Lrefuse\n"
        // Set int 23h (function 25h) to break_handler; 8086 code, for both
        // ways on.
        ".Lignore_break:\n\t"
        "movw $0x2523, %ax\n\t"
        "movw $break_handler, %dx\n\t"
        "int $0x21\n\t"
        "ret\n"
        // A line on standard error (handle 2), then status 1.
        ".Lrefuse:\n\t"
        "movb $0x40, %ah\n\t"
        "movw $2, %bx\n\t"
        "int $0x21\n\t"
        "movw $0x4c01, %ax\n\t"
        "int $0x21\n"
        // A 386 from here on; the build checks that no 386 instruction
        // comes before this label.
        "start_386:\n\t"
        "call .Lignore_break\n\t"
        "movw $0x2524, %ax\n\t"
        "movw $critical_error_handler, %dx\n\t"
        "int $0x21\n\t"
        "movzwl 0x2, %eax\n\t"
        "movw %cs, %dx\n\t"
        "movzwl %dx, %edx\n\t"
        "subl %edx, %eax\n\t"
        "shll $4, %eax\n\t"
        "cmpl $0xfffc, %eax\n\t"
        "jbe .Lblock_top\n\t"
        "movl $0xfffc, %eax\n"
        ".Lblock_top:\n\t"
        "cmpl $__memory_needed, %eax\n\t"
        "jae .Lmemory_known\n\t"
        "movw $.Lmemory_text, %dx\n\t"
        "movw $(.Lmemory_end - .Lmemory_text), %cx\n\t"
        "jmp .Lrefuse\n"
        ".Lmemory_known:\n\t"
        "movl %eax, %ebx\n\t"
        // The first string instruction: whoever started the program, and a
        // program hooked on int 21h returning from the calls above, may have
        // left the direction flag set.
        "cld\n\t"
        "movl $__bss_start, %edi\n\t"
        "movl $__bss_end, %ecx\n\t"
        "subl %edi, %ecx\n\t"
        "shrl $2, %ecx\n\t"
        "xorl %eax, %eax\n\t"
        "rep stosl\n\t"
        "movl %ebx, %esp\n\t"
        "calll split_command_tail\n\t"
        // The count stays in EAX, run_main's first argument (-mregparm=3).
        "calll run_main\n\t"
        "movb $0x4c, %ah\n\t"
        "int $0x21\n"
        ".pushsection .rodata\n"
        ".Lold_text:\n\t"
        ".ascii \"DM-QEL: needs a 386 or later\\r\\n\"\n"
        ".Lold_end:\n"
        ".Lmemory_text:\n\t"
        ".ascii \"DM-QEL: not enough memory\\r\\n\"\n"
        ".Lmemory_end:\n"
        ".popsection");
}
