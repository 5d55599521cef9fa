#include "language/LinearStatements.hpp"

#include "language/ParseContext.hpp"
#include "language/TokenCodes.hpp"
#include "language/raw/RawArr.hpp"
#include "language/tree/GenBinary.hpp"
#include "language/tree/GenLinearSum.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace TavLanguage::LinearStatements {

namespace {

using Term = GenLinearSum::Term;
using Factor = GenLinearSum::Factor;

// What the scanner reads as blanks and as parts of a name, looked up a byte at a time: the
// reader tests tens of thousands of bytes a statement.
enum CharClass : unsigned char { kBlank = 1, kDigit = 2, kLetter = 4, kUnderscore = 8 };
constexpr std::array<unsigned char, 256> kCharClass = [] {
    std::array<unsigned char, 256> classes{};
    for (const char c : {' ', '\t', '\r', '\n'})
        classes[static_cast<unsigned char>(c)] = kBlank;
    for (char c = '0'; c <= '9'; ++c)
        classes[static_cast<unsigned char>(c)] = kDigit;
    for (char c = 'a'; c <= 'z'; ++c)
        classes[static_cast<unsigned char>(c)] = kLetter;
    classes['_'] = kUnderscore;
    return classes;
}();
bool HasClass(char c, unsigned char classes) {
    return (kCharClass[static_cast<unsigned char>(c)] & classes) != 0;
}
bool IsLinearBlank(char c) {
    return HasClass(c, kBlank);
}
bool IsLinearDigit(char c) {
    return HasClass(c, kDigit);
}
bool IsLinearNameCharacter(char c) {
    return HasClass(c, kLetter | kDigit | kUnderscore);
}

// The scanner reads a name longer than this in pieces, and indexes by literals only this deep
// (GenVar).
constexpr std::size_t kLongestName = 63;
constexpr int kMostIndices = 3;

class LinearTextReader {
public:
    LinearTextReader(ParseContext& ctx, const char* text, std::size_t length, bool noteNames)
        : m_ctx(ctx), m_p(text), m_end(text + length), m_noteNames(noteNames) {}

    // One sum: terms linked by + and -, appended to `terms`.
    bool ReadSum(std::vector<Term>& terms) {
        Term first;
        if (!ReadTerm(first)) return false;
        terms.push_back(first);
        while (true) {
            SkipBlanks();
            const char c = Peek();
            if (c != '+' && c != '-') return true;
            ++m_p;
            SkipBlanks();
            Term term;
            term.subtracted = c == '-';
            if (!ReadTerm(term)) return false;
            terms.push_back(term);
        }
    }

    // One of =, <= and >=, with the line and column where it stands.
    bool ReadComparison(int& token, int& line, int& column) {
        SkipBlanks();
        line = m_ctx.Line() + m_newlines;
        column = static_cast<int>(m_p - LineStart()) + 1;
        const char c = Peek();
        if (c == '=') {
            token = Token::EQ;
            ++m_p;
        } else if ((c == '<' || c == '>') && m_p + 1 < m_end && m_p[1] == '=') {
            token = c == '<' ? Token::LTEQ : Token::GTEQ;
            m_p += 2;
        } else {
            return false;
        }
        SkipBlanks();
        return true;
    }

    bool Take(char c) {
        SkipBlanks();
        if (Peek() != c) return false;
        ++m_p;
        return true;
    }

    // True when nothing but blanks is left.
    bool AtEnd() {
        SkipBlanks();
        return m_p == m_end;
    }

    // The context's line count and line start past the text read, as the scanner would have
    // moved them line by line.
    void MoveContextPast() {
        if (m_newlines > 0) {
            m_ctx.Line() += m_newlines;
            m_ctx.StartLine(m_lineStart);
        }
        m_ctx.CheckStop();
    }

    std::vector<std::string> TakeNames() { return std::move(m_names); }

private:
    char Peek() const { return m_p < m_end ? *m_p : '\0'; }

    const char* LineStart() const { return m_newlines > 0 ? m_lineStart : m_ctx.LineStartPointer(); }

    void SkipBlanks() {
        while (m_p < m_end && IsLinearBlank(*m_p)) {
            if (*m_p == '\n') {
                ++m_newlines;
                m_lineStart = m_p + 1;
            }
            ++m_p;
        }
    }

