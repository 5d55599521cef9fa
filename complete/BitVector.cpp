/*
 * Holds bit positions 0 .. m_bitCount-1 packed into m_wordCount 32-bit words, position p at bit p
 * % 32 of word p / 32. Unused bits past m_bitCount in the last word are kept zero: MaskTail clears
 * them after fills, unions and complements, so word-wise counting, comparing and searching never
 * see them. Ranged operations clamp their ends to the vector and do nothing on an empty range.
 * Counting over many words uses the processor's popcount instruction when a start-up check finds
 * it.
 */
#include "complete/BitVector.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace GFCLib {

BitVector::BitVector(int n, bool fill) {
    Resize(n, fill);
}

// A deep copy: the words go into a new array, so the two vectors never share storage.
BitVector::BitVector(const BitVector& other) : m_bitCount(other.m_bitCount), m_wordCount(other.m_wordCount) {
    if (m_wordCount > 0) {
        m_words = new std::uint32_t[m_wordCount];
        std::memcpy(m_words, other.m_words, sizeof(std::uint32_t) * m_wordCount);
    }
}

// The source is left with no words and no bits, so its destructor frees nothing and it can be
// reused.
BitVector::BitVector(BitVector&& other) noexcept
    : m_words(std::exchange(other.m_words, nullptr)), m_bitCount(std::exchange(other.m_bitCount, 0)),
      m_wordCount(std::exchange(other.m_wordCount, 0)) {}

// Copy assignment that reuses the array when the word counts match and reallocates only when they
// differ. Self-assignment returns at once, which also keeps memcpy off overlapping storage.
BitVector& BitVector::AssignResized(const BitVector& other) {
    if (this == &other) return *this;
    if (m_wordCount != other.m_wordCount) {
        delete[] m_words;
        m_words = other.m_wordCount > 0 ? new std::uint32_t[other.m_wordCount] : nullptr;
        m_wordCount = other.m_wordCount;
    }
    m_bitCount = other.m_bitCount;
    if (m_wordCount > 0) std::memcpy(m_words, other.m_words, sizeof(std::uint32_t) * m_wordCount);
    return *this;
}

// The self check keeps this from freeing the very array it is about to take.
BitVector& BitVector::operator=(BitVector&& other) noexcept {
    if (this == &other) return *this;
    delete[] m_words;
    m_words = std::exchange(other.m_words, nullptr);
    m_bitCount = std::exchange(other.m_bitCount, 0);
    m_wordCount = std::exchange(other.m_wordCount, 0);
    return *this;
}

BitVector::~BitVector() {
    delete[] m_words;
}

// Every bit is rewritten to fill, and none of the old ones are kept; a negative n gives an empty
// vector. Example: n = 40 needs 2 words, and with fill set MaskTail clears the top 24 bits of word
// 1.
int BitVector::Resize(int n, bool fill) {
    if (n < 0) n = 0;
    const int words = WordsFor(n);
    if (words != m_wordCount) {
        delete[] m_words;
        m_words = words > 0 ? new std::uint32_t[words] : nullptr;
        m_wordCount = words;
    }
    m_bitCount = n;
    if (m_wordCount > 0) std::memset(m_words, fill ? 0xff : 0, sizeof(std::uint32_t) * m_wordCount);
    MaskTail();
    return m_wordCount;
}

// When the last word is full (64 bits in 2 words, say), the array grows by exactly one zeroed
// word, so a run of pushes reallocates once per 32 bits.
void BitVector::PushBack(bool bit) {
    if (m_bitCount == m_wordCount * kBitsPerWord) {
        auto* grown = new std::uint32_t[m_wordCount + 1];
        if (m_wordCount > 0) std::memcpy(grown, m_words, sizeof(std::uint32_t) * m_wordCount);
        grown[m_wordCount] = 0;
        delete[] m_words;
        m_words = grown;
        ++m_wordCount;
    }
    // The count is raised first so that position m_bitCount - 1 lies inside the vector when Set
    // writes it.
    ++m_bitCount;
    Set(m_bitCount - 1, bit);
}

