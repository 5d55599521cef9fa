#pragma once
// All state of one parse: the scanner's line, the raw problem being filled, the side information,
// the symbol table, the collected statements and the first error. One object per parse, so
// parses on different threads never share anything.

#include "language/CaseMarks.hpp"
#include "language/ParserErr.hpp"
#include "language/ParserInfo.hpp"
#include "language/raw/PrepaidReferences.hpp"
#include "language/raw/RawCSP.hpp"
#include "language/raw/RawNodePool.hpp"
#include "language/tree/GenLinearSum.hpp"
#include "language/tree/GenProblem.hpp"
#include "language/tree/GenSymbolTable.hpp"
#include "platform/Cancelled.hpp"

#include <atomic>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace TavLanguage {

class ConstraintSink;

class ParseContext {
public:
    ParseContext(RawCSP& problem, ParserInfo& info) : m_problem(problem), m_info(info) {}
    ~ParseContext();
    ParseContext(const ParseContext&) = delete;
    ParseContext& operator=(const ParseContext&) = delete;

    RawCSP& Problem() { return m_problem; }
    ParserInfo& Info() { return m_info; }
    GenSymbolTable& Symbols() { return m_symbols; }
    GenProblem& Tree() { return m_tree; }
    // Where the nodes of linear sums are made, block by block rather than one by one (a long
    // programme makes two a term); they outlive the parse like every other node.
    RawNodePool& NodePool() { return m_nodePool.Get(); }
    // The node of a small integer constant of a linear sum, made once for the whole parse (a
    // programme's coefficients repeat from row to row) and held by the context; null for a
    // value outside [-kSharedIntegers, kSharedIntegers].
    static constexpr int kSharedIntegers = 1024;
    RawExpr* SharedInteger(int value);
    // A new reference to a node held meanwhile by the context or its symbols (a variable, a
    // shared integer), taken from a batch rather than one count at a time.
    RPtr<RawExpr> PrepaidReference(RawExpr* node) { return m_prepaid.Take(node); }
    // Room for the terms of the statement being read in one piece, kept from one statement to
    // the next so that it grows once rather than for every statement.
    std::vector<GenLinearSum::Term>& LinearTerms() { return m_linearTerms; }

    // The scanner's current line (starts at 1).
    int& Line() { return m_line; }
    const int* LinePointer() const { return &m_line; }

    // True once the problem has real variables: constraints must then be linear.
    bool IsRealProblem() const { return !m_problem.GetRealVariables().empty(); }

    // True when a top-level name (domain, variable, data, definition) is taken. Names other
    // than domains are taken by their binding in the symbol table.
    bool IsNameUsed(const std::string& name) const {
        return m_symbols.Contains(name) || m_domainNames.count(name) != 0;
    }
    // Takes a domain name; false when the name is already used.
    [[nodiscard]] bool DeclareDomain(const std::string& name) {
        return !IsNameUsed(name) && m_domainNames.insert(name).second;
    }

    // The line of the text as written (letters in their case), for messages; empty when it is
    // not known. The text is read lower-cased, so this is where the spelling of a name is found.
    void SetOriginalLines(std::function<std::string(int line)> lineOf) { m_originalLine = std::move(lineOf); }
    // Line `line` (from 1, up to the scanner's) as it was written, from the text being parsed
    // and the case marks (the letters are the only bytes the parse changes), for a text that
    // cannot be read twice (a pipe). The byte after the token being scanned reads as 0.
    std::string RestoredLine(int line);
    // Notes the line where a top-level name (data, domain, variable, definition) was declared.
    void NoteDeclared(const std::string& name, int line) { m_declaredAt.emplace(name, line); }
    // The text being scanned, lower-cased in place (from `begin` to `end`), and where its
    // upper-case letters were. The text must outlive the parse's messages.
    void SetText(const char* begin, const char* end) {
        m_text = begin;
        m_textEnd = end;
        m_foundLine = 0;
        m_foundStart = nullptr;
    }
    void SetCaseMarks(CaseMarks marks) { m_caseMarks = std::move(marks); }
    // `name` (lower case) as the text spells it at `line`, at or before the scanner's line: the
    // first whole word of that name there, outside comments and strings; `name` itself where
    // the text had no upper-case letter or the name is not found there. Reading the lines in
    // order costs their length once.
    std::string Spelled(const std::string& name, int line);
    // The same, the word that starts at `column` (from 1) of that line when it is `name`.
    std::string SpelledAt(const std::string& name, int line, int column);
    // A top-level name (or an element "x[1]" of one) as its declaration spells it; a name no
    // declaration has, as the text spells it at `line` and `column` (an unknown name as the user
    // wrote it); `name` when neither says.
    std::string Shown(const std::string& name, int line = 0, int column = 0);
    // Error 3 for `name`, declared again at `where`'s line: at the column of the name there and,
    // when the earlier declaration spelled it otherwise (names ignore case), where that was and
    // how it was spelled.
    ParserErr NameUsed(const GenObj& where, const std::string& name) const;

