/*
 * Holds the parse context's work outside its header: a table of shared integer nodes, the handing
 * over of identifiers to the side information, and the building of error messages whose columns
 * and spellings are looked up again in the text. The text is held lower-cased, so LineStart finds
 * a line's start by walking from the current line or from the last line it found, and Spelled,
 * SpelledAt, Shown and RestoredLine give back the letters' case through the case marks.
 * CountWalked, CountGenerated and TakeDeclared keep the parse within its bounds, checking the stop
 * request first.
 */
#include "language/ParseContext.hpp"

#include "language/RawParser.hpp"
#include "language/raw/RawInt.hpp"
#include "language/tree/GenObj.hpp"
#include "platform/Cancelled.hpp"

#include <algorithm>
#include <cstring>

namespace TavLanguage {

ParseContext::~ParseContext() {
    // Only a program leaving stopped work takes this path; otherwise the tables are destroyed as
    // usual. The objects made here are never deleted, so their entries are never freed one by one.
    if (!Platform::LeavingStoppedWork()) return;
    // A stopped parse of a program that ends now leaves its name tables to the system: freeing
    // the entries of a million names one by one takes most of a second after the stop.
    (void)new GenSymbolTable(std::move(m_symbols));
    (void)new std::unordered_map<std::string, int>(std::move(m_declaredAt));
    (void)new std::unordered_set<std::string>(std::move(m_domainNames));
}

// Gives one node per value in [-kSharedIntegers, kSharedIntegers], made on first request: value
// -kSharedIntegers is slot 0 and value 0 is slot kSharedIntegers. Outside that range it gives
// null, and the caller must make its own node.
RawExpr* ParseContext::SharedInteger(int value) {
    if (value < -kSharedIntegers || value > kSharedIntegers) return nullptr;
    if (m_sharedIntegers.empty()) m_sharedIntegers.resize(2 * kSharedIntegers + 1);
    RPtr<RawExpr>& shared = m_sharedIntegers[static_cast<std::size_t>(value + kSharedIntegers)];
    if (!shared) shared = NodePool().Make<RawInt>(value);
    return shared.Get();
}

// The pending identifiers go in as items before the list for `token` is added, so the list closes
// over them; the buffer is then emptied for the next statement.
void ParseContext::FlushIdentifiers(int token) {
    // A long statement's identifiers are handed over whole.
    m_info.AddItems(m_pendingIdentifiers);
    m_pendingIdentifiers.clear();
    m_info.AddList(token);
}

namespace {

bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Where `name` (lower case) first stands as a whole word in `line` from `from` on, whatever the
// case of its letters there; npos when it does not.
std::size_t FindName(const std::string& line, const std::string& name, std::size_t from = 0) {
    // An empty name is never found, whatever the line holds.
    if (name.empty()) return std::string::npos;
    for (std::size_t at = from; at + name.size() <= line.size(); ++at) {
        if (at > 0 && IsNameCharacter(line[at - 1])) continue;
        if (at + name.size() < line.size() && IsNameCharacter(line[at + name.size()])) continue;
        bool same = true;
        for (std::size_t i = 0; same && i < name.size(); ++i) {
            const char c = line[at + i];
            same = (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) == name[i];
        }
        if (same) return at;
    }
    return std::string::npos;
}

} // namespace

ParserErr ParseContext::NameUsed(const GenObj& where, const std::string& name) const {
    ParserErr err(where, ParseCode::kNameUsed, name);
    if (!m_originalLine) return err;
    const std::string line = m_originalLine(where.GetLine());
    const auto earlier = m_declaredAt.find(name);
    const std::string earlierLine =
        earlier == m_declaredAt.end() ? std::string() : m_originalLine(earlier->second);
    // With no earlier declaration, earlierLine is empty and earlierAt is npos, so only the column
    // is set.
    const std::size_t earlierAt = FindName(earlierLine, name);
    // Both on one line: the second name is the one after the first.
    const bool sameLine = earlier != m_declaredAt.end() && earlier->second == where.GetLine();
    const std::size_t at =
        FindName(line, name, sameLine && earlierAt != std::string::npos ? earlierAt + name.size() : 0);
    if (at == std::string::npos) return err;
    err.SetColumn(static_cast<int>(at) + 1);
    if (earlierAt == std::string::npos) return err;
    const std::string spelled = earlierLine.substr(earlierAt, name.size());
    if (spelled != line.substr(at, name.size()))
        err.SetNote("declared as " + spelled + " at line " + std::to_string(earlier->second) +
                    "; names ignore case");
    return err;
}

namespace {

// At most this many bytes of a token are quoted in a message.
constexpr std::size_t kQuotedBytes = 40;

// The bytes quoted, those that are no text as \xNN; a UTF-8 sequence stays whole.
std::string Quoted(const std::string& bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            continue;
        }
        // A well-formed sequence of two to four bytes is shown as the character it is.
        const std::size_t length = c >= 0xC2 && c <= 0xDF   ? 2
                                   : c >= 0xE0 && c <= 0xEF ? 3
                                   : c >= 0xF0 && c <= 0xF4 ? 4
                                                            : 0;
        // A sequence cut short by the end of the bytes, or with a byte that is not 10xxxxxx, is
        // not whole, and its lead byte is shown in hex. For example, C3 A9 stays as is, while C3
        // 41 becomes \xC3 followed by A.
        bool whole = length > 0 && i + length <= bytes.size();
        for (std::size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(bytes[i + k]) & 0xC0) == 0x80;
        if (whole) {
            out.append(bytes, i, length);
            i += length - 1;
            continue;
        }
        static const char* const kHex = "0123456789ABCDEF";
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

} // namespace

std::string ParseContext::TokenText() const {
    // A null token start stands for the end of the input.
    if (m_tokenStart == nullptr) return "end of the text";
    const bool cut = m_tokenLength > kQuotedBytes;
    std::string text(m_tokenStart, cut ? kQuotedBytes : m_tokenLength);
    // The text is read lower-cased: the line as written gives the letters' case, and the whole
    // of a character of several bytes, which no token takes and the scanner reads byte by byte.
    if (m_originalLine && m_tokenColumn > 0) {
        const std::string line = m_originalLine(m_line);
        const auto at = static_cast<std::size_t>(m_tokenColumn - 1);
        // The case as written is used only when the original line, lower-cased at the token's
        // column, equals the token text; otherwise the lower-cased text is quoted.
        if (at + text.size() <= line.size() &&
            CreateCaseInsensitiveCopy(line.substr(at, text.size())) == text) {
            std::size_t length = text.size();
            // A one-byte token whose byte in the line leads a multi-byte character is widened over
            // the continuation bytes that follow, up to four bytes in all, so that the whole
            // character is quoted.
            if (m_tokenLength == 1 && static_cast<unsigned char>(line[at]) >= 0xC0)
                while (length < 4 && at + length < line.size() &&
                       (static_cast<unsigned char>(line[at + length]) & 0xC0) == 0x80)
                    ++length;
            text = line.substr(at, length);
        }
    }
    return "'" + Quoted(text) + (cut ? "...'" : "'");
}

ParserErr ParseContext::OutOfRange(const std::string& range) const {
    // A token of 50 digits is shown as its first 40 digits, followed by "... (50 characters)".
    const std::size_t length = m_tokenStart != nullptr ? m_tokenLength : 0;
    std::string number(m_tokenStart != nullptr ? m_tokenStart : "", std::min(length, kQuotedBytes));
    if (length > kQuotedBytes) number += "... (" + std::to_string(length) + " characters)";
    ParserErr err;
    err.Set(ParseCode::kNumberOutOfRange, -1, number.c_str(), range.c_str());
    err.SetColumn(m_tokenColumn);
    return err;
}

ParserErr ParseContext::TooDeep() const {
    ParserErr err;
    err.Set(ParseCode::kBracketsTooDeep, std::to_string(kMaxNesting).c_str());
    err.SetColumn(m_tokenColumn);
    return err;
}

const char* ParseContext::LineStart(int line) {
    if (m_text == nullptr || m_lineStart == nullptr || line < 1 || line > m_line) return nullptr;
    int at = m_line;
    const char* start = m_lineStart;
    if (m_foundStart != nullptr && m_foundLine <= m_line &&
        (m_foundLine >= line ? m_foundLine - line : line - m_foundLine) < m_line - line) {
        at = m_foundLine;
        start = m_foundStart;
    }
    // Lines end at line feeds, as the scanner counts them (comments and all).
    while (at > line) {
        // Walking back past the start of the text means the line does not exist.
        if (start <= m_text) return nullptr;
        const char* p = start - 1;
        while (p > m_text && p[-1] != '\n')
            --p;
        start = p;
        --at;
    }
    while (at < line) {
        const char* p = start;
        while (p < m_textEnd && *p != '\n')
            ++p;
        // With no line feed before the end of the text, the next line does not exist.
        if (p >= m_textEnd) return nullptr;
        start = p + 1;
        ++at;
    }
    m_foundLine = line;
    m_foundStart = start;
    return start;
}

std::string ParseContext::Spelled(const std::string& name, int line) {
    if (m_caseMarks.Empty() || name.empty()) return name;
    const char* p = LineStart(line);
    if (p == nullptr) return name;
    const auto identifier = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    };
    while (p < m_textEnd && *p != '\n') {
        const char c = *p;
        const char next = p + 1 < m_textEnd ? p[1] : '\0';
        if (c == '/' && next == '/') break;
        if (c == '/' && next == '*') {
            p += 2;
            while (p + 1 < m_textEnd && *p != '\n' && !(p[0] == '*' && p[1] == '/'))
                ++p;
            if (p + 1 < m_textEnd && p[0] == '*') p += 2;
            continue;
        }
        if (c == '"') {
            ++p;
            while (p < m_textEnd && *p != '"' && *p != '\n')
                ++p;
            if (p < m_textEnd && *p == '"') ++p;
            continue;
        }
        if (c >= 'a' && c <= 'z') {
            const char* word = p;
            while (p < m_textEnd && identifier(*p))
                ++p;
            if (static_cast<std::size_t>(p - word) == name.size() &&
                name.compare(0, name.size(), word, name.size()) == 0)
                return m_caseMarks.Restore(name, static_cast<std::size_t>(word - m_text));
            continue;
        }
        ++p;
    }
    return name;
}

