/*
 * Turns a parse error's code and fields into its message text and keeps the base Platform::Error's
 * text in step with that message. Each constructor and mutator ends with Refresh, which stores
 * Message() in the base, so the base never shows stale text. Message picks a writer for the code
 * in a fixed order: the fixed-text table, then the unknown-name messages, then the limit messages,
 * then the rest. It then adds the detail and the "Bad identifier possibly" line. PositionedMessage
 * folds that text into one "file:line:column: ..." line.
 */
#include "language/ParserErr.hpp"

#include "language/ParseLine.hpp"
#include "language/TokenCodes.hpp"

#include <optional>
#include <ostream>
#include <sstream>

namespace TavLanguage {

ParserErr::ParserErr() : Platform::Error(0, "") {
    Refresh();
}

// The line is taken from CurrentParseLine when the error is built, so it points at the line being
// parsed at that moment.
ParserErr::ParserErr(ParseCode code)
    : Platform::Error(static_cast<int>(code), ""), m_line(CurrentParseLine()) {
    Refresh();
}

ParserErr::ParserErr(ParseCode code, const std::string& text1)
    : Platform::Error(static_cast<int>(code), ""), m_text1(text1), m_line(CurrentParseLine()) {
    Refresh();
}

ParserErr::~ParserErr() = default;

// Every change of a field must be followed by this call; otherwise the base's text would keep the
// old message.
void ParserErr::Refresh() {
    SetCodeAndText(GetCode(), Message());
}

// Setting the code back to 0 is what lets a later Set take effect again, since each Set returns at
// once while a code is held.
void ParserErr::Reset() {
    m_operator = -1;
    m_line = 0;
    m_column = 0;
    m_note.clear();
    m_detail.clear();
    SetCodeAndText(0, "");
    Refresh();
}

void ParserErr::SetLineIfUnset(int line) {
    if (m_line == 0) m_line = line;
    Refresh();
}

// Only the first error is kept: once a code is set, later calls change nothing. An `op` of 0 or
// more makes the message start with "In <token> : ". A null text leaves the stored one as it was.
void ParserErr::Set(ParseCode code, int op, const char* text1, const char* text2) {
    if (GetCode() != 0) return;
    m_operator = op;
    if (text1 != nullptr) m_text1 = text1;
    if (text2 != nullptr) m_text2 = text2;
    m_line = CurrentParseLine();
    SetCodeAndText(static_cast<int>(code), "");
    Refresh();
}

// Same first-error rule as above, without an operator; the line is refreshed from the parse's
// current line.
void ParserErr::Set(ParseCode code, const char* text1) {
    if (GetCode() != 0) return;
    if (text1 != nullptr) m_text1 = text1;
    m_line = CurrentParseLine();
    SetCodeAndText(static_cast<int>(code), "");
    Refresh();
}

void ParserErr::Set(ParseCode code) {
    if (GetCode() != 0) return;
    m_line = CurrentParseLine();
    SetCodeAndText(static_cast<int>(code), "");
    Refresh();
}

namespace {

// What a message is written from: the error's fields and " (line N)", or nothing where the
// line is written before the message.
struct MessageParts {
    std::ostream& out;
    int line;
    bool withLine;
    const std::string& t1;
    const std::string& t2;
    const std::string& note;
    // Either " (line N)" or empty. It is appended after each message that states its line, so one
    // switch of `withLine` covers them all.
    std::string atLine;
};

// Codes whose message is one fixed text followed by its line, and then the identifier line.
struct FixedMessage {
    ParseCode code;
    const char* text;
};
// Searched linearly by FixedText. Because that search runs before the other writers, a code listed
// here gets only this text, followed by its line.
constexpr FixedMessage kFixedMessages[] = {
    {ParseCode::kSyntax, "Syntax error"},
    {ParseCode::kExpectedParameter, "Expected parameter"},
    {ParseCode::kExpectedValue, "Expected value"},
    {ParseCode::kExpectedVariable, "Expected variable"},
    {ParseCode::kExpectedInteger, "Expected integer"},
    {ParseCode::kExpectedNumeric, "Expected numeric (integer or real value or variable) type"},
    {ParseCode::kExpectedSet, "Expected set"},
    {ParseCode::kExpectedString, "Expected string"},
    {ParseCode::kExpectedBoolean, "Expected boolean"},
    {ParseCode::kExpectedBoolVar, "Expected boolean variable"},
    {ParseCode::kExpectedIntVar, "Expected integer variable"},
    {ParseCode::kExpectedSetVar, "Expected set variable"},
    {ParseCode::kExpectedStringVar, "Expected string variable"},
    {ParseCode::kExpectedFiniteVar, "Expected integer, boolean or string variable"},
    {ParseCode::kExpectedBoolValue, "Expected boolean value"},
    {ParseCode::kExpectedIntValue, "Expected integer value"},
    {ParseCode::kExpectedSetValue, "Expected set value"},
    {ParseCode::kExpectedStringValue, "Expected string value"},
    {ParseCode::kExpectedConstraint, "Expected constraint"},
    {ParseCode::kHardOnlyInLogical, "Hard constraints only in logical expressions"},
    {ParseCode::kExpectedList, "Expect list"},
    {ParseCode::kExpectedUserConstraint, "User defined constraint expected"},
    {ParseCode::kExpectedUserFunction, "Expected user function"},
    {ParseCode::kTupleTooShort, "Too few elements in tuple (must be at least 2)"},
    {ParseCode::kIncompatibleTypes, "Incompatible types"},
    {ParseCode::kVariablesRequired, "Some variable arguments required"},
    {ParseCode::kExpectedLinearExpr, "Linear expression expected"},
    {ParseCode::kRepeatedVariables, "No repeated variables allowed in this constraint or function"},
    {ParseCode::kExpectedValueList, "Expected list of values"},
    {ParseCode::kExpectedIntValueList, "Expected list of integer values"},
    {ParseCode::kExpectedSetValueList, "Expected list of set values"},
    {ParseCode::kExpectedStringValueList, "Expected list of string values"},
    {ParseCode::kExpectedVarList, "Expected list of variables"},
    {ParseCode::kExpectedIntVarList, "Expected list of integer variables"},
    {ParseCode::kExpectedSetVarList, "Expected list of set variables"},
    {ParseCode::kExpectedFiniteVarList, "Expected list of finite variables"},
    {ParseCode::kExpectedIntList, "Expected list of integer values and/or variables"},
    {ParseCode::kExpectedSetList, "Expected list of set values and/or variables"},
    {ParseCode::kListLengthsDiffer, "The two list arguments aren't the same length"},
    {ParseCode::kMixedListTypes, "Elements of list are not of the same type"},
    {ParseCode::kEmptyList, "List contains no elements"},
    {ParseCode::kUnknownConstraint, "Unknown constraint"},
    {ParseCode::kUnknownFunction, "Unknown function"},
};

// A null return sends WriteMessage on to the next writer.
const char* FixedText(ParseCode code) {
    for (const FixedMessage& m : kFixedMessages)
        if (m.code == code) return m.text;
    return nullptr;
}

// The messages that name what was not found or not known. Empty for other codes; otherwise
// whether the identifier line follows (it never does: the name is in the message).
std::optional<bool> WriteUnknownName(const MessageParts& m, ParseCode code) {
    const char* before = nullptr;
    switch (code) {
    case ParseCode::kUnknownSetDomain:
        before = "Set Domain type ";
        break;
    case ParseCode::kUnknownIntDomain:
        before = "Integer Domain type ";
        break;
    case ParseCode::kUnknownRealDomain:
        before = "Real Domain type ";
        break;
    case ParseCode::kUnknownStringDomain:
        before = "String Domain type ";
        break;
    case ParseCode::kVariableNotFound:
        before = "Variable ";
        break;
    case ParseCode::kArrayNotFound:
        before = "Array ";
        break;
    case ParseCode::kIndexNotFound:
        before = "Index ";
        break;
    case ParseCode::kValueNotFound:
        before = "Variable or Index ";
        break;
    case ParseCode::kInvalidRange:
        m.out << "Invalid range for " << m.t1 << m.atLine << "\n";
        return false;
    case ParseCode::kCannotOpenFile:
        m.out << "Could not open file " << m.t1 << "\n";
        return false;
    default:
        return std::nullopt;
    }
    const bool domain = code >= ParseCode::kUnknownSetDomain && code <= ParseCode::kUnknownStringDomain;
    m.out << before << m.t1 << (domain ? " unknown" : " not found") << m.atLine << "\n";
    return false;
}

// The messages of a limit passed or a value out of range. Empty for other codes; otherwise
// whether the identifier line follows (it never does).
std::optional<bool> WriteLimit(const MessageParts& m, ParseCode code) {
    std::ostream& out = m.out;
    switch (code) {
    case ParseCode::kExpansionTooLarge:
        // For these codes t1 holds the bound or value that was passed, already as text.
        out << "Expansion too large: forall loops and list comprehensions exceed " << m.t1;
        break;
    case ParseCode::kBracketsTooDeep:
        out << "Nested too deeply: more than " << m.t1 << " brackets inside one another";
        break;
    case ParseCode::kExpressionTooDeep:
        out << "Expression nested too deeply: more than " << m.t1 << " operators inside one another";
        break;
    case ParseCode::kNumberOutOfRange:
        out << "Number " << m.t1 << " out of range: " << m.t2;
        break;
    // This message ends with its own explanation after the line, so it returns here instead of
    // taking the shared ending below.
    case ParseCode::kCallsItself:
        out << m.t1 << " calls itself" << m.atLine
            << ": a function or constraint may not call itself, directly or through others\n";
        return false;
    case ParseCode::kNestingTooDeep:
        out << "Nested too deeply: more than " << m.t1
            << " levels of calls, statements and operators inside one another";
        break;
    case ParseCode::kIntegerOverflow:
        out << "Integer overflow: the value of " << m.t1 << " is beyond the 64-bit integers";
        break;
    case ParseCode::kBeyond32Bits:
        out << "The value of " << m.t1 << ", " << m.t2 << ", is beyond the 32-bit integers";
        break;
    case ParseCode::kTextTooLong:
        out << "Problem text too long: more than " << m.t1 << " bytes";
        break;
    default:
        return std::nullopt;
    }
    // Shared ending for every case above that breaks: the line (when asked for) and the newline.
    out << m.atLine << "\n";
    return false;
}

// The messages of their own shape; any other code writes nothing but the identifier line.
bool WriteOther(const MessageParts& m, ParseCode code) {
    std::ostream& out = m.out;
    switch (code) {
    case ParseCode::kOk:
        out << "Parsed CSP file successfully\n";
        return true;
    case ParseCode::kCannotOpen:
        out << "Can't open CSP File\n";
        return true;
    case ParseCode::kNameUsed:
        if (!m.t1.empty())
            out << "Identifier " << m.t1 << " already used" << (m.note.empty() ? "" : " (" + m.note + ")")
                << "\n";
        else
            out << " identifier already used\n";
        return true;
    case ParseCode::kWrongArgCount:
        // The line is written only when `withLine` asks for it, taken from m.line rather than from
        // atLine.
        out << "Wrong number of parameters to user defined constraint"
            << (m.withLine ? " (line" + std::to_string(m.line) + ")" : "") << "\n";
        return true;
    case ParseCode::kExpectedLinearCon:
        out << "Linear constraint expected: only <=, >=, = allowed, and if constraint"
            << " contains one real variable, all variables must be real" << m.atLine << "\n";
        return true;
    case ParseCode::kRangeInIf:
        out << "No range declarations allowed in If statements" << m.atLine << "\n";
        return false;
    case ParseCode::kNoForallRanges:
        out << "No ranges in Forall construct\n";
        return false;
    case ParseCode::kNameNotFound:
        out << "Identifier " << m.t1 << " not found\n";
        return true;
    case ParseCode::kNotAnArray:
        out << "Attempt to access element in expression which is not an array\n";
        return false;
    case ParseCode::kNoIndices:
        out << "No indices found\n";
        return false;
    case ParseCode::kIndexOutOfRange:
        out << "Index " << m.t1 << " is out of range for array " << m.t2 << "\n";
        return true;
    case ParseCode::kDivideByZero:
        out << "Cannot divide by zero\n";
        return true;
    // The line number is written here even when `withLine` is false.
    case ParseCode::kBug:
        out << "Bug in file " << m.t1 << " (at line " << m.line << ")\n";
        return true;
    // A code with no message of its own writes nothing here. Returning true still lets the
    // identifier line follow when t1 is set.
    default:
        return true;
    }
}

// Message of a code; returns false when the code writes no identifier line after it. Without
// `withLine` the line is left out of the message (it is written before it).
bool WriteMessage(const MessageParts& m, ParseCode code) {
    // The writers' order decides which text a code gets; each later writer is reached only when
    // the earlier ones return nothing.
    if (const char* text = FixedText(code)) {
        m.out << text << m.atLine << "\n";
        return true;
    }
    if (const std::optional<bool> named = WriteUnknownName(m, code)) return *named;
    if (const std::optional<bool> limit = WriteLimit(m, code)) return *limit;
    return WriteOther(m, code);
}

} // namespace

std::ostream& ParserErr::Print(std::ostream& out) const {
    return out << Message();
}

std::string ParserErr::Message(bool withLine) const {
    std::ostringstream out;
    // The operator prefix comes before every code's message, including the fixed ones.
    if (m_operator >= 0) {
        out << "In ";
        PrintToken(out, m_operator);
        out << " : ";
    }
    const MessageParts parts{out,
                             m_line,
                             withLine,
                             m_text1,
                             m_text2,
                             m_note,
                             withLine ? " (line " + std::to_string(m_line) + ")" : std::string()};
    // `suffix` says whether the "Bad identifier possibly" line may be added after the message.
    const bool suffix = WriteMessage(parts, static_cast<ParseCode>(GetCode()));
    std::string text = out.str();
    if (!m_detail.empty()) {
        // After the first line's message: "Syntax error (line 9): unexpected ';'".
        const std::size_t end = text.find('\n');
        // With no newline in the text, the detail is appended at its end instead.
        text.insert(end == std::string::npos ? text.size() : end, ": " + m_detail);
    }
    // For example, t1 "x" and t2 "y" add "Bad identifier possibly x or y" as a last line. An empty
    // t1 adds nothing, whatever t2 holds.
    if (suffix && !m_text1.empty()) {
        text += "Bad identifier possibly " + m_text1;
        if (!m_text2.empty()) text += " or " + m_text2;
        text += "\n";
    }
    return text;
}

std::string ParserErr::PositionedMessage(const std::string& file) const {
    std::string line = file + ":";
    if (m_line > 0) {
        line += std::to_string(m_line) + ":";
        if (m_column > 0) line += std::to_string(m_column) + ":";
    }
    line += " ";
    // The line is said once, before the message.
    const std::string message = Message(m_line <= 0);
    std::size_t start = 0;
    bool first = true;
    // Splits the message at each newline and joins the parts with "; ", so the result is a single
    // line.
    while (start < message.size()) {
        std::size_t end = message.find('\n', start);
        if (end == std::string::npos) end = message.size();
        std::string part = message.substr(start, end - start);
        // Trailing carriage returns and blanks are trimmed, and parts left empty are skipped. This
        // keeps a final newline or a blank line from adding a stray "; ".
        while (!part.empty() && (part.back() == '\r' || part.back() == ' '))
            part.pop_back();
        if (!part.empty()) {
            line += (first ? "" : "; ") + part;
            first = false;
        }
        start = end + 1;
    }
    return line;
}

// Writes the same text as Message() with its default argument, through Print.
std::ostream& operator<<(std::ostream& out, const ParserErr& err) {
    return err.Print(out);
}

// Writes the token's name from TokenName; Message uses it for the "In <token> : " prefix.
std::ostream& PrintToken(std::ostream& out, int token) {
    return out << TokenName(token);
}

} // namespace TavLanguage