// Only the words both vectors hold are combined; MaskTail clears anything other set past this bit
// count.
BitVector& BitVector::operator|=(const BitVector& other) {
    const int common = std::min(m_wordCount, other.m_wordCount);
    for (int w = 0; w < common; ++w)
        m_words[w] |= other.m_words[w];
    MaskTail();
    return *this;
}

// Words beyond other's length are cleared, as if other's missing words were zero.
BitVector& BitVector::operator&=(const BitVector& other) {
    const int common = std::min(m_wordCount, other.m_wordCount);
    for (int w = 0; w < common; ++w)
        m_words[w] &= other.m_words[w];
    for (int w = common; w < m_wordCount; ++w)
        m_words[w] = 0;
    return *this;
}

// Positions past other's length are left as they are.
BitVector& BitVector::AndNot(const BitVector& other) {
    const int common = std::min(m_wordCount, other.m_wordCount);
    for (int w = 0; w < common; ++w)
        m_words[w] &= ~other.m_words[w];
    return *this;
}

// Flipping whole words also sets the unused tail bits, which MaskTail clears again.
BitVector BitVector::Complement() const {
    BitVector result(*this);
    for (int w = 0; w < result.m_wordCount; ++w)
        result.m_words[w] = ~result.m_words[w];
    result.MaskTail();
    return result;
}

// Keeps positions 0 .. i and clears the rest; an i at or past the last position changes nothing.
// Example: i = 35 gives word 1, bit 3, mask (2 << 3) - 1 = 15, keeping positions 32..35.
void BitVector::ClearAbove(int i) {
    if (i < 0) {
        ClearAll();
        return;
    }
    if (i >= m_bitCount - 1) return;
    const int word = i / kBitsPerWord;
    const int bit = i % kBitsPerWord;
    if (bit < kBitsPerWord - 1) m_words[word] &= (2u << bit) - 1u;
    for (int w = word + 1; w < m_wordCount; ++w)
        m_words[w] = 0;
}

// Clears positions 0 .. i-1. Example: i = 35 zeroes word 0, then clears bits 0..2 of word 1
// (positions 32..34).
void BitVector::ClearBelow(int i) {
    if (i <= 0) return;
    if (i >= m_bitCount) {
        ClearAll();
        return;
    }
    const int word = i / kBitsPerWord;
    for (int w = 0; w < word; ++w)
        m_words[w] = 0;
    m_words[word] &= ~((1u << (i % kBitsPerWord)) - 1u);
}

void BitVector::SetAll() {
    if (m_wordCount > 0) std::memset(m_words, 0xff, sizeof(std::uint32_t) * m_wordCount);
    MaskTail();
}

namespace {
// The bits of a word from position lo to hi (both within the word, lo <= hi).
std::uint32_t Span(int lo, int hi) {
    const std::uint32_t upTo = hi == BitVector::kBitsPerWord - 1 ? ~0u : ((2u << hi) - 1u);
    return upTo & (~0u << lo);
}

// The set bits of x (and of y, when given) over words first .. last, the first and last word
// masked. Counting bits is the search's most frequent question about domains: the processor's
// own instruction answers it where the processor has one, chosen once at start-up, so that the
// program still runs on processors without it.
[[gnu::always_inline]] inline int CountWords(const std::uint32_t* x, const std::uint32_t* y, int first,
                                             int last, std::uint32_t firstMask, std::uint32_t lastMask) {
    // A null y stands for a word of all ones, so x is counted alone; with a single word, both
    // masks apply to it.
    if (first == last)
        return std::popcount(x[first] & (y != nullptr ? y[first] : ~0u) & firstMask & lastMask);
    int n = std::popcount(x[first] & (y != nullptr ? y[first] : ~0u) & firstMask);
    for (int w = first + 1; w < last; ++w)
        n += std::popcount(x[w] & (y != nullptr ? y[w] : ~0u));
    return n + std::popcount(x[last] & (y != nullptr ? y[last] : ~0u) & lastMask);
}

int CountWordsPortable(const std::uint32_t* x, const std::uint32_t* y, int first, int last,
                       std::uint32_t firstMask, std::uint32_t lastMask) {
    return CountWords(x, y, first, last, firstMask, lastMask);
}

#if defined(__x86_64__) || defined(__i386__)
// The target attribute compiles the inlined CountWords body with the popcnt instruction in this
// function only, so the rest of the program still runs without it.
__attribute__((target("popcnt"))) int CountWordsPopcnt(const std::uint32_t* x, const std::uint32_t* y,
                                                       int first, int last, std::uint32_t firstMask,
                                                       std::uint32_t lastMask) {
    return CountWords(x, y, first, last, firstMask, lastMask);
}

bool HasPopcnt() {
    // GCC requires __builtin_cpu_init before __builtin_cpu_supports when the call runs during
    // static initialisation, as it does for kHasPopcnt.
    __builtin_cpu_init();
    return __builtin_cpu_supports("popcnt");
}

const bool kHasPopcnt = HasPopcnt();
#endif

int CountBits(const std::uint32_t* x, const std::uint32_t* y, int first, int last, std::uint32_t firstMask,
              std::uint32_t lastMask) {
#if defined(__x86_64__) || defined(__i386__)
    if (kHasPopcnt) return CountWordsPopcnt(x, y, first, last, firstMask, lastMask);
#endif
    return CountWordsPortable(x, y, first, last, firstMask, lastMask);
}
} // namespace

