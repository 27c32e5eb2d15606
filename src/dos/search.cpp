// The searches as loops of the 386's string instructions: a run's own
// instructions are what a DOS user waits for, and an entry that never ends
// is read pair by pair to the window's end. Each loop states in its comments
// the C++ it stands for (src/search.cpp), which the tests run on Linux.
#include "search.h"

#include "header_lookup.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

static_assert(offsetof(tag_stops, fixed) == 0 && offsetof(tag_stops, strings) == 2 &&
              offsetof(tag_stops, names) == 8);
static_assert(offsetof(code_endings, last_bytes) == 0 && offsetof(code_endings, endings) == 32 &&
              offsetof(code_endings, masks) == 44 && sizeof(code_endings::masks) == 12);
static_assert(head_offset == 2, "the loops read a name's head two bytes from its '$'");

// from in EAX, to in EDX, heads in ECX (the DOS build's -mregparm=3); the
// result in EAX; EBX, ESI and EDI kept. AL holds the '$' that REPNE SCASB
// looks for, ECX the bytes left, EDI the byte after the '$' found, ESI the
// head there, EBX and EDX the heads.
[[gnu::naked]] const char* find_name_start(const char* /*from*/, const char* /*to*/,
                                           const name_heads& /*heads*/) {
    asm volatile(
        "pushl %edi\n\t"
        "pushl %esi\n\t"
        "pushl %ebx\n\t"
        "movl %eax, %edi\n\t"
        "movl %ecx, %esi\n\t"
        "movl %edx, %ecx\n\t"
        "subl %edi, %ecx\n\t"
        "movl (%esi), %ebx\n\t"
        "movl 4(%esi), %edx\n\t"
        "movb $0x24, %al\n"
        "1:\n\t"
        "jecxz 8f\n\t"
        "repne scasb\n\t"
        "jne 8f\n\t"
        "movl 1(%edi), %esi\n\t"
        "cmpl %ebx, %esi\n\t"
        "je 9f\n\t"
        "cmpl %edx, %esi\n\t"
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

namespace {

// How far past the last '$' seen the search looks for the text's end too. A
// header has a name every few dozen bytes; past it '$' is rare, and a
// search for it alone costs half as much.
constexpr std::uint32_t names_likely = 512;

// The pairs of bytes that may hold a Ctrl-Z or a NUL, a '$' second, or a
// '$' first and the first letter of a name: a bit for each, the first byte
// of a pair with its top bit cleared, the second with its top two (AND
// 3F7Fh), which keeps the table at 2 KiB. A '$' first and any other letter
// needs no look; a byte that shares the bits of those (an '@', a 'Z', a
// 'd' second) costs a look more.
constexpr std::uint32_t pair_mask = 0x3f7f;
constexpr std::uint32_t second_mask = pair_mask >> 8;

constexpr bool ends_text(std::uint32_t byte) {
    return byte == 0x1a || byte == 0;
}

constexpr bool starts_name(std::uint32_t byte) {
    return std::any_of(
        header_variables.begin(), header_variables.end(), [byte](const header_variable& variable) {
            return (static_cast<unsigned char>(variable.name[1]) & second_mask) == byte;
        });
}

}  // namespace

constexpr std::array<std::uint8_t, (pair_mask + 1) / 8> name_or_end_pairs = [] {
    std::array<std::uint8_t, (pair_mask + 1) / 8> bits{};
    for (std::uint32_t pair = 0; pair <= pair_mask; ++pair) {
        const std::uint32_t first = pair & 0x7f;
        const std::uint32_t second = pair >> 8 & second_mask;
        if (ends_text(first) || ends_text(second) || second == '$' ||
            (first == '$' && starts_name(second))) {
            bits[pair / 8] = static_cast<std::uint8_t>(bits[pair / 8] | 1U << pair % 8);
        }
    }
    return bits;
}();

// from in EAX, to in EDX, heads in ECX (the DOS build's -mregparm=3), clear
// on the stack; the result in EAX; EBX, ESI, EDI and EBP kept. LODSL takes
// two pairs at a time from ESI, twice a round; EDI is `to`, EBP the heads, EDX the last
// '$' seen, EBX where this part of the search ends: `names_likely` past it,
// or `to`. A pair whose bit is set is looked at a byte at a time: a '$'
// with a name's head is the result, a Ctrl-Z or a NUL ends
// the search; past them, the search goes on from the pair's second byte,
// which then starts a pair of its own. Where names grow unlikely, the rest
// is find_name_start's.
[[gnu::naked]] const char* find_name_and_end(const char* /*from*/, const char* /*to*/,
                                             const name_heads& /*heads*/, const char*& /*clear*/) {
    asm volatile(
        "pushl %%ebp\n\t"
        "pushl %%edi\n\t"
        "pushl %%esi\n\t"
        "pushl %%ebx\n\t"
        "movl %%eax, %%esi\n\t"
        "movl %%edx, %%edi\n\t"
        "movl %%ecx, %%ebp\n\t"
        "movl %%esi, %%edx\n"
        // EBX: `names_likely` past the last '$', or `to`.
        "1:\n\t"
        "leal %c[likely](%%edx), %%ebx\n\t"
        "cmpl %%edi, %%ebx\n\t"
        "jbe 3f\n\t"
        "movl %%edi, %%ebx\n"
        // ECX: the rounds of eight bytes that reach EBX; the last may read
        // seven bytes past it.
        "3:\n\t"
        "movl %%ebx, %%ecx\n\t"
        "subl %%esi, %%ecx\n\t"
        "jbe 12f\n\t"
        "addl $7, %%ecx\n\t"
        "shrl $3, %%ecx\n"
        "2:\n\t"
        "lodsl\n\t"
        "andl $0x3f7f3f7f, %%eax\n\t"
        "btw %%ax, %c[pairs]\n\t"
        "jc 4f\n\t"
        "shrl $16, %%eax\n\t"
        "btw %%ax, %c[pairs]\n\t"
        "jc 5f\n\t"
        "lodsl\n\t"
        "andl $0x3f7f3f7f, %%eax\n\t"
        "btw %%ax, %c[pairs]\n\t"
        "jc 4f\n\t"
        "shrl $16, %%eax\n\t"
        "btw %%ax, %c[pairs]\n\t"
        "jc 5f\n\t"
        "loop 2b\n"
        // At EBX or past it: at `to`, or on while a '$' came since EBX
        // was set.
        "12:\n\t"
        "cmpl %%edi, %%esi\n\t"
        "jae 9f\n\t"
        "leal %c[likely](%%edx), %%ecx\n\t"
        "cmpl %%esi, %%ecx\n\t"
        "ja 1b\n\t"
        "movl 20(%%esp), %%eax\n\t"
        "movl %%esi, (%%eax)\n\t"
        "movl %%esi, %%eax\n\t"
        "movl %%edi, %%edx\n\t"
        "movl %%ebp, %%ecx\n\t"
        "popl %%ebx\n\t"
        "popl %%esi\n\t"
        "popl %%edi\n\t"
        "popl %%ebp\n\t"
        "jmp %c[dollars]\n"
        // The pair at ESI - 4 or ESI - 2, in ECX: its first byte, then its
        // second, each before `to`.
        "4:\n\t"
        "leal -4(%%esi), %%ecx\n\t"
        "jmp 6f\n"
        "5:\n\t"
        "leal -2(%%esi), %%ecx\n"
        "6:\n\t"
        "cmpl %%edi, %%ecx\n\t"
        "jae 9f\n\t"
        "movb (%%ecx), %%al\n\t"
        "cmpb $0x24, %%al\n\t"
        "je 7f\n\t"
        "cmpb $0x1a, %%al\n\t"
        "je 8f\n\t"
        "testb %%al, %%al\n\t"
        "je 8f\n\t"
        "incl %%ecx\n\t"
        "cmpl %%edi, %%ecx\n\t"
        "jae 9f\n\t"
        "movb (%%ecx), %%al\n\t"
        "cmpb $0x24, %%al\n\t"
        "je 7f\n\t"
        "cmpb $0x1a, %%al\n\t"
        "je 8f\n\t"
        "testb %%al, %%al\n\t"
        "je 8f\n\t"
        "leal 1(%%ecx), %%esi\n\t"
        "jmp 3b\n"
        // A '$' at ECX: a name, or on from the byte after it.
        "7:\n\t"
        "movl %%ecx, %%edx\n\t"
        "movl 2(%%ecx), %%eax\n\t"
        "cmpl (%%ebp), %%eax\n\t"
        "je 10f\n\t"
        "cmpl 4(%%ebp), %%eax\n\t"
        "je 10f\n\t"
        "leal 1(%%ecx), %%esi\n\t"
        "jmp 3b\n"
        // A Ctrl-Z or a NUL at ECX: clear up to it, no name.
        "8:\n\t"
        "movl 20(%%esp), %%eax\n\t"
        "movl %%ecx, (%%eax)\n\t"
        "xorl %%eax, %%eax\n\t"
        "jmp 11f\n"
        // Nothing before `to`.
        "9:\n\t"
        "movl 20(%%esp), %%eax\n\t"
        "movl %%edi, (%%eax)\n\t"
        "xorl %%eax, %%eax\n\t"
        "jmp 11f\n"
        // A name at ECX; its '$' is no Ctrl-Z or NUL either.
        "10:\n\t"
        "movl 20(%%esp), %%eax\n\t"
        "leal 1(%%ecx), %%edx\n\t"
        "movl %%edx, (%%eax)\n\t"
        "movl %%ecx, %%eax\n"
        "11:\n\t"
        "popl %%ebx\n\t"
        "popl %%esi\n\t"
        "popl %%edi\n\t"
        "popl %%ebp\n\t"
        "retl"
        :
        : [likely] "i"(names_likely), [dollars] "i"(find_name_start),
          [pairs] "i"(name_or_end_pairs.data()));
}

// at in EAX, to in EDX, codes in ECX (the DOS build's -mregparm=3); the
// result in EAX; EBX, ESI, EDI and EBP kept. AL holds the LF that REPNE
// SCASB looks for, ECX the bytes left, EDI the next byte, ESI the pair's
// start, EBP the codes.
[[gnu::naked]] const char* pass_over_pairs(const char* /*at*/, const char* /*to*/,
                                           const code_endings& /*codes*/) {
    asm volatile(
        "pushl %ebp\n\t"
        "pushl %edi\n\t"
        "pushl %esi\n\t"
        "pushl %ebx\n\t"
        "movl %eax, %edi\n\t"
        "movl %ecx, %ebp\n\t"
        "movl %edx, %ecx\n\t"
        "subl %edi, %ecx\n\t"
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
        // A code's last byte, or a blank: a blank may be trimmed. A code's
        // last byte goes with the byte before it, then, for a code of two
        // digits or more, the byte before that, each a blank, a tab or the
        // LF before the line as a space: DL, DH, then AL, whose LF is kept
        // on the stack meanwhile.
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
        "jne 10f\n\t"
        "cmpb $0, 46(%ebp)\n\t"
        "je 9b\n\t"
        "pushl %eax\n\t"
        "movb -2(%ebx), %al\n\t"
        "call .Las_blank\n\t"
        "cmpb 34(%ebp), %al\n\t"
        "popl %eax\n\t"
        "je 9b\n"
        "10:\n\t"
        "cmpw 36(%ebp), %dx\n\t"
        "jne 11f\n\t"
        "cmpb $0, 50(%ebp)\n\t"
        "je 9b\n\t"
        "pushl %eax\n\t"
        "movb -2(%ebx), %al\n\t"
        "call .Las_blank\n\t"
        "cmpb 38(%ebp), %al\n\t"
        "popl %eax\n\t"
        "je 9b\n"
        "11:\n\t"
        "cmpw 40(%ebp), %dx\n\t"
        "jne 12f\n\t"
        "cmpb $0, 54(%ebp)\n\t"
        "je 9b\n\t"
        "pushl %eax\n\t"
        "movb -2(%ebx), %al\n\t"
        "call .Las_blank\n\t"
        "cmpb 42(%ebp), %al\n\t"
        "popl %eax\n\t"
        "je 9b\n"
        "12:\n\t"
        "jmp 3b\n"
        // AL as a space where it is an LF or a tab.
        ".Las_blank:\n\t"
        "cmpb $0x0a, %al\n\t"
        "je 6f\n\t"
        "cmpb $0x09, %al\n\t"
        "jne 7f\n"
        "6:\n\t"
        "movb $0x20, %al\n"
        "7:\n\t"
        "retw");
}

namespace {

// A tag found by walk_tags_386: its value's bytes and its code.
struct tag_found {
    const char* value;
    std::uint32_t size;
    std::uint32_t code;
};

}  // namespace

// How far a walk for names goes before it looks ahead: from where it
// starts (a drawing's first tags, or the name found last) the walk reads
// tag after tag, 9 to 21 instructions each and one for a string's every
// byte, about two or three a byte; past this many bytes
// names are unlikely, and a search of the rest for a name's head (about
// one a byte) tells whether any tag further on can hold one.
constexpr std::uint32_t binary_names_likely = 1024;

// What a string must hold before its NUL for its head to be read: the '$'
// and the bytes up to the head's last, `head_offset` + 4.
constexpr std::uint32_t name_head_reach = head_offset + 4;

// cdecl, as regparm(0) keeps it: at, end, two_byte_codes, stops, found on
// the stack; where the next tag starts in EAX, or 0. In the loops EDI is
// the tag's first byte, EBX its code, ECX its value's size or size class,
// EBP the stops, ESI the loop for the code width, to which the paths that
// both widths share come back; AL is 0, the NUL that REPNE SCASB looks
// for. On the stack: at 0, where the loop looks ahead next; at 4, the last
// byte a whole code may start at, plus one: `end`, or `end` - 1 with
// two-byte codes. A path that has EDX for the value's first byte.
[[gnu::naked, gnu::regparm(0)]] static const char* walk_tags_386(const char* /*at*/,
                                                                 const char* /*end*/,
                                                                 std::uint32_t /*two_byte_codes*/,
                                                                 const tag_stops* /*stops*/,
                                                                 tag_found* /*found*/) {
    asm volatile(
        "pushl %%ebp\n\t"
        "pushl %%edi\n\t"
        "pushl %%esi\n\t"
        "pushl %%ebx\n\t"
        "subl $8, %%esp\n\t"
        "movl 28(%%esp), %%edi\n\t"
        "movl 40(%%esp), %%ebp\n\t"
        "movl 32(%%esp), %%ecx\n\t"
        "movl $.Lone_byte_code, %%esi\n\t"
        "cmpl $0, 36(%%esp)\n\t"
        "je 1f\n\t"
        "decl %%ecx\n\t"
        "movl $.Ltwo_byte_code, %%esi\n"
        "1:\n\t"
        "movl %%ecx, 4(%%esp)\n\t"
        "xorl %%eax, %%eax\n\t"
        "cmpl %%ecx, %%edi\n\t"
        "jae .Lno_tag\n\t"
        // A walk for names looks ahead `binary_names_likely` on, if the
        // window goes so far; any other at the window's end only.
        "cmpl %%eax, 8(%%ebp)\n\t"
        "je 2f\n\t"
        "leal %c[likely](%%edi), %%edx\n\t"
        "cmpl %%ecx, %%edx\n\t"
        "jae 2f\n\t"
        "movl %%edx, %%ecx\n"
        "2:\n\t"
        "movl %%ecx, (%%esp)\n\t"
        "jmpl *%%esi\n"
        // R12: a byte, below 1072, or 255 and the code in the next two. A
        // fixed size is the loop's own; anything else goes to the paths
        // that both widths share.
        ".Lone_byte_code:\n\t"
        "movzbl (%%edi), %%ebx\n\t"
        "movzbl %c[sizes](%%ebx), %%ecx\n\t"
        "cmpb $8, %%cl\n\t"
        "ja .Lone_byte_wide\n\t"
        "cmpw (%%ebp), %%bx\n\t"
        "je .Lone_byte_stop\n\t"
        "leal 1(%%edi,%%ecx), %%edi\n\t"
        "cmpl (%%esp), %%edi\n\t"
        "jb .Lone_byte_code\n\t"
        "jmp .Llook_ahead\n"
        ".Lone_byte_stop:\n\t"
        "leal 1(%%edi), %%edx\n\t"
        "jmp .Lfixed_stop\n"
        // An escaped code: the next two bytes, as R13 reads a code.
        ".Lone_byte_wide:\n\t"
        "leal 1(%%edi), %%edx\n\t"
        "cmpb $255, %%bl\n\t"
        "jne .Lwide\n\t"
        "leal 3(%%edi), %%edx\n\t"
        "cmpl 32(%%esp), %%edx\n\t"
        "ja .Lno_tag\n\t"
        "movzwl 1(%%edi), %%ebx\n\t"
        "cmpl $1072, %%ebx\n\t"
        "jae .Lstring\n\t"
        "movzbl %c[sizes](%%ebx), %%ecx\n\t"
        "cmpb $8, %%cl\n\t"
        "ja .Lwide\n\t"
        "cmpw (%%ebp), %%bx\n\t"
        "je .Lfixed_stop\n\t"
        "leal (%%edx,%%ecx), %%edi\n\t"
        "cmpl (%%esp), %%edi\n\t"
        "jae .Llook_ahead\n\t"
        "jmpl *%%esi\n"
        // R13 on: two bytes. The value's size by the code: 1 to 8 bytes, a
        // chunk, or a string.
        ".Ltwo_byte_code:\n\t"
        "movzwl (%%edi), %%ebx\n\t"
        "cmpl $1072, %%ebx\n\t"
        "jae .Ltwo_byte_string\n\t"
        "movzbl %c[sizes](%%ebx), %%ecx\n\t"
        "cmpb $8, %%cl\n\t"
        "ja .Ltwo_byte_wide\n\t"
        "cmpw (%%ebp), %%bx\n\t"
        "je .Ltwo_byte_stop\n\t"
        "leal 2(%%edi,%%ecx), %%edi\n\t"
        "cmpl (%%esp), %%edi\n\t"
        "jb .Ltwo_byte_code\n\t"
        "jmp .Llook_ahead\n"
        ".Ltwo_byte_stop:\n\t"
        "leal 2(%%edi), %%edx\n\t"
        "jmp .Lfixed_stop\n"
        ".Ltwo_byte_string:\n\t"
        "leal 2(%%edi), %%edx\n\t"
        "jmp .Lstring\n"
        ".Ltwo_byte_wide:\n\t"
        "leal 2(%%edi), %%edx\n"
        // A chunk or a string, by its size class in CL.
        ".Lwide:\n\t"
        "cmpb $0xff, %%cl\n\t"
        "je .Lchunk\n"
        // A string: up to its NUL, which must be in the window. Where a
        // byte is left after it but not the two of a code, the R13 loop
        // reads its code from that byte and `end`'s, which the window's
        // buffer holds (it has a byte past the 10,000 that tags may take),
        // and every path refuses it as a tag the window cuts.
        ".Lstring:\n\t"
        "movl 32(%%esp), %%ecx\n\t"
        "subl %%edx, %%ecx\n\t"
        "jle .Lno_tag\n\t"
        "movl %%edx, %%edi\n\t"
        "repne scasb\n\t"
        "jne .Lno_tag\n\t"
        "cmpw 2(%%ebp), %%bx\n\t"
        "je .Lstring_stop\n\t"
        "cmpw 4(%%ebp), %%bx\n\t"
        "je .Lstring_stop\n\t"
        "jecxz 7f\n\t"
        "jmpl *%%esi\n"
        "7:\n\t"
        "jmp .Lno_tag\n"
        // A chunk: a length byte, then that many bytes.
        ".Lchunk:\n\t"
        "cmpl 32(%%esp), %%edx\n\t"
        "jae .Lno_tag\n\t"
        "movzbl (%%edx), %%ecx\n\t"
        "incl %%edx\n\t"
        "cmpw (%%ebp), %%bx\n\t"
        "je .Lfixed_stop\n\t"
        "leal (%%edx,%%ecx), %%edi\n\t"
        "cmpl (%%esp), %%edi\n\t"
        "jae .Llook_ahead\n\t"
        "jmpl *%%esi\n"
        // EDI at the loop's bound or past it. Past the last byte a code may
        // start at (a tag cut, or the window's end), no tag; before it, a
        // walk for names looks ahead: a tag from EDI on that holds a name
        // holds its '$' and head, in a string of at least
        // `name_head_reach` bytes that ends before `end`. Where no '$' and
        // head lie ahead, no such tag does; where one does, the walk goes
        // on to it, judges the string that holds it as it passes, and
        // looks ahead again at the next fixed size or chunk after it.
        ".Llook_ahead:\n\t"
        "cmpl 4(%%esp), %%edi\n\t"
        "jae .Lno_tag\n\t"
        "movl %%edi, %%eax\n\t"
        "movl 32(%%esp), %%edx\n\t"
        "subl $%c[head_reach], %%edx\n\t"
        "cmpl %%eax, %%edx\n\t"
        "jbe .Lno_tag\n\t"
        "movl 8(%%ebp), %%ecx\n\t"
        "calll %c[dollars]\n\t"
        "testl %%eax, %%eax\n\t"
        "je .Lno_tag\n\t"
        "movl %%eax, (%%esp)\n\t"
        "xorl %%eax, %%eax\n\t"
        "jmpl *%%esi\n"
        // A string of the stops' codes: with names, one whose head is a
        // name's, and a string too short for one is passed over.
        ".Lstring_stop:\n\t"
        "movl 8(%%ebp), %%ecx\n\t"
        "testl %%ecx, %%ecx\n\t"
        "je 4f\n\t"
        "leal %c[head_reach](%%edx), %%eax\n\t"
        "cmpl %%edi, %%eax\n\t"
        "jae 5f\n\t"
        "movl %c[head](%%edx), %%eax\n\t"
        "cmpl (%%ecx), %%eax\n\t"
        "je 4f\n\t"
        "cmpl 4(%%ecx), %%eax\n\t"
        "je 4f\n"
        "5:\n\t"
        "xorl %%eax, %%eax\n\t"
        "cmpl 4(%%esp), %%edi\n\t"
        "jae .Lno_tag\n\t"
        "jmpl *%%esi\n"
        "4:\n\t"
        "movl %%edi, %%ecx\n\t"
        "subl %%edx, %%ecx\n\t"
        "decl %%ecx\n\t"
        "jmp .Ltag_found\n"
        // A fixed size or a chunk: EDX the value, ECX its size, which must
        // lie in the window.
        ".Lfixed_stop:\n\t"
        "leal (%%edx,%%ecx), %%edi\n\t"
        "cmpl 32(%%esp), %%edi\n\t"
        "ja .Lno_tag\n"
        // EDX the value, ECX its size, EBX the code, EDI the next tag.
        ".Ltag_found:\n\t"
        "movl 44(%%esp), %%eax\n\t"
        "movl %%edx, (%%eax)\n\t"
        "movl %%ecx, 4(%%eax)\n\t"
        "movl %%ebx, 8(%%eax)\n\t"
        "movl %%edi, %%eax\n\t"
        "jmp 6f\n"
        ".Lno_tag:\n\t"
        "xorl %%eax, %%eax\n"
        "6:\n\t"
        "addl $8, %%esp\n\t"
        "popl %%ebx\n\t"
        "popl %%esi\n\t"
        "popl %%edi\n\t"
        "popl %%ebp\n\t"
        "retl"
        :
        : [likely] "i"(binary_names_likely), [head_reach] "i"(name_head_reach),
          [head] "i"(head_offset), [dollars] "i"(find_name_start), [sizes] "i"(value_sizes.data()));
}

const char* walk_tags(const char* at, const char* end, bool two_byte_codes, const tag_stops& stops,
                      binary_tag& tag) {
    // Not cleared: the assembly writes it wherever it returns a tag, which
    // the analyzer cannot see; a clearing would be a memset call a walk.
    tag_found found;
    const char* const next = walk_tags_386(at, end, two_byte_codes ? 1 : 0, &stops, &found);
    if (next != nullptr) {
        // NOLINTNEXTLINE(clang-analyzer-core.uninitialized.Assign)
        tag.code = static_cast<std::uint16_t>(found.code);
        tag.value = std::string_view(found.value, found.size);
    }
    return next;
}