    // The parse's stop request (null: none). CheckStop throws Platform::Cancelled once it is
    // set; the scanner calls it at every line, the tree at every statement and combination.
    void SetStopRequest(const std::atomic<bool>* stop) { m_stop = stop; }
    void CheckStop() const {
        if (m_stop != nullptr && m_stop->load(std::memory_order_relaxed)) throw Platform::Cancelled();
    }

    // Identifiers of the statement being read, for the side information.
    void NoteIdentifier(std::string text) {
        if (m_notingIdentifiers) m_pendingIdentifiers.push_back(std::move(text));
    }
    // The same for several at once, in order (a statement read in one piece).
    void NoteIdentifiers(std::vector<std::string> texts) {
        if (!m_notingIdentifiers) return;
        if (m_pendingIdentifiers.empty()) {
            m_pendingIdentifiers.swap(texts);
            return;
        }
        for (auto& text : texts)
            m_pendingIdentifiers.push_back(std::move(text));
    }
    // From here on identifiers are not noted (the optimisation target is no statement).
    void StopNotingIdentifiers() {
        m_pendingIdentifiers.clear();
        m_notingIdentifiers = false;
    }
    bool NotingIdentifiers() const { return m_notingIdentifiers; }
    // Hands the noted identifiers to the side information as one list named after the token.
    void FlushIdentifiers(int token);
    void DropIdentifiers() { m_pendingIdentifiers.clear(); }

    // Nesting bound of the text: brackets of every kind, ( [ {, open at once inside a section
    // (a call f(...) opens one, Sum([...]) two, a statement block one more; the braces of the
    // problem and of its section are not counted). Deeper nesting is refused where it opens
    // (code 68), before anything is built of it.
    static constexpr int kMaxNesting = 2000;
    static constexpr int kFrameBraces = 2;
    // Bound of checking and generation, which also go through the bodies of the functions and
    // constraints called, through operators written without brackets, and through the blocks of
    // nested statements: deeper is refused (code 75) instead of overflowing the stack. Within
    // kMaxNesting brackets and the operator bound, only calls going through one another's
    // bodies come near it.
    static constexpr int kMaxCheckDepth = 2 * kMaxNesting;
    // Depth bound of a generated expression (ChainBalance keeps long chains of one operator
    // shallow): every walk over the raw model on every solver's road recurses through its
    // depth, so a deeper expression is refused where it is made (code 69).
    static constexpr int kMaxExpressionDepth = 500;
    int& Nesting() { return m_nesting; }
    // A bracket opens or closes (the scanner's calls).
    void OpenNesting() {
        if (++m_open > kMaxNesting + kFrameBraces) throw TooDeep();
    }
    void CloseNesting() {
        if (m_open > 0) --m_open;
    }
    // The user functions and constraints whose bodies are being checked, innermost last.
    std::vector<const void*>& Expanding() { return m_expanding; }

    // Bounds of the expansion of forall loops and list comprehensions in one parse: at most
    // kMaxGenerated index combinations whose conditions hold (each one generates a body or an
    // element, some hundreds of bytes) and at most kMaxWalked combinations walked, rejected
    // ones included. Past either the parse fails with code 67 ("Expansion too large") instead
    // of growing the problem without bound. Declared variables count towards kMaxGenerated
    // too (a declaration past it fails with code 62, "Invalid range for" its name).
    static constexpr long long kMaxGenerated = 1'000'000;
    static constexpr long long kMaxWalked = 20'000'000;
    // Lower bounds for one parse (tests use them to reach the refusal quickly).
    void SetExpansionBounds(long long walked, long long generated) {
        m_maxWalked = walked;
        m_maxGenerated = generated;
    }
    // Count `count` combinations walked (a range that lists its values in whole counts each
    // element it copies), and one that generates; each throws ParserErr 67 at `where`'s line
    // past its bound.
    void CountWalked(const GenObj& where, long long count = 1);
    void CountGenerated(const GenObj& where);
    // Declared variables (each element of an array one) count towards the same bound as
    // generated bodies and elements: takes `count` of it, or false (taking nothing) when that
    // would pass the bound.
    [[nodiscard]] bool TakeDeclared(long long count);
    // What is left of that bound.
    long long GeneratedLeft() const { return m_maxGenerated - m_generated; }