int BitVector::Count() const {
    if (m_wordCount == 0) return 0;
    return CountBits(m_words, nullptr, 0, m_wordCount - 1, ~0u, ~0u);
}

// Counts the set positions in [a, b], clamped to the vector; returns 0 for an empty range.
int BitVector::CountRange(int a, int b) const {
    a = std::max(a, 0);
    b = std::min(b, m_bitCount - 1);
    if (a > b) return 0;
    // Propagation mostly counts a few positions within one word: counted here, without the call
    // that picks the processor's instruction (which pays over many words).
    const auto from = static_cast<unsigned>(a);
    const auto to = static_cast<unsigned>(b);
    constexpr unsigned kBits = kBitsPerWord;
    // Example: a = 3, b = 10 lies in word 0, and ~0u << 3 with ~0u >> 21 together keep bits 3..10.
    if (from / kBits == to / kBits)
        return std::popcount(m_words[from / kBits] & (~0u << (from % kBits)) &
                             (~0u >> (kBits - 1 - to % kBits)));
    return CountBits(m_words, nullptr, a / kBitsPerWord, b / kBitsPerWord,
                     Span(a % kBitsPerWord, kBitsPerWord - 1), Span(0, b % kBitsPerWord));
}

// Counts positions set in both vectors over [a, b]. The range is clamped to this vector only, so
// other must hold words up to b / 32.
int BitVector::CountCommon(const BitVector& other, int a, int b) const {
    a = std::max(a, 0);
    b = std::min(b, m_bitCount - 1);
    if (a > b) return 0;
    return CountBits(m_words, other.m_words, a / kBitsPerWord, b / kBitsPerWord,
                     Span(a % kBitsPerWord, kBitsPerWord - 1), Span(0, b % kBitsPerWord));
}

void BitVector::SetRange(int a, int b, bool bit) {
    a = std::max(a, 0);
    b = std::min(b, m_bitCount - 1);
    if (a > b) return;
    // Propagation sets and clears short stretches, mostly within one word: whole-word masks, no
    // per-word tests.
    const auto from = static_cast<unsigned>(a);
    const auto to = static_cast<unsigned>(b);
    constexpr unsigned kBits = kBitsPerWord;
    const unsigned first = from / kBits;
    const unsigned last = to / kBits;
    const std::uint32_t head = ~0u << (from % kBits);
    // Example: a = 5, b = 40 gives a head keeping bits 5..31 of word 0 and a tail keeping bits
    // 0..8 of word 1, with no whole words between.
    const std::uint32_t tail = ~0u >> (kBits - 1 - to % kBits);
    const auto apply = [&](unsigned w, std::uint32_t mask) {
        if (bit)
            m_words[w] |= mask;
        else
            m_words[w] &= ~mask;
    };
    if (first == last) {
        apply(first, head & tail);
        return;
    }
    apply(first, head);
    for (unsigned w = first + 1; w < last; ++w)
        apply(w, ~0u);
    apply(last, tail);
}

