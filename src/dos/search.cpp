// The searches as loops of the 386's string instructions: a run's own
// instructions are what a DOS user waits for, and an entry that never ends
// is read pair by pair to the window's end. Each loop states in its comments
// the C++ it stands for (src/search.cpp), which the tests run on Linux.
#include "search.h"

#include <cstddef>

static_assert(offsetof(code_endings, last_bytes) == 0 && offsetof(code_endings, endings) == 32 &&
              sizeof(code_endings::endings) == 6);

// cdecl: from, to, seconds on the stack; the result in EAX; EBX, ESI and
// EDI kept. AL holds the '$' that REPNE SCASB looks for, ECX the bytes
// left, EDI the byte after the '$' found.
[[gnu::naked]] const char* find_name_start(const char* /*from*/, const char* /*to*/,
                                           const name_seconds& /*seconds*/) {
    asm volatile(
        "pushl %edi\n\t"
        "pushl %esi\n\t"
        "pushl %ebx\n\t"
        "movl 16(%esp), %edi\n\t"
        "movl 20(%esp), %ecx\n\t"
        "subl %edi, %ecx\n\t"
        "movl 24(%esp), %esi\n\t"
        "movw (%esi), %bx\n\t"
        "movw 2(%esi), %dx\n\t"
        "movb $0x24, %al\n"
        "1:\n\t"
        "jecxz 8f\n\t"
        "repne scasb\n\t"
        "jne 8f\n\t"
        "movw (%edi), %si\n\t"
        "cmpw %bx, %si\n\t"
        "je 9f\n\t"
        "cmpw %dx, %si\n\t"
        "jne 1b\n"
        "9:\n\t"
        "leal -1(%edi), %eax\n\t"
        "popl %ebx\n\t"
        "popl %esi\n\t"
        "popl %edi\n\t"
        "retl\n"
        "8:\n\t"
        "xorl %eax, %eax\n\t"
        "popl %ebx\n\t"
        "popl %esi\n\t"
        "popl %edi\n\t"
        "retl");
}

// cdecl: at, to, codes on the stack; the result in EAX; EBX, ESI, EDI and
// EBP kept. AL holds the LF that REPNE SCASB looks for, ECX the bytes left,
// EDI the next byte, ESI the pair's start, EBP the codes.
[[gnu::naked]] const char* pass_over_pairs(const char* /*at*/, const char* /*to*/,
                                           const code_endings& /*codes*/) {
    asm volatile(
        "pushl %ebp\n\t"
        "pushl %edi\n\t"
        "pushl %esi\n\t"
        "pushl %ebx\n\t"
        "movl 20(%esp), %edi\n\t"
        "movl 24(%esp), %ecx\n\t"
        "subl %edi, %ecx\n\t"
        "movl 28(%esp), %ebp\n\t"
        "movb $10, %al\n"
        // The code line: its LF, then its last byte less one CR.
        "1:\n\t"
        "movl %edi, %esi\n\t"
        "jecxz 9f\n\t"
        "repne scasb\n\t"
        "jne 9f\n\t"
        "leal -2(%edi), %ebx\n\t"
        "cmpb $13, (%ebx)\n\t"
        "jne 2f\n\t"
        "decl %ebx\n"
        "2:\n\t"
        "movzbl (%ebx), %edx\n\t"
        "btl %edx, (%ebp)\n\t"
        "jc 5f\n"
        // The value line: past its LF, to the next pair.
        "3:\n\t"
        "jecxz 9f\n\t"
        "repne scasb\n\t"
        "je 1b\n"
        "9:\n\t"
        "movl %esi, %eax\n\t"
        "popl %ebx\n\t"
        "popl %esi\n\t"
        "popl %edi\n\t"
        "popl %ebp\n\t"
        "retl\n"
        // A code's last byte, or a blank: a blank may be trimmed, a code's
        // last byte is compared with the byte before it, a blank or the LF
        // before the line as a space.
        "5:\n\t"
        "cmpb $0x20, %dl\n\t"
        "je 9b\n\t"
        "cmpb $0x09, %dl\n\t"
        "je 9b\n\t"
        "movb -1(%ebx), %dh\n\t"
        "cmpb $0x0a, %dh\n\t"
        "je 6f\n\t"
        "cmpb $0x09, %dh\n\t"
        "jne 7f\n"
        "6:\n\t"
        "movb $0x20, %dh\n"
        "7:\n\t"
        "cmpw 32(%ebp), %dx\n\t"
        "je 9b\n\t"
        "cmpw 34(%ebp), %dx\n\t"
        "je 9b\n\t"
        "cmpw 36(%ebp), %dx\n\t"
        "je 9b\n\t"
        "jmp 3b");
}