    // [-] factor [* factor], with one variable at most.
    bool ReadTerm(Term& term) {
        // A sum of many terms takes long to read: a time limit ends it here.
        if (++m_termsRead % ParseContext::kTokensPerStopCheck == 0) m_ctx.CheckStop();
        if (Peek() == '-') {
            term.negated = true;
            ++m_p;
            SkipBlanks();
        }
        if (!ReadFactor(term.first, term.firstKind)) return false;
        SkipBlanks();
        if (Peek() != '*') return true;
        ++m_p;
        SkipBlanks();
        if (!ReadFactor(term.second, term.secondKind)) return false;
        term.product = true;
        // Two numbers may fold beyond what a sum of them can hold, two variables are not linear:
        // both are left to the checks of reading token by token.
        return (term.firstKind == Factor::Kind::Variable) != (term.secondKind == Factor::Kind::Variable);
    }

    bool ReadFactor(Factor& factor, Factor::Kind& kind) {
        if (IsLinearDigit(Peek())) return ReadNumber(factor, kind);
        if (Peek() >= 'a' && Peek() <= 'z') return ReadVariable(factor, kind);
        return false;
    }

    const char* Digits() {
        const char* start = m_p;
        while (m_p < m_end && IsLinearDigit(*m_p))
            ++m_p;
        return start;
    }

    // Digits as the scanner reads an integer, in one pass: leading zeros dropped, at most
    // 2147483647 (a larger one is an error, or the least integer after a minus sign: left to
    // the scanner, false).
    bool ReadInteger(int& value) {
        unsigned long long v = 0;
        int significant = 0;
        while (m_p < m_end && IsLinearDigit(*m_p)) {
            if ((significant > 0 || *m_p != '0') && ++significant <= 10)
                v = v * 10 + static_cast<unsigned>(*m_p - '0');
            ++m_p;
        }
        if (significant > 10 || v > 2147483647ULL) return false;
        value = static_cast<int>(v);
        return true;
    }

    bool ReadNumber(Factor& factor, Factor::Kind& kind) {
        const char* start = m_p;
        const bool integer = ReadInteger(factor.integer);
        if (m_p + 1 < m_end && *m_p == '.' && IsLinearDigit(m_p[1])) {
            // A real: digits, a fraction and an optional exponent, converted as the scanner does.
            ++m_p;
            Digits();
            if (m_p < m_end && *m_p == 'e') {
                const char* sign = m_p + 1;
                const char* digits = sign < m_end && (*sign == '+' || *sign == '-') ? sign + 1 : sign;
                if (digits < m_end && IsLinearDigit(*digits)) {
                    m_p = digits;
                    Digits();
                }
            }
            const std::string text(start, m_p);
            const double value = std::strtod(text.c_str(), nullptr);
            if (!std::isfinite(value)) return false;
            kind = Factor::Kind::Real;
            factor.real = value;
            return true;
        }
        kind = Factor::Kind::Int;
        return integer;
    }

    bool ReadVariable(Factor& factor, Factor::Kind& kind) {
        const char* start = m_p;
        while (m_p < m_end && IsLinearNameCharacter(*m_p))
            ++m_p;
        const std::string_view name(start, static_cast<std::size_t>(m_p - start));
        if (name.size() > kLongestName) return false;
        int indices[kMostIndices] = {};
        int count = 0;
        while (true) {
            SkipBlanks();
            if (Peek() != '[') break;
            if (count == kMostIndices) return false;
            ++m_p;
            SkipBlanks();
            if (!IsLinearDigit(Peek()) || !ReadInteger(indices[count])) return false;
            ++count;
            if (!Take(']')) return false;
        }
        RawExpr* variable = Resolve(name, indices, count);
        if (variable == nullptr) return false;
        kind = Factor::Kind::Variable;
        factor.variable = variable;
        if (m_noteNames) {
            // As GenVar and GenRef name it for the side information, made in one piece.
            char text[kLongestName + kMostIndices * 13];
            char* end = std::copy(name.begin(), name.end(), text);
            for (int k = 0; k < count; ++k) {
                *end++ = '[';
                end = std::to_chars(end, end + 11, indices[k]).ptr;
                *end++ = ']';
            }
            m_names.emplace_back(text, end);
        }
        return true;
    }

