// What a freestanding DOS build lacks and the tool, or the compiler on its
// behalf, calls: the C library's memory and string functions and the 64-bit
// division of a 32-bit target. Plain loops: the tool moves a few kilobytes
// a run.
#include <cstddef>
#include <cstdint>

extern "C" {

void* memchr(const void* bytes, int byte, std::size_t size) {
    const auto* at = static_cast<const unsigned char*>(bytes);
    for (; size > 0; --size, ++at) {
        if (*at == static_cast<unsigned char>(byte)) {
            return const_cast<unsigned char*>(at);
        }
    }
    return nullptr;
}

int memcmp(const void* left, const void* right, std::size_t size) {
    const auto* a = static_cast<const unsigned char*>(left);
    const auto* b = static_cast<const unsigned char*>(right);
    for (; size > 0; --size, ++a, ++b) {
        if (*a != *b) {
            return *a < *b ? -1 : 1;
        }
    }
    return 0;
}

void* memcpy(void* to, const void* from, std::size_t size) {
    auto* out = static_cast<unsigned char*>(to);
    const auto* in = static_cast<const unsigned char*>(from);
    while (size-- > 0) {
        *out++ = *in++;
    }
    return to;
}

void* memset(void* to, int byte, std::size_t size) {
    auto* out = static_cast<unsigned char*>(to);
    while (size-- > 0) {
        *out++ = static_cast<unsigned char>(byte);
    }
    return to;
}

std::size_t strlen(const char* text) {
    std::size_t length = 0;
    while (text[length] != '\0') {
        ++length;
    }
    return length;
}

// Unsigned 64-bit division, a bit at a time: what i386 code calls for `/`
// on 64-bit numbers. The name is the compiler's.
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
std::uint64_t __udivdi3(std::uint64_t dividend, std::uint64_t divisor) {
    std::uint64_t quotient = 0;
    std::uint64_t remainder = 0;
    for (int bit = 63; bit >= 0; --bit) {
        remainder = remainder << 1 | (dividend >> bit & 1);
        if (remainder >= divisor) {
            remainder -= divisor;
            quotient |= std::uint64_t{1} << bit;
        }
    }
    return quotient;
}

}  // extern "C"
