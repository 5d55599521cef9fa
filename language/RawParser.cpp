#include "language/RawParser.hpp"

#include "Parser.hpp"
#include "Scanner.hpp"
#include "language/ParseContext.hpp"
#include "language/ParseLine.hpp"
#include "language/ProblemTextReader.hpp"
#include "platform/Cancelled.hpp"
#include "platform/LargePages.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string_view>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace TavLanguage {

namespace {

char Lowered(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Lower-cases ASCII letters in place, in a loop the compiler runs many bytes at a time (a
// 16 MB problem text: a few milliseconds instead of 80).
void LowerInPlace(char* text, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
        text[i] = Lowered(text[i]);
}

// Lower-cases ASCII letters in place. Every other byte stays, 0xFF too: dropping one would
// read "1\xFF0" as 10 without a word; outside comments and strings it is an unexpected byte.
void MakeCaseInsensitive(std::string& text) {
    LowerInPlace(text.data(), text.size());
}

// Names in messages past this many bytes are cut to their first kShownNameBytes.
constexpr std::size_t kLongName = 200;
constexpr std::size_t kShownNameBytes = 40;

std::string ShortName(const std::string& name) {
    if (name.size() <= kLongName) return name;
    return name.substr(0, kShownNameBytes) + "... (" + std::to_string(name.size()) + " characters)";
}

bool HasByteOrderMark(const std::string& text) {
    return text.compare(0, 3, "\xEF\xBB\xBF") == 0;
}

// The same for a text to parse: also notes where its upper-case letters were, so that names
// are shown as they are declared.
CaseMarks MakeParseable(std::string& text) {
    return CaseMarks::Lower(text);
}

// Line `number` (from 1) of `text`, without a byte-order mark, so that its columns are those the
// parse sees.
std::string LineOf(std::istream& text, int number) {
    std::string line;
    for (int i = 1; i <= number; ++i)
        if (!std::getline(text, line)) return {};
    if (number == 1 && HasByteOrderMark(line)) line.erase(0, 3);
    return line;
}

} // namespace

std::string CreateCaseInsensitiveCopy(const std::string& text) {
    std::string copy;
    copy.reserve(text.size() + 2); // room for the scanner's end marks
    copy = text;
    MakeCaseInsensitive(copy);
    return copy;
}

namespace {

// Owns a reentrant scanner reading the text in place: the text gets the scanner's two end marks
// appended and must outlive the scanner (a large problem is not copied once more).
class Scanner {
public:
    Scanner(ParseContext& ctx, std::string& text) {
        if (text.size() > static_cast<std::size_t>(INT_MAX) - 2) throw ParserErr(ParseCode::kCannotOpen);
        text.push_back('\0');
        text.push_back('\0');
        // The byte-order mark editors write at the start of a UTF-8 text is no part of it.
        const std::size_t start = HasByteOrderMark(text) ? 3 : 0;
        if (yylex_init_extra(&ctx, &m_scanner) != 0) throw ParserErr(ParseCode::kCannotOpen);
        m_buffer = yy_scan_buffer(text.data() + start, text.size() - start, m_scanner);
        if (m_buffer == nullptr) {
            yylex_destroy(m_scanner);
            throw ParserErr(ParseCode::kCannotOpen);
        }
        ctx.StartLine(text.data() + start);
        ctx.SetText(text.data(), text.data() + text.size() - 2);
    }
    ~Scanner() {
        yy_delete_buffer(m_buffer, m_scanner);
        yylex_destroy(m_scanner);
    }
    Scanner(const Scanner&) = delete;
    Scanner& operator=(const Scanner&) = delete;
    yyscan_t Get() const { return m_scanner; }

private:
    yyscan_t m_scanner = nullptr;
    YY_BUFFER_STATE m_buffer = nullptr;
};

} // namespace

bool RawParser::ParseText(const std::string& text, RawCSP* problem) {
    if (Refused(text)) return false;
    std::string lowered;
    lowered.reserve(text.size() + 2); // room for the scanner's end marks
    lowered = text;
    CaseMarks marks = MakeParseable(lowered);
    return ParseLowered(
        lowered, problem,
        [&text](int line) {
            std::istringstream in(text);
            return LineOf(in, line);
        },
        std::move(marks));
}

bool RawParser::ParseOwnText(std::string text, RawCSP* problem, std::function<std::string()> original) {
    if (Refused(text)) return false;
    text.reserve(text.size() + 2); // the scanner's end marks, without moving the text later
    CaseMarks marks = MakeParseable(text);
    return ParseLowered(
        text, problem,
        [original = std::move(original)](int line) {
            std::istringstream in(original());
            return LineOf(in, line);
        },
        std::move(marks));
}

bool RawParser::Refused(const std::string& text) {
    // A text given whole (a document's, one from the automation) has the limits of one read
    // from a file; it is looked at before it is copied.
    ParserErr refused = ProblemTextReader::Check(text);
    if (refused.IsOk()) return false;
    m_info.Clear();
    m_err = refused;
    return true;
}

bool RawParser::ParseLowered(std::string& lowered, RawCSP* problem,
                             std::function<std::string(int line)> originalLine, CaseMarks marks) {
    std::unique_ptr<RawCSP> own;
    if (problem == nullptr) {
        own = std::make_unique<RawCSP>();
        problem = own.get();
    }
    m_info.Clear();
    m_err = ParserErr();
    // Variables of a fresh problem are numbered from 0 whatever this thread built before.
    if (problem->GetVariables().empty() && problem->GetRealVariables().empty()) RawVar::ResetIdCounter();
    ParseContext ctx(*problem, m_info);
    if (m_maxWalked >= 0) ctx.SetExpansionBounds(m_maxWalked, m_maxGenerated);
    ctx.SetStopRequest(m_stop);
    ctx.SetReadsLinearAtOnce(m_readsLinearAtOnce);
    if (!m_notesIdentifiers) ctx.StopNotingIdentifiers();
    if (originalLine)
        ctx.SetOriginalLines(std::move(originalLine));
    else
        ctx.SetOriginalLines([&ctx](int line) { return ctx.RestoredLine(line); });
    ctx.SetCaseMarks(std::move(marks));
    ParseLineScope lineScope(ctx.LinePointer());
    // What is added to the problem after the parse (by a solver) has no line in its text.
    struct NoLineAfter {
        RawCSP& problem;
        ~NoLineAfter() { problem.SetSourceLine(0); }
    } noLineAfter{*problem};
    try {
        Scanner scanner(ctx, lowered);
        detail::CspParser parser(scanner.Get(), ctx);
        // A parse that fails without naming its error is still a failure: code 2 at the current line.
        if (parser.parse() != 0) throw ParserErr(ParseCode::kSyntax);
    } catch (const ParserErr& err) {
        if (m_err.IsOk()) m_err = err;
        if (m_err.IsOk()) m_err = ParserErr(ParseCode::kSyntax);
        // Declared names as their declarations spell them, unknown ones as the error's place
        // writes them; a name declared twice is told as the second declaration wrote it.
        // A name of megabytes is shown by its start and length, as a long token is: the message
        // stays one readable line, also in a box or a D-Bus reply.
        m_err.ShowNames([&ctx, line = m_err.GetLine(), column = m_err.GetColumn(),
                         twice = m_err.Is(ParseCode::kNameUsed)](const std::string& name) {
            return ShortName(twice ? ctx.SpelledAt(name, line, column) : ctx.Shown(name, line, column));
        });
        return false;
    }
    return true;
}

namespace {
// Code 1 with the system's reason ("No such file or directory", "Is a directory", ...).
ParserErr CannotOpen(int error) {
    ParserErr err(ParseCode::kCannotOpen);
    err.SetDetail(std::error_code(error, std::generic_category()).message());
    return err;
}
} // namespace

bool RawParser::Parse(RawCSP* problem) {
    std::error_code ec;
    if (std::filesystem::is_directory(m_fileName, ec)) {
        m_err = CannotOpen(EISDIR);
        return false;
    }
    const int fd = ProblemTextReader::Open(m_fileName);
    if (fd < 0) {
        m_err = CannotOpen(errno != 0 ? errno : EIO);
        return false;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // Read straight into the text, held once at a regular file's size, hearing the stop request
    // (a file of many megabytes, a named pipe whose writer has not come); an endless input ends
    // at its first NUL byte or at the most a text may have.
    std::string text;
    if (ParserErr unread = ProblemTextReader::Read(fd, text, m_stop); !unread.IsOk()) {
        m_err = unread;
        return false;
    }
    CaseMarks marks = MakeParseable(text);
    // A message's line is read again from a regular file (the text in hand has the scanner's
    // marks in it); a pipe would give nothing the second time and a named pipe would wait for a
    // writer for ever, so theirs comes from the text read.
    std::error_code notRegular;
    if (!std::filesystem::is_regular_file(m_fileName, notRegular))
        return ParseLowered(text, problem, nullptr, std::move(marks));
    return ParseLowered(
        text, problem,
        [this](int line) {
            std::ifstream again(m_fileName, std::ios::binary);
            return LineOf(again, line);
        },
        std::move(marks));
}

ParserErr ParseCSPFile(const std::string& fileName, ParserInfo* info, RawCSP* problem,
                       const std::atomic<bool>* stop) {
    RawParser parser(fileName);
    parser.SetStopRequest(stop);
    parser.SetNotesIdentifiers(info != nullptr);
    (void)parser.Parse(problem); // its error, or code 0, is returned below
    if (info != nullptr) *info = parser.GetInfo();
    return parser.GetError();
}

ParserErr ParseCSPText(const std::string& text, ParserInfo* info, RawCSP* problem) {
    RawParser parser;
    parser.SetNotesIdentifiers(info != nullptr);
    (void)parser.ParseText(text, problem); // its error, or code 0, is returned below
    if (info != nullptr) *info = parser.GetInfo();
    return parser.GetError();
}

ParserErr ParseCSPSource(const std::string& fileOrDash, RawCSP* problem, const std::atomic<bool>* stop) {
    if (fileOrDash != "-") {
        // A large text makes a model of many small nodes: they fill large pages.
        Platform::ReserveLargePagedHeapToRead(fileOrDash);
        return ParseCSPFile(fileOrDash, nullptr, problem, stop);
    }
    std::string text;
    if (ParserErr unread = ProblemTextReader::Read(STDIN_FILENO, text, stop); !unread.IsOk()) return unread;
    RawParser parser;
    parser.SetStopRequest(stop);
    parser.SetNotesIdentifiers(false); // no caller reads them
    (void)parser.ParseText(text, problem); // its error, or code 0, is returned below
    return parser.GetError();
}

std::vector<std::pair<std::string, std::string>> ScanText(const std::string& text) {
    RawCSP problem;
    ParserInfo info;
    ParseContext ctx(problem, info);
    ParseLineScope lineScope(ctx.LinePointer());
    std::string lowered = CreateCaseInsensitiveCopy(text);
    Scanner scanner(ctx, lowered);
    std::vector<std::pair<std::string, std::string>> tokens;
    using Kind = detail::CspParser::symbol_kind;
    while (true) {
        detail::CspParser::symbol_type token = detail::CspLex(scanner.Get());
        const auto kind = token.kind();
        if (kind == Kind::S_YYEOF) break;
        std::string value;
        if (kind == Kind::S_IDENT || kind == Kind::S_STR_VAL)
            value = token.value.as<std::string>();
        else if (kind == Kind::S_INT_VAL)
            value = std::to_string(token.value.as<int>());
        else if (kind == Kind::S_INT_MIN_DIGITS)
            value = "2147483648";
        else if (kind == Kind::S_REAL_VAL)
            value = std::to_string(token.value.as<double>());
        tokens.emplace_back(detail::CspParser::symbol_name(kind), value);
    }
    return tokens;
}

} // namespace TavLanguage