    // Where constraints met inside expressions (function bodies) go; the problem when null.
    ConstraintSink* SideSink() const { return m_sideSink; }
    ConstraintSink* SetSideSink(ConstraintSink* sink) {
        ConstraintSink* previous = m_sideSink;
        m_sideSink = sink;
        return previous;
    }

    // Whether the expression being generated stands in a constraint, a soft constraint or the
    // target, where an undefined value (a zero divisor, a position outside its list) makes the
    // smallest comparison that holds it false, as it does for every solver; elsewhere (a name's
    // definition, a bound, a weight, a condition of a loop) a value is needed, and a constant
    // without one is an error.
    bool FollowsUndefinedRule() const { return m_undefinedRule; }
    // Sets FollowsUndefinedRule for its lifetime.
    class UndefinedRule {
    public:
        UndefinedRule(ParseContext& ctx, bool follows) : m_ctx(ctx), m_previous(ctx.m_undefinedRule) {
            ctx.m_undefinedRule = follows;
        }
        ~UndefinedRule() { m_ctx.m_undefinedRule = m_previous; }
        UndefinedRule(const UndefinedRule&) = delete;
        UndefinedRule& operator=(const UndefinedRule&) = delete;

    private:
        ParseContext& m_ctx;
        bool m_previous;
    };

    // The text of the last scanner error ("Syntax error on line 3 for [$]").
    std::string& ScannerMessage() { return m_scannerMessage; }

    // Where the scanner is in the text: the start of the current line and of the token read
    // last (null: at the end of the text, where no column is given).
    void StartLine(const char* start) { m_lineStart = start; }
    // Also checks the stop request every kTokensPerStopCheck tokens: one line can hold a list
    // of millions of elements.
    static constexpr unsigned kTokensPerStopCheck = 4096;
    void NoteToken(const char* start, std::size_t length) {
        m_tokenStart = start;
        m_tokenLength = length;
        m_tokenColumn =
            start != nullptr && m_lineStart != nullptr ? static_cast<int>(start - m_lineStart) + 1 : 0;
        if (++m_tokensSinceCheck == kTokensPerStopCheck) {
            m_tokensSinceCheck = 0;
            CheckStop();
        }
    }
    // The column of the token read last (0 at the end of the text).
    int TokenColumn() const { return m_tokenColumn; }
    // Where the current line starts in the text (null before the text is set).
    const char* LineStartPointer() const { return m_lineStart; }

