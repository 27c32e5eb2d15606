// What a freestanding DOS build lacks and the tool, or the compiler on its
// behalf, calls: the C library's memory and string functions and the 64-bit
// division of a 32-bit target. The memory functions are the 386's string
// instructions, one instruction a byte or a double word; DS and ES are the
// program's one segment, and the direction flag is clear: the start-up
// clears it after its own DOS calls, before its one string instruction and
// main (a loader may start the program with it set), and dos() in
// src/dos/platform.cpp after every call, since a program hooked on int 21h
// may return with it set. Sizes and offsets are below 64 KiB, so the
// 16-bit counts and offsets these instructions take in real mode hold them.
#include <cstddef>
#include <cstdint>

extern "C" {

void* memchr(const void* bytes, int byte, std::size_t size) {
    if (size == 0) {
        return nullptr;
    }
    const auto* at = static_cast<const unsigned char*>(bytes);
    bool found = false;
    // DI ends one past the byte found.
    asm volatile("repne scasb" : "+D"(at), "+c"(size), "=@ccz"(found) : "a"(byte) : "memory");
    return found ? const_cast<unsigned char*>(at - 1) : nullptr;
}

// Every caller asks only whether the bytes are equal (string_view's ==,
// std::equal): the sign of a difference is not worked out.
int memcmp(const void* left, const void* right, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    bool equal = false;
    asm volatile("repe cmpsb" : "+S"(left), "+D"(right), "+c"(size), "=@ccz"(equal) : : "memory");
    return equal ? 0 : 1;
}

void* memcpy(void* to, const void* from, std::size_t size) {
    void* out = to;
    std::size_t words = size / 4;
    asm volatile(
        "rep movsl\n\t"
        "movl %3, %%ecx\n\t"
        "rep movsb"
        : "+D"(out), "+S"(from), "+c"(words)
        : "r"(size % 4)
        : "memory");
    return to;
}

// Every call the compiler makes clears: `byte` is 0.
void* memset(void* to, int /*byte*/, std::size_t size) {
    void* out = to;
    std::size_t words = size / 4;
    asm volatile(
        "rep stosl\n\t"
        "movl %3, %%ecx\n\t"
        "rep stosb"
        : "+D"(out), "+c"(words)
        : "a"(0), "r"(size % 4)
        : "memory");
    return to;
}

std::size_t strlen(const char* text) {
    // The NUL comes before the segment ends.
    const void* const nul = memchr(text, '\0', 0xffff);
    return static_cast<std::size_t>(static_cast<const char*>(nul) - text);
}

// Unsigned 64-bit division: what i386 code calls for `/` on 64-bit
// numbers. The name is the compiler's. The tool divides only by 10 (the
// shortest digits, src/dos/shortest_decimal.cpp), a divisor of 32 bits: two
// of the 386's 64-by-32-bit divisions, the high half first, then its
// remainder and the low half.
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
std::uint64_t __udivdi3(std::uint64_t dividend, std::uint64_t divisor) {
    const auto narrow = static_cast<std::uint32_t>(divisor);
    const auto high = static_cast<std::uint32_t>(dividend >> 32);
    std::uint32_t low = static_cast<std::uint32_t>(dividend);
    std::uint32_t remainder = high % narrow;
    asm("divl %2" : "+a"(low), "+d"(remainder) : "rm"(narrow));
    return std::uint64_t{high / narrow} << 32 | low;
}

}  // extern "C"