// Unlike OrRange, whole words are combined, so bits of the first and last word outside [a, b] are
// also ANDed with other's. The a <= b test in the loop makes an empty range do nothing.
void BitVector::AndWords(const BitVector& other, int a, int b) {
    a = std::max(a, 0);
    b = std::min(b, m_bitCount - 1);
    for (int w = a / kBitsPerWord; a <= b && w <= b / kBitsPerWord; ++w)
        m_words[w] &= other.m_words[w];
}

// Span masks the first and last word, so only positions a .. b take other's bits.
void BitVector::OrRange(const BitVector& other, int a, int b) {
    a = std::max(a, 0);
    b = std::min(b, m_bitCount - 1);
    if (a > b) return;
    const int first = a / kBitsPerWord;
    const int last = b / kBitsPerWord;
    for (int w = first; w <= last; ++w)
        m_words[w] |= other.m_words[w] & Span(w == first ? a % kBitsPerWord : 0,
                                              w == last ? b % kBitsPerWord : kBitsPerWord - 1);
}

// Returns the lowest set position at or after from, or -1. Bits below from in its word are masked
// off, and the zero tail keeps the result below m_bitCount.
int BitVector::NextSet(int from) const {
    if (from < 0) from = 0;
    if (from >= m_bitCount) return -1;
    int w = from / kBitsPerWord;
    std::uint32_t word = m_words[w] & (~0u << (from % kBitsPerWord));
    while (true) {
        if (word != 0) return w * kBitsPerWord + std::countr_zero(word);
        if (++w >= m_wordCount) return -1;
        word = m_words[w];
    }
}

// Returns the highest set position at or before from, or -1. A from past the end starts at the
// last position, and bits above from in its word are masked off.
int BitVector::PrevSet(int from) const {
    if (from >= m_bitCount) from = m_bitCount - 1;
    if (from < 0) return -1;
    int w = from / kBitsPerWord;
    const int bit = from % kBitsPerWord;
    std::uint32_t word = m_words[w] & (bit == kBitsPerWord - 1 ? ~0u : ((2u << bit) - 1u));
    while (true) {
        if (word != 0) return w * kBitsPerWord + (kBitsPerWord - 1 - std::countl_zero(word));
        if (--w < 0) return -1;
        word = m_words[w];
    }
}

// Comparing whole words is exact only because the unused tail bits are zero in both vectors;
// vectors of different bit counts are never equal.
bool BitVector::operator==(const BitVector& other) const {
    if (m_bitCount != other.m_bitCount) return false;
    return m_wordCount == 0 || std::memcmp(m_words, other.m_words, sizeof(std::uint32_t) * m_wordCount) == 0;
}

// Words that other lacks count as zero, so any set bit here beyond other's length means this is
// not a subset.
bool BitVector::IsSubsetOf(const BitVector& other) const {
    for (int w = 0; w < m_wordCount; ++w) {
        const std::uint32_t theirs = w < other.m_wordCount ? other.m_words[w] : 0u;
        if ((m_words[w] & ~theirs) != 0) return false;
    }
    return true;
}

bool BitVector::Intersects(const BitVector& other) const {
    const int common = std::min(m_wordCount, other.m_wordCount);
    for (int w = 0; w < common; ++w)
        if ((m_words[w] & other.m_words[w]) != 0) return true;
    return false;
}

void BitVector::MaskTail() {
    const int used = m_bitCount % kBitsPerWord;
    // A used of 0 means the last word is full, or there are no words, so no mask is needed.
    if (m_wordCount > 0 && used != 0) m_words[m_wordCount - 1] &= (1u << used) - 1u;
    // Words wholly past the bit count (after a shrinking resize cannot happen, but be safe).
    for (int w = WordsFor(m_bitCount); w < m_wordCount; ++w)
        m_words[w] = 0;
}

} // namespace GFCLib