std::string ParseContext::RestoredLine(int line) {
    const char* start = LineStart(line);
    if (start == nullptr) return {};
    const auto* found =
        static_cast<const char*>(std::memchr(start, '\n', static_cast<std::size_t>(m_textEnd - start)));
    const std::string lowered(start, found != nullptr ? found : m_textEnd);
    std::string restored = m_caseMarks.Empty()
                               ? lowered
                               : m_caseMarks.Restore(lowered, static_cast<std::size_t>(start - m_text));
    // The byte-order mark is no part of the first line's columns.
    if (start == m_text && restored.compare(0, 3, "\xEF\xBB\xBF") == 0) restored.erase(0, 3);
    return restored;
}

// First tries the word at the exact column, which must end at a non-name character. Failing that,
// or with a column of 0 or less, it takes the first occurrence on the line.
std::string ParseContext::SpelledAt(const std::string& name, int line, int column) {
    if (m_caseMarks.Empty() || name.empty()) return name;
    const char* start = column > 0 ? LineStart(line) : nullptr;
    if (start != nullptr) {
        const auto* found =
            static_cast<const char*>(std::memchr(start, '\n', static_cast<std::size_t>(m_textEnd - start)));
        const auto length = static_cast<std::size_t>((found != nullptr ? found : m_textEnd) - start);
        const auto at = static_cast<std::size_t>(column - 1);
        const auto identifier = [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        };
        // The whole word, within the line.
        if (at + name.size() <= length && name.compare(0, name.size(), start + at, name.size()) == 0 &&
            (at + name.size() == length || !identifier(start[at + name.size()])))
            return m_caseMarks.Restore(name, static_cast<std::size_t>(start + at - m_text));
    }
    return Spelled(name, line);
}

