#pragma once
// Where a problem text had upper-case ASCII letters before the parse lower-cased it: one bit
// per byte, kept only when the text has any. The parse reads names lower-cased (names ignore
// case); with these, a name is shown as its declaration spells it ("Take", not "take").

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace TavLanguage {

class CaseMarks {
public:
    // Lower-cases the ASCII letters of `text` in place and returns where the upper-case ones
    // were. Eight bytes at a time: a 16 MB text takes milliseconds.
    static CaseMarks Lower(std::string& text);
    // `lowered`, a piece of the lower-cased text that starts at byte `offset`, with its letters
    // as they were written.
    std::string Restore(std::string_view lowered, std::size_t offset) const;
    bool Empty() const { return m_bits.empty(); }

private:
    void Mark(std::size_t at, std::size_t size);
    // Bit i % 64 of word i / 64: byte i was an upper-case letter. Empty: the text had none.
    std::vector<std::uint64_t> m_bits;
};

} // namespace TavLanguage
