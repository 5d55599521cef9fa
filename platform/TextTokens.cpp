/*
 * Implements TextTokens. The constructor walks the whole text once to count tokens and find the
 * last token's line, keeping no table of tokens. Reads then scan forward from the last token read,
 * keeping the next token (m_peeked) and the last one read (m_last). Every refusal builds a Fault
 * and throws the format's error through ErrorFor.
 */
#include "platform/TextTokens.hpp"

#include "platform/Cancelled.hpp"

#include <climits>
#include <cstdint>

namespace Platform {

namespace {

bool IsSpace(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f';
}

// Example: "-2147483648" gives magnitude 2147483648, allowed because it equals INT_MAX+1, and
// negates to INT_MIN; "2147483648" fails the range check below. An empty text or a lone sign is
// refused.
bool ParseInt(std::string_view text, int& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i == text.size()) return false;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        magnitude = magnitude * 10 + (text[i] - '0');
        // Stops before the magnitude could overflow, however long the digits run on.
        if (magnitude > static_cast<std::int64_t>(INT_MAX) + 1) return false;
    }
    const std::int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT_MAX || signedValue < INT_MIN) return false;
    value = static_cast<int>(signedValue);
    return true;
}

} // namespace

TextTokens::TextTokens(std::string text, const std::atomic<bool>* stop) : m_text(std::move(text)) {
    // Looks happen at the top of the loop once i passes nextLook, the first at byte 0, so a stop
    // set before the call throws at once; a 1 MB text is looked at about 16 times.
    constexpr std::size_t kStopEvery = 1 << 16; // bytes between two looks at the stop request
    int line = 1;
    std::size_t nextLook = 0;
    for (std::size_t i = 0; i < m_text.size();) {
        if (i >= nextLook) {
            if (stop != nullptr && stop->load(std::memory_order_relaxed)) throw Cancelled();
            nextLook = i + kStopEvery;
        }
        if (IsSpace(m_text[i])) {
            if (m_text[i] == '\n') ++line;
            ++i;
            continue;
        }
        while (i < m_text.size() && !IsSpace(m_text[i]))
            ++i;
        ++m_size;
        m_lastLine = line;
    }
    // Primes m_peeked with the first token so that Peek and Word work from the start; with no
    // tokens it stays zeroed and AtEnd is true.
    if (m_size > 0) ScanFrom(0, 1, m_peeked);
}

bool TextTokens::ScanFrom(std::size_t from, int line, Token& token) const {
    std::size_t i = from;
    for (; i < m_text.size() && IsSpace(m_text[i]); ++i)
        if (m_text[i] == '\n') ++line;
    if (i == m_text.size()) return false;
    const std::size_t begin = i;
    while (i < m_text.size() && !IsSpace(m_text[i]))
        ++i;
    token = {begin, i - begin, line};
    return true;
}

TextTokens::Token TextTokens::TokenAt(std::size_t index) const {
    // A refusal usually names the next or the last token, and both are kept; any other index costs
    // a rescan from byte 0 that counts the lines again.
    if (index == m_next) return m_peeked;
    if (index + 1 == m_next) return m_last;
    Token token{};
    ScanFrom(0, 1, token);
    for (std::size_t k = 0; k < index; ++k)
        ScanFrom(token.begin + token.length, token.line, token);
    return token;
}

std::string TextTokens::Shown(std::string_view token) {
    std::string shown;
    for (char ch : token.substr(0, 40)) {
        const auto byte = static_cast<unsigned char>(ch);
        shown += byte < 0x20 || byte == 0x7f ? '?' : ch;
    }
    if (token.size() > 40) shown += "...";
    return shown;
}

std::string_view TextTokens::Peek() const {
    return AtEnd() ? std::string_view() : Text(m_peeked);
}

bool TextTokens::PeekIsNumber() const {
    int value = 0;
    return !AtEnd() && ParseInt(Text(m_peeked), value);
}

std::string_view TextTokens::Word(const char* what) {
    if (AtEnd()) RefuseEnd(Fault::Kind::EndOfText, what);
    m_last = m_peeked;
    // Scans on from just past the token read, carrying its line so the newline count continues
    // without a rescan.
    if (++m_next < m_size) ScanFrom(m_last.begin + m_last.length, m_last.line, m_peeked);
    return Text(m_last);
}

int TextTokens::Number(const char* what) {
    const std::string_view token = Word(what);
    int value = 0;
    if (!ParseInt(token, value)) RefuseLast(Fault::Kind::NotANumber, what);
    return value;
}

// Example: Count("points", 2) reading 5 with 9 tokens left refuses TooMany, since 5*2=10 exceeds
// 9; the product is taken in 64 bits so that it cannot overflow.
int TextTokens::Count(const char* what, int tokensPerItem, int limit) {
    const int count = Number(what);
    if (count < 0) RefuseLast(Fault::Kind::Negative, what, count);
    if (count > limit ||
        static_cast<std::uint64_t>(count) * static_cast<std::uint64_t>(tokensPerItem) > Remaining())
        RefuseLast(Fault::Kind::TooMany, what, count);
    return count;
}

void TextTokens::Fail(const std::string& message) const {
    FailAt(LastIndex(), message);
}

void TextTokens::FailAt(std::size_t index, const std::string& message) const {
    if (index >= m_size) RefuseEnd(Fault::Kind::Refused, message);
    const Token token = TokenAt(index);
    Refuse({Fault::Kind::Refused, message, index + 1, token.line, Shown(Text(token)), 0});
}

void TextTokens::RefuseLast(Fault::Kind kind, const std::string& what, long long count) const {
    const Token token = TokenAt(LastIndex());
    Refuse({kind, what, LastIndex() + 1, token.line, Shown(Text(token)), count});
}

void TextTokens::RefuseEnd(Fault::Kind kind, const std::string& what) const {
    // Token number 0 and an empty shown token mark the end; the line is the last token's, so the
    // message still points into the text.
    Refuse({kind, what, 0, m_lastLine, {}, 0});
}

} // namespace Platform