// Only the part before the first '[' is respelled. Declared as ABC, the name abc[2][1] is shown as
// ABC[2][1]. A name that was never declared and comes with no line is returned unchanged.
std::string ParseContext::Shown(const std::string& name, int line, int column) {
    const std::size_t base = name.find('[');
    const auto declared = m_declaredAt.find(name.substr(0, base));
    std::string spelled;
    if (declared != m_declaredAt.end())
        spelled = Spelled(declared->first, declared->second);
    else if (line > 0)
        spelled = SpelledAt(name.substr(0, base), line, column);
    else
        return name;
    return base == std::string::npos ? spelled : spelled + name.substr(base);
}

void ParseContext::CountWalked(const GenObj& where, long long count) {
    CheckStop();
    // Compared before adding, so that a huge count cannot overflow the total.
    if (count > m_maxWalked - m_walked)
        throw ParserErr(where, ParseCode::kExpansionTooLarge,
                        std::to_string(m_maxWalked) + " index combinations walked");
    m_walked += count;
}

void ParseContext::CountGenerated(const GenObj& where) {
    CheckStop();
    // The increment comes before the comparison, so exactly m_maxGenerated generations pass and
    // the next one throws.
    if (++m_generated > m_maxGenerated)
        throw ParserErr(where, ParseCode::kExpansionTooLarge,
                        std::to_string(m_maxGenerated) + " bodies or elements generated");
}

// On refusal nothing is counted. With a bound of 1000 and 990 already generated, a count of 20
// exceeds the 10 left, so it returns false.
bool ParseContext::TakeDeclared(long long count) {
    CheckStop();
    if (count > m_maxGenerated - m_generated) return false;
    m_generated += count;
    return true;
}

} // namespace TavLanguage
