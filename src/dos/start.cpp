// The DOS program's start: DOS loads a .COM at offset 100h of one segment,
// with the PSP before it, and jumps to its first byte. Nothing else is set
// up: memory is not cleared, and the command line is one line of text.
#include <array>
#include <cstddef>
#include <cstdint>

// A freestanding build gives main no C name: it is called as any function.
int main(int argc, char* argv[]);

namespace {

// The command tail's words, split in place, and the vector that names
// them; the tail is at most 127 characters, so at most 64 words.
constinit std::array<char, 129> tail{};
constinit std::array<char*, 66> arguments{};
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
    for (std::size_t i = 0; i < length && psp_tail[1 + i] != '\r'; ++i) {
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
    arguments[count] = nullptr;
    return count;
}

extern "C" int run_main(int argc) {
    return main(argc, arguments.data());
}

// The entry, placed first by the linker script: clear the zeroed data, set
// the stack at the segment's top with ESP's upper half clear, run main with
// the arguments, and end with its status (function 4Ch).
extern "C" [[gnu::naked, gnu::section(".start")]] void start() {
    asm volatile(
        "cld\n\t"
        "movl $__bss_start, %edi\n\t"
        "movl $__bss_end, %ecx\n\t"
        "subl %edi, %ecx\n\t"
        "xorl %eax, %eax\n\t"
        "rep stosb\n\t"
        "movl $__stack_top, %esp\n\t"
        "calll split_command_tail\n\t"
        "pushl %eax\n\t"
        "calll run_main\n\t"
        "movb $0x4c, %ah\n\t"
        "int $0x21\n\t");
}
