#include "language/CaseMarks.hpp"

#include <bit>
#include <cstring>

namespace TavLanguage {

namespace {

constexpr std::uint64_t kEachByte = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// The high bit of each byte of `word` that is an ASCII upper-case letter (bytes of 0x80 and
// above never are).
std::uint64_t UpperCaseBytes(std::uint64_t word) {
    const std::uint64_t low7 = word & ~kHighBits;
    const std::uint64_t atLeastA = low7 + (0x80 - 'A') * kEachByte;
    const std::uint64_t pastZ = low7 + (0x80 - 'Z' - 1) * kEachByte;
    return atLeastA & ~pastZ & ~word & kHighBits;
}

bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

} // namespace

void CaseMarks::Mark(std::size_t at, std::size_t size) {
    if (m_bits.empty()) m_bits.resize((size + 63) / 64);
    m_bits[at / 64] |= std::uint64_t(1) << (at % 64);
}

CaseMarks CaseMarks::Lower(std::string& text) {
    CaseMarks marks;
    const std::size_t size = text.size();
    char* data = text.data();
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + at, 8);
        std::uint64_t upper = UpperCaseBytes(word);
        if (upper == 0) continue;
        // 'A' + 0x20 is 'a': the high bit moved down to bit 5 of the same byte.
        word |= upper >> 2;
        std::memcpy(data + at, &word, 8);
        for (; upper != 0; upper &= upper - 1) {
            // Byte order does not matter to the bit's byte: memcpy kept the text's order.
            const int bit = std::countr_zero(upper);
            marks.Mark(at + static_cast<std::size_t>(
                                std::endian::native == std::endian::little ? bit / 8 : 7 - bit / 8),
                       size);
        }
    }
    for (; at < size; ++at) {
        if (!IsUpper(data[at])) continue;
        data[at] = static_cast<char>(data[at] - 'A' + 'a');
        marks.Mark(at, size);
    }
    return marks;
}

std::string CaseMarks::Restore(std::string_view lowered, std::size_t offset) const {
    std::string text(lowered);
    if (m_bits.empty()) return text;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t at = offset + i;
        if (at / 64 >= m_bits.size()) break;
        if ((m_bits[at / 64] >> (at % 64) & 1) != 0 && text[i] >= 'a' && text[i] <= 'z')
            text[i] = static_cast<char>(text[i] - 'a' + 'A');
    }
    return text;
}

} // namespace TavLanguage