    // Where the statements and the target of a linear programme may be read in one piece
    // (LinearStatements): the scanner tells the keywords and brackets around them as it returns
    // them, and these say whether what follows is such a place. A statement directly inside the
    // constraints block of a problem with real variables, and the target's expression.
    void NoteConstraintsKeyword() { m_linearAhead = LinearAhead::ConstraintsBrace; }
    void NoteTargetKeyword() { m_linearAhead = LinearAhead::TargetBracket; }
    // '{': true when a statement of the constraints block may follow.
    bool OpenBrace() {
        ++m_braces;
        if (m_linearAhead == LinearAhead::ConstraintsBrace) m_statementBraces = m_braces;
        m_linearAhead = LinearAhead::Nothing;
        return StatementMayFollow();
    }
    void CloseBrace() {
        if (m_braces == m_statementBraces) m_statementBraces = -1;
        --m_braces;
        m_linearAhead = LinearAhead::Nothing;
    }
    // ';': true when a statement of the constraints block may follow.
    bool StatementEnds() {
        m_linearAhead = LinearAhead::Nothing;
        return StatementMayFollow();
    }
    // '(': true when the target's expression follows.
    bool OpenBracket() {
        const bool target =
            m_linearAhead == LinearAhead::TargetBracket && m_readsLinearAtOnce && IsRealProblem();
        m_linearAhead = LinearAhead::Nothing;
        return target;
    }
    // Off: every statement is read token by token (for comparisons; on by default).
    void SetReadsLinearAtOnce(bool on) { m_readsLinearAtOnce = on; }
    // Notes that the token read last goes to the parser (blanks and comments do not).
    void NoteReturned() {
        m_previousTokenLine = m_returnedTokenLine;
        m_returnedTokenLine = m_line;
    }
    // The line of the token the parser took before the one read last (0: none).
    int PreviousTokenLine() const { return m_previousTokenLine; }
    // A name longer than the scanner's piece: its first piece, each further piece (read in the
    // text after the previous one; the stop request is checked at each), and its end, which
    // makes the whole name the token read last and gives its column.
    void StartLongName(const char* start, std::size_t length) {
        m_longNameStart = start;
        m_longName.assign(start, length);
    }
    void ContinueLongName(std::size_t length) {
        m_longName.append(m_longNameStart + m_longName.size(), length);
        CheckStop();
    }
    int EndLongName() {
        NoteToken(m_longNameStart, m_longName.size());
        NoteReturned();
        return m_tokenColumn;
    }
    std::string TakeLongName() { return std::move(m_longName); }
    // The token read last as the message quotes it: in quotes, as written (letters in their
    // case), a long one cut short, bytes that are not text escaped; "end of the text" at the end.
    std::string TokenText() const;
    // CheckStop at every kTokensPerStopCheck-th step of a walk over a list's elements.
    void CheckStopAt(std::size_t step) const {
        if (step % kTokensPerStopCheck == 0) CheckStop();
    }
    // A syntax error at the current line and at the column of the token read last; `detail`
    // says what was met or expected there.
    ParserErr SyntaxError(std::string detail = {}) const {
        ParserErr err(ParseCode::kSyntax);
        err.SetColumn(m_tokenColumn);
        if (!detail.empty()) err.SetDetail(std::move(detail));
        return err;
    }
    // The number read last is outside what `range` says (code 70, at its column).
    static constexpr const char* kIntegerRange = "integers are -2147483648 to 2147483647";
    ParserErr OutOfRange(const std::string& range) const;
    // More than kMaxNesting brackets open, at the one read last (code 68).
    ParserErr TooDeep() const;

private:
    RawCSP& m_problem;
    ParserInfo& m_info;
    GenSymbolTable m_symbols;
    GenProblem m_tree;
    RawNodePoolHolder m_nodePool;
    std::vector<RPtr<RawExpr>> m_sharedIntegers;
    PrepaidReferences m_prepaid;
    std::vector<GenLinearSum::Term> m_linearTerms;
    int m_line = 1;
    int m_nesting = 0;
    long long m_walked = 0;
    long long m_generated = 0;
    long long m_maxWalked = kMaxWalked;
    long long m_maxGenerated = kMaxGenerated;
    std::unordered_set<std::string> m_domainNames;
    std::vector<std::string> m_pendingIdentifiers;
    bool m_notingIdentifiers = true;
    ConstraintSink* m_sideSink = nullptr;
    bool m_undefinedRule = false;
    std::string m_scannerMessage;
    const char* m_lineStart = nullptr;
    const char* m_tokenStart = nullptr;
    std::size_t m_tokenLength = 0;
    int m_tokenColumn = 0;
    int m_open = 0;
    std::vector<const void*> m_expanding;
    int m_returnedTokenLine = 0;
    const char* m_longNameStart = nullptr;
    std::string m_longName;
    int m_previousTokenLine = 0;
    unsigned m_tokensSinceCheck = 0;
    const std::atomic<bool>* m_stop = nullptr;
    bool StatementMayFollow() const {
        return m_braces == m_statementBraces && m_readsLinearAtOnce && IsRealProblem();
    }
    enum class LinearAhead : unsigned char { Nothing, ConstraintsBrace, TargetBracket };
    LinearAhead m_linearAhead = LinearAhead::Nothing;
    int m_braces = 0;
    int m_statementBraces = -1;
    bool m_readsLinearAtOnce = true;
    std::function<std::string(int)> m_originalLine;
    std::unordered_map<std::string, int> m_declaredAt;
    // Where line `line` starts (null when not in the text), found from the nearer of the
    // scanner's line and the line found last.
    const char* LineStart(int line);
    const char* m_text = nullptr;
    const char* m_textEnd = nullptr;
    CaseMarks m_caseMarks;
    int m_foundLine = 0;
    const char* m_foundStart = nullptr;
};

} // namespace TavLanguage