    // The real variable a name and its literal positions stand for, as GenVar and GenRef find
    // it; null when they stand for anything else or for nothing.
    RawExpr* Resolve(std::string_view name, const int* indices, int count) {
        if (m_lastSymbol == nullptr || name != m_lastName) {
            m_lastName.assign(name);
            m_lastSymbol = m_ctx.Symbols().Find(m_lastName);
            m_typeCheckedFor = -1;
            if (m_lastSymbol == nullptr) return nullptr;
        }
        const GenSymbol& symbol = *m_lastSymbol;
        if (symbol.kind != GenSymbol::Kind::Variable || !symbol.value) return nullptr;
        // A programme names the cells of one array term after term: its type is checked once.
        if (m_typeCheckedFor != count) {
            m_typeCheckedFor = count;
            m_typeTakes = TypeTakes(symbol.type, count);
        }
        if (!m_typeTakes) return nullptr;
        RawExpr* current = symbol.value.Get();
        for (int k = 0; k < count; ++k) {
            // Arrays of variables are RawArr, the one kind of node of that code.
            if (current->GetType() != RawType::Array) return nullptr;
            const auto& elements = static_cast<const RawArr*>(current)->GetElements();
            if (indices[k] < 0 || static_cast<std::size_t>(indices[k]) >= elements.size()) return nullptr;
            current = elements[static_cast<std::size_t>(indices[k])].Get();
        }
        if (current->GetType() != RawType::FltVar) return nullptr;
        return current;
    }

    // True when `count` positions into a value of `type` give a real variable.
    static bool TypeTakes(const GenType& type, int count) {
        const GenType* at = &type;
        for (int k = 0; k < count; ++k) {
            if (at->GetKind() != GenKind::Array || !at->HasSubTypes()) return false;
            at = &at->GetSubType();
        }
        return at->IsFltVar();
    }

    ParseContext& m_ctx;
    const char* m_p;
    const char* m_end;
    bool m_noteNames;
    int m_newlines = 0;
    // The start of the line being read once the text has passed a line feed.
    const char* m_lineStart = nullptr;
    std::size_t m_termsRead = 0;
    std::vector<std::string> m_names;
    std::string m_lastName;
    GenSymbol* m_lastSymbol = nullptr;
    // The number of positions m_typeTakes answers for (-1: none yet).
    int m_typeCheckedFor = -1;
    bool m_typeTakes = false;
};

// A sum taken in one piece holds at most one constant term: two would be folded together, and
// where the sum of them is beyond 32 bits the folding and its messages are left to reading
// token by token. `variables` says whether a term holds a variable.
bool Acceptable(const std::vector<Term>& terms, bool& variables) {
    int constants = 0;
    variables = false;
    for (const Term& term : terms) {
        if (term.product || term.firstKind == Factor::Kind::Variable)
            variables = true;
        else
            ++constants;
    }
    return constants <= 1;
}

} // namespace

bool ReadStatement(ParseContext& ctx, const char* text, std::size_t length, LinearStatement& statement) {
    LinearTextReader reader(ctx, text, length, ctx.NotingIdentifiers());
    // Both sides are read into the parse's room for terms, which grows once for the longest
    // statement, and each side then held in a list of its own length.
    std::vector<Term>& terms = ctx.LinearTerms();
    terms.clear();
    int token = 0;
    int line = 0;
    int column = 0;
    if (!reader.ReadSum(terms) || !reader.ReadComparison(token, line, column)) return false;
    const auto split = static_cast<std::ptrdiff_t>(terms.size());
    if (!reader.ReadSum(terms) || !reader.Take(';') || !reader.AtEnd()) return false;
    std::vector<Term> left(terms.begin(), terms.begin() + split);
    std::vector<Term> right(terms.begin() + split, terms.end());
    // A comparison of constants alone is left to the checks of reading token by token.
    bool leftVariables = false;
    bool rightVariables = false;
    if (!Acceptable(left, leftVariables) || !Acceptable(right, rightVariables) ||
        !(leftVariables || rightVariables))
        return false;
    GenPtr lhs(new GenLinearSum(line, std::move(left)));
    GenPtr rhs(new GenLinearSum(line, std::move(right)));
    lhs->SetColumn(column);
    rhs->SetColumn(column);
    statement.node = GenPtr(new GenBinary(line, token, std::move(lhs), std::move(rhs)));
    statement.node->SetColumn(column);
    statement.names = reader.TakeNames();
    reader.MoveContextPast();
    return true;
}

GenPtr ReadTarget(ParseContext& ctx, const char* text, std::size_t length) {
    LinearTextReader reader(ctx, text, length, false);
    std::vector<Term>& read = ctx.LinearTerms();
    read.clear();
    const int line = ctx.Line();
    const int column = static_cast<int>(text - ctx.LineStartPointer()) + 1;
    if (!reader.ReadSum(read) || !reader.AtEnd()) return nullptr;
    std::vector<Term> terms(read.begin(), read.end());
    bool variables = false;
    if (!Acceptable(terms, variables) || !variables) return nullptr;
    GenPtr sum(new GenLinearSum(line, std::move(terms)));
    sum->SetColumn(column);
    reader.MoveContextPast();
    return sum;
}

} // namespace TavLanguage::LinearStatements
