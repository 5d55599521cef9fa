#include "language/ParseContext.hpp"

#include "language/tree/GenObj.hpp"

namespace TavLanguage {

void ParseContext::FlushIdentifiers(int token) {
    m_info.ReserveItems(m_pendingIdentifiers.size());
    for (auto& text : m_pendingIdentifiers)
        m_info.AddItem(std::move(text));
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
    ParserErr err(where, 3, name);
    if (!m_originalLine) return err;
    const std::string line = m_originalLine(where.GetLine());
    const auto earlier = m_declaredAt.find(name);
    const std::string earlierLine = earlier == m_declaredAt.end() ? std::string() : m_originalLine(earlier->second);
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

std::string ParseContext::Shown(const std::string& name) {
    const std::size_t base = name.find('[');
    const auto declared = m_declaredAt.find(name.substr(0, base));
    if (declared == m_declaredAt.end()) return name;
    const std::string spelled = Spelled(declared->first, declared->second);
    return base == std::string::npos ? spelled : spelled + name.substr(base);
}

void ParseContext::CountWalked(const GenObj& where, long long count) {
    CheckStop();
    // Compared before adding, so that a huge count cannot overflow the total.
    if (count > m_maxWalked - m_walked)
        throw ParserErr(where, 67, std::to_string(m_maxWalked) + " index combinations walked");
    m_walked += count;
}

void ParseContext::CountGenerated(const GenObj& where) {
    CheckStop();
    if (++m_generated > m_maxGenerated)
        throw ParserErr(where, 67, std::to_string(m_maxGenerated) + " bodies or elements generated");
}

bool ParseContext::TakeDeclared(long long count) {
    CheckStop();
    if (count > m_maxGenerated - m_generated) return false;
    m_generated += count;
    return true;
}

} // namespace TavLanguage
