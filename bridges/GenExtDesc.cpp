/*
 * Turns a raw problem into the external program's problem description text: a domain section, a
 * variable section, a constraint section, an optional objective section and a closing "<END>", in
 * that fixed order. Write builds the whole text in a string stream, so a refusal (Unexpressible)
 * or a stop (Platform::Cancelled) leaves no partial output. Constraints, expressions and set
 * expressions go through three static kind tables whose handlers call back into the writer, and
 * each nested level raises a depth that CheckDepth bounds. Every record starts with a running
 * counter shared by constraints and objective. As the text grows, m_places pairs byte offsets with
 * source lines in ascending offset order, and SourceLineAt uses them to map a line of the
 * description back to the problem's source line.
 */
#include "bridges/GenExtDesc.hpp"

#include "bridges/AllDifferentForm.hpp"
#include "bridges/LongSum.hpp"
#include "bridges/NotMemberForm.hpp"
#include "bridges/RawKindVisitor.hpp"
#include "language/raw/RawRange.hpp"
#include "platform/Cancelled.hpp"
#include "platform/StopPoll.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <sstream>
#include <utility>

using namespace TavLanguage;

namespace TavBridges {

namespace {

// The domain name every Boolean variable is written with; the domain section writes no record
// under this name.
constexpr const char* kBoolDomain = "__BoolDomain";

using Unexpressible = GenExtDesc::Unexpressible;

// Marked noreturn, so callers can use it in switch defaults and before a return without a value;
// the message ends with the node's own text.
[[noreturn]] void Refuse(const std::string& what, const RawExpr& node) {
    throw Unexpressible("The problem description cannot state " + what + ": " + node.ToString());
}

// True only when there are exactly two arguments and both are set-valued; Equal and NotEqual use
// it to choose set equality (two subset records) over a plain "=" or "<>".
bool BothSets(const RPtr<RawExpr>& con) {
    return con->GetArgCount() == 2 && RawArg(con, 0)->IsSetValued() && RawArg(con, 1)->IsSetValued();
}

// Number of "<>" records of an all-different over m terms; refused beyond what a count holds.
int PairCount(int m, const RawExpr& node) {
    // Computed in 64 bits so the product cannot overflow: m = 65536 gives 2147450880, which fits,
    // while m = 65537 gives 2147516416, which is above INT_MAX and refused. Fewer than two terms
    // give 0 pairs.
    const std::int64_t pairs = m < 2 ? 0 : static_cast<std::int64_t>(m) * (m - 1) / 2;
    if (pairs > INT_MAX) Refuse("an all-different over this many terms", node);
    return static_cast<int>(pairs);
}

// Each nested record, expression or set argument passes its depth plus one, so this check bounds
// how deep the recursion of the writers can go.
void CheckDepth(int depth, const RawExpr& node) {
    if (depth > GenExtDesc::kMaxDepth) Refuse("expressions nested this deeply", node);
}

} // namespace

// Writes at construction: the full text is built first and only then put on the stream, so a
// refusal during Write leaves the stream untouched.
GenExtDesc::GenExtDesc(RawCSP* problem, std::ostream* out, const std::atomic<bool>* stop)
    : m_problem(problem), m_stop(stop) {
    if (problem == nullptr || out == nullptr)
        throw Platform::InternalError("GenExtDesc: no problem or stream");
    *out << Write();
    out->flush();
}

// Writes nothing by itself; Describe uses it and calls Write explicitly.
GenExtDesc::GenExtDesc(RawCSP* problem, const std::atomic<bool>* stop) : m_problem(problem), m_stop(stop) {}

// The places are filled only by Write, so they are moved out after it and match exactly the
// returned text.
std::string GenExtDesc::Describe(RawCSP& problem, const std::atomic<bool>* stop, Places* places) {
    GenExtDesc writer(&problem, stop);
    std::string text = writer.Write();
    if (places != nullptr) *places = std::move(writer.m_places);
    return text;
}

// Writes in 1 MiB pieces and checks the stop flag before each one: a 2.5 MiB text takes three
// writes of 1, 1 and 0.5 MiB. If Cancelled is thrown part-way, the pieces already written stay on
// the stream.
void GenExtDesc::Deliver(const std::string& text, std::ostream& out, const std::atomic<bool>* stop) {
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    for (std::size_t at = 0; at < text.size(); at += kPiece) {
        if (stop != nullptr && stop->load(std::memory_order_relaxed)) throw Platform::Cancelled();
        out.write(text.data() + at, static_cast<std::streamsize>(std::min(kPiece, text.size() - at)));
    }
    out.flush();
}

// The description line is 1-based. The loop skips descriptionLine - 1 newlines to find the offset
// where that line starts, and gives 0 when the line is below 1 or the text has fewer lines.
int GenExtDesc::SourceLineAt(const std::string& text, const Places& places, int descriptionLine) {
    if (descriptionLine < 1) return 0;
    std::size_t offset = 0;
    for (int line = 1; line < descriptionLine; ++line) {
        offset = text.find('\n', offset);
        if (offset == std::string::npos) return 0;
        ++offset;
    }
    // Needs places sorted by offset. With places {(5,3),(40,7)}, a line starting at offset 10
    // finds (40,7) as the first later place and returns the line of (5,3), which is 3; offset 40
    // returns 7; offset 2 has no earlier place and returns 0.
    const auto after = std::upper_bound(places.begin(), places.end(), offset,
                                        [](std::size_t at, const auto& place) { return at < place.first; });
    return after == places.begin() ? 0 : std::prev(after)->second;
}

void GenExtDesc::NotePlace(std::size_t offset, int line) {
    // Consecutive items from one source line share a single place. Callers add places in ascending
    // offset order, which the upper_bound in SourceLineAt depends on.
    if (m_places.empty() || m_places.back().second != line) m_places.emplace_back(offset, line);
}

// Real variables are refused before anything is written, with the check run under the first real
// variable's line.
std::string GenExtDesc::Write() {
    if (!m_problem->GetRealVariables().empty()) {
        AtSourceLine(m_problem->RealVariableLine(0), [&] {
            throw Unexpressible("The problem description cannot state real variables: " +
                                m_problem->GetRealVariables().front()->GetName());
        });
    }
    // Everything goes to a buffer first, so that a problem refused half-way writes nothing; the
    // buffer's text is then moved out, not copied (tens of megabytes for a million variables).
    std::ostringstream text;
    // One counter numbers every record of the constraint and objective sections, so the
    // objective's record continues the constraints' numbering.
    int counter = 0;
    // The sections must keep this order: every NotePlace call takes an offset in the final text,
    // and the places must ascend.
    WriteDomainSection(text);
    WriteVariableSection(text);
    WriteConstraints(text, counter);
    WriteObjectiveSection(text, counter);
    text << "<END>\n";
    return std::move(text).str();
}

// Throws Cancelled whenever Platform::StopDue reports a stop as due for this item index.
void GenExtDesc::CheckStop(std::size_t item) const {
    if (Platform::StopDue(m_stop, item)) throw Platform::Cancelled();
}

// ---- lexical helpers ----

std::string GenExtDesc::CheckedName(std::string name) {
    // A name must stay one token, and not one the reader could take for a number.
    bool ok = !name.empty();
    // A name is refused if it has a control character, a space or DEL, which would split the
    // token. It is also refused if it is all digits with an optional leading sign. So "12", "-3"
    // and even "-" alone are refused, while "x1" and "1x" pass. An empty name is refused as well.
    bool numeric = true;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char ch = name[i];
        if (static_cast<unsigned char>(ch) <= ' ' || ch == '\x7f') ok = false;
        if (!(ch >= '0' && ch <= '9') && !(i == 0 && (ch == '-' || ch == '+'))) numeric = false;
    }
    if (numeric) ok = false;
    if (!ok) throw Unexpressible("The problem description cannot state the name \"" + name + "\"");
    return name;
}

// Each record begins with its number and its keyword, each on its own line. The check runs before
// the increment, so the counter never overflows.
void GenExtDesc::StartRecord(const char* keyword, std::ostream& out, int& counter) {
    if (counter == INT_MAX) throw Unexpressible("The problem description cannot number this many records");
    out << counter << '\n' << keyword << '\n';
    ++counter;
}

// Accepts an array, a set or a range, and keeps the elements' order. Every element must be a
// constant integer, or the whole list is refused.
std::vector<int> GenExtDesc::IntegerValues(const RPtr<RawExpr>& collection) {
    if (!collection->IsArray() && !collection->IsSet() && collection->GetType() != RawType::Range)
        Refuse("a list of integers given as", *collection);
    std::vector<int> values;
    const int size = collection->GetSize();
    values.reserve(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) {
        RPtr<RawExpr> element = collection->GetElement(i);
        if (!element->IsInt() || !element->IsVal()) Refuse("a list element that is not an integer", *element);
        values.push_back(element->GetInt());
    }
    return values;
}

// Writes the count on one line, then the values separated by spaces, with a trailing space: {3,5}
// becomes "2\n3 5 \n".
void GenExtDesc::WriteIntegerList(const std::vector<int>& values, std::ostream& out) {
    out << values.size() << '\n';
    for (int v : values)
        out << v << ' ';
    out << '\n';
}

// Refuses anything that is not an array, so callers can index the elements up to the returned
// size.
int GenExtDesc::ArraySize(const RPtr<RawExpr>& array) {
    if (!array->IsArray()) Refuse("a list given as", *array);
    return array->GetSize();
}

// ---- domains and variables ----

void GenExtDesc::WriteDomainSection(std::ostream& out) {
    // With no domains, not even the "<D>" header is written.
    const auto& domains = m_problem->GetDomains();
    if (domains.empty()) return;
    // The domains go to a separate buffer first, because the header's count leaves out Boolean,
    // real and string domains, and that count is known only after every domain has been tried.
    std::ostringstream forms;
    int written = 0;
    Places places;
    for (std::size_t i = 0; i < domains.size(); ++i) {
        const int line = m_problem->DomainLine(i);
        // A place is kept even for a skipped domain, at the same offset as the next domain's text;
        // SourceLineAt then takes the later of the two.
        places.emplace_back(static_cast<std::size_t>(forms.tellp()), line);
        if (AtSourceLine(line, [&] { return WriteDomain(domains[i], forms); })) ++written;
    }
    out << "<D>\n" << written << '\n';
    // The places were taken relative to the buffer, so they are shifted by where the buffer starts
    // in the final text.
    const auto base = static_cast<std::size_t>(out.tellp());
    for (const auto& [offset, line] : places)
        NotePlace(base + offset, line);
    out << forms.str();
}

// Returns whether a record was written. A range domain writes its low and high bounds; an array
// domain writes its value list. A set domain writes its name and count on one line, then its
// values.
bool GenExtDesc::WriteDomain(const RPtr<RawDom>& domain, std::ostream& out) {
    const RPtr<RawCol>& values = domain->GetValues();
    switch (domain->GetType()) {
    case RawType::IntDom:
        if (values->GetType() == RawType::Range) {
            const auto& range = static_cast<const RawRange&>(*values);
            out << "IntDom\n" << CheckedName(domain->GetName()) << "\nRangeDom\n";
            out << range.GetLow() << '\n' << range.GetHigh() << '\n';
        } else if (values->GetType() == RawType::Array) {
            std::vector<int> list = IntegerValues(values);
            out << "IntDom\n" << CheckedName(domain->GetName()) << "\nListDom\n";
            WriteIntegerList(list, out);
        } else {
            // Refuse never returns, so an integer domain of any other form never reaches the
            // return of true.
            Refuse("the integer domain", *domain);
        }
        return true;
    case RawType::SetDom: {
        std::vector<int> list = IntegerValues(values);
        out << "SetDom\n" << CheckedName(domain->GetName()) << ' ' << list.size() << '\n';
        for (int v : list)
            out << v << ' ';
        out << '\n';
        return true;
    }
    default:
        // Boolean, real and string domains have no form of their own; a variable that uses
        // one is refused where it is written, and an unused one changes nothing.
        return false;
    }
}

// This first pass checks set variables before any variable is written. It checks each one's
// element count against kMaxSetVariableElements and a running total against kMaxSetElements, kept
// in long long so the sum cannot overflow. Only set variables with a domain are counted.
void GenExtDesc::WriteVariableSection(std::ostream& out) {
    const auto& variables = m_problem->GetVariables();
    long long setElements = 0;
    for (std::size_t i = 0; i < variables.size(); ++i) {
        const RPtr<RawVar>& variable = variables[i];
        if (variable->GetType() == RawType::SetVar && variable->GetDomain()) {
            AtSourceLine(m_problem->VariableLine(i), [&] {
                const long long elements = variable->GetDomain()->GetValues()->GetSize();
                if (elements > kMaxSetVariableElements)
                    Refuse("a set variable with this many possible elements", *variable);
                setElements += elements;
                if (setElements > kMaxSetElements)
                    Refuse("set variables with this many possible elements in all", *variable);
            });
        }
    }
    // The header and count are written even when there are no variables.
    out << "<Z>\n" << variables.size() << '\n';
    for (std::size_t i = 0; i < variables.size(); ++i) {
        CheckStop(i);
        const int line = m_problem->VariableLine(i);
        // The variable section goes straight into the final stream, so places are taken from its
        // own offsets and need no shift.
        if (m_places.empty() || m_places.back().second != line) NotePlace(static_cast<std::size_t>(out.tellp()), line);
        AtSourceLine(line, [&] { WriteVariable(variables[i], out); });
    }
}

// A Boolean variable takes the kBoolDomain name. An integer or set variable must name a declared
// domain of the matching kind, which FindDomain looks up only as a check. Any other variable type
// is refused.
void GenExtDesc::WriteVariable(const RPtr<RawVar>& variable, std::ostream& out) {
    const std::string name = CheckedName(variable->GetName());
    RPtr<RawDom> domain;
    switch (variable->GetType()) {
    case RawType::BoolVar:
        out << "INTVAR\n" << name << '\n' << kBoolDomain << '\n';
        return;
    case RawType::IntVar:
        if (!m_problem->FindDomain(variable->GetDomainName(), RawType::IntDom, domain))
            Refuse("a variable whose integer domain is not declared", *variable);
        out << "INTVAR\n" << name << '\n' << CheckedName(variable->GetDomainName()) << '\n';
        return;
    case RawType::SetVar:
        if (!m_problem->FindDomain(variable->GetDomainName(), RawType::SetDom, domain))
            Refuse("a set variable whose set domain is not declared", *variable);
        out << "SetVar\n" << name << '\n' << CheckedName(variable->GetDomainName()) << '\n';
        return;
    default:
        Refuse("the variable type of", *variable);
    }
}

// ---- constraints ----

void GenExtDesc::WriteConstraints(std::ostream& out, int& counter) {
    // Records are buffered because the header's constraint count is known only after every
    // constraint has been written.
    std::ostringstream records;
    // Counts top-level records, not source constraints: a split conjunction adds one per conjunct,
    // and an all-different written as pairs adds one per pair. It is 64-bit so the INT_MAX check
    // below can catch an overflow.
    std::int64_t topLevel = 0;
    std::size_t item = 0;
    Places places;
    const auto& constraints = m_problem->GetConstraints();
    for (std::size_t i = 0; i < constraints.size(); ++i) {
        CheckStop(item++);
        const int line = m_problem->ConstraintLine(i);
        if (places.empty() || places.back().second != line)
            places.emplace_back(static_cast<std::size_t>(records.tellp()), line);
        topLevel += AtSourceLine(line, [&] { return WriteTopLevelConstraint(constraints[i], records, counter); });
    }
    const auto& softs = m_problem->GetSoftConstraints();
    for (std::size_t i = 0; i < softs.size(); ++i) {
        CheckStop(item++);
        const RPtr<RawSoftCon>& soft = softs[i];
        const int line = m_problem->SoftConstraintLine(i);
        if (places.empty() || places.back().second != line)
            places.emplace_back(static_cast<std::size_t>(records.tellp()), line);
        AtSourceLine(line, [&] {
            // A soft constraint's argument 1 is its weight and argument 0 its condition. The
            // condition is written at depth 1, after the weight line.
            RPtr<RawExpr> weight = RawArg(soft, 1);
            if (!weight->IsInt() || !weight->IsVal())
                Refuse("a soft constraint whose weight is not an integer", *soft);
            StartRecord("SOFTCON", records, counter);
            records << weight->GetInt() << '\n';
            WriteCondition(RawArg(soft, 0), records, counter, 1);
        });
        // Each soft constraint is exactly one SOFTCON record.
        ++topLevel;
    }
    if (topLevel > INT_MAX) throw Unexpressible("The problem description cannot state this many constraints");
    out << "<C>\n" << topLevel << '\n';
    const auto base = static_cast<std::size_t>(out.tellp());
    for (const auto& [offset, line] : places)
        NotePlace(base + offset, line);
    out << records.str();
}

// Returns how many top-level records were written, which is the count that goes into the "<C>"
// header.
int GenExtDesc::WriteTopLevelConstraint(const RPtr<RawExpr>& con, std::ostream& out, int& counter) {
    if (con->GetType() == RawType::And && con->GetArgCount() == 2) {
        // A long conjunction stands as its conjuncts, each a constraint of its own, as the
        // local-search bridge posts it: one record over all of them would be evaluated whole at
        // every change of any of its variables.
        std::vector<RPtr<RawExpr>> conjuncts;
        // This is an explicit stack instead of recursion, so deep chains of binary Ands cannot
        // exhaust the call stack. The right argument is pushed before the left, so conjuncts come
        // out in source order: And(And(a,b),c) yields a, b, c.
        std::vector<RPtr<RawExpr>> pending{con};
        while (!pending.empty()) {
            RPtr<RawExpr> node = std::move(pending.back());
            pending.pop_back();
            if (node->GetType() == RawType::And && node->GetArgCount() == 2) {
                pending.push_back(RawArg(node, 1));
                pending.push_back(RawArg(node, 0));
            } else {
                conjuncts.push_back(std::move(node));
            }
        }
        // Below LongSum::kMinTerms conjuncts, the conjunction stays one AND record written through
        // the table.
        if (conjuncts.size() >= LongSum::kMinTerms) {
            int written = 0;
            for (const auto& conjunct : conjuncts)
                written += WriteTopLevelConstraint(conjunct, out, counter);
            return written;
        }
    }
    if (con->GetType() != RawType::AllDifferent) {
        WriteConstraint(con, out, counter, 0);
        return 1;
    }
    // Stated as the local-search bridge states it: its pairs, or one record for a long list.
    ConstraintTable().CheckArgCount(*con);
    const int m = ArraySize(RawArg(con, 0));
    // Written as pairs, each pair is a separate top-level "<>" record, so the returned count is
    // the number of pairs.
    if (!TavBridges::AllDifferentAsPairs(m)) {
        WriteConstraint(con, out, counter, 0);
        return 1;
    }
    WriteAllDifferentPairs(con, out, counter, 0);
    return PairCount(m, *con);
}

// One "<>" record for each pair i < j of the list, so four terms give six records.
void GenExtDesc::WriteAllDifferentPairs(const RPtr<RawExpr>& con, std::ostream& out, int& counter,
                                        int depth) {
    RPtr<RawExpr> list = RawArg(con, 0);
    const int m = ArraySize(list);
    for (int i = 0; i < m; ++i)
        for (int j = i + 1; j < m; ++j) {
            StartRecord("<>", out, counter);
            WriteExpression(list->GetElement(i), out, counter, depth + 1);
            WriteExpression(list->GetElement(j), out, counter, depth + 1);
        }
}

void GenExtDesc::WriteSubsetRecord(const RPtr<RawExpr>& a, const RPtr<RawExpr>& b, std::ostream& out,
                                   int& counter, int depth) {
    // States that a is a subset of b; the argument order matters.
    StartRecord("Subset", out, counter);
    WriteSetArgument(a, out, counter, depth + 1);
    WriteSetArgument(b, out, counter, depth + 1);
}

void GenExtDesc::WriteSetEquality(const RPtr<RawExpr>& con, std::ostream& out, int& counter, int depth) {
    // Set equality is written as mutual inclusion: an AND of two records, a subset of b and b
    // subset of a.
    StartRecord("AND", out, counter);
    out << "2\n";
    WriteSubsetRecord(RawArg(con, 0), RawArg(con, 1), out, counter, depth + 1);
    WriteSubsetRecord(RawArg(con, 1), RawArg(con, 0), out, counter, depth + 1);
}

void GenExtDesc::WriteCondition(const RPtr<RawExpr>& expr, std::ostream& out, int& counter, int depth) {
    // A constraint in a condition's place is written as a constraint record at the same depth.
    if (expr->IsCon()) {
        WriteConstraint(expr, out, counter, depth);
        return;
    }
    // A value in a condition's place holds when it is not 0.
    CheckDepth(depth, *expr);
    // The value is compared with the constant 0 through a "<>" record.
    StartRecord("<>", out, counter);
    WriteExpression(expr, out, counter, depth + 1);
    out << "INTVAL\n0\n";
}

void GenExtDesc::WriteConstraint(const RPtr<RawExpr>& con, std::ostream& out, int& counter, int depth) {
    CheckDepth(depth, *con);
    // Chooses the handler by the node's kind from the constraint table.
    ConstraintTable().Visit(*this, con, out, counter, depth);
}

void GenExtDesc::WriteBinary(const char* keyword, const RPtr<RawExpr>& node, int first, int second,
                             std::ostream& out, int& counter, int depth) {
    // The two indices pick which arguments go first and second; Less uses them to write a < b as b
    // > a.
    StartRecord(keyword, out, counter);
    WriteExpression(RawArg(node, first), out, counter, depth + 1);
    WriteExpression(RawArg(node, second), out, counter, depth + 1);
}

void GenExtDesc::WriteConditionPair(const char* keyword, const RPtr<RawExpr>& con, std::ostream& out,
                                    int& counter, int depth) {
    // Writes the keyword with a fixed count of 2, then the two arguments as conditions.
    StartRecord(keyword, out, counter);
    out << "2\n";
    WriteCondition(RawArg(con, 0), out, counter, depth + 1);
    WriteCondition(RawArg(con, 1), out, counter, depth + 1);
}

// Short names for the handlers of the translation tables below.
using Self = GenExtDesc;
using N = const RPtr<RawExpr>&;
using O = std::ostream&;

const GenExtDesc::ConstraintKinds& GenExtDesc::ConstraintTable() {
    // A two-argument And or Or goes through WriteConditionPair. A single array argument lists its
    // elements; otherwise every argument is listed. The n-ary form ends with an extra blank line.
    auto andOr = [](Self& w, N con, O out, int& counter, int depth) {
        const char* keyword = con->GetType() == RawType::And ? "AND" : "OR";
        if (con->GetArgCount() == 2) {
            w.WriteConditionPair(keyword, con, out, counter, depth);
            return;
        }
        StartRecord(keyword, out, counter);
        if (con->GetArgCount() == 1 && RawArg(con, 0)->IsArray()) {
            RPtr<RawExpr> list = RawArg(con, 0);
            out << list->GetSize() << '\n';
            for (int i = 0; i < list->GetSize(); ++i)
                w.WriteCondition(list->GetElement(i), out, counter, depth + 1);
        } else {
            out << con->GetArgCount() << '\n';
            for (int i = 0; i < con->GetArgCount(); ++i)
                w.WriteCondition(RawArg(con, i), out, counter, depth + 1);
        }
        out << '\n';
    };
    // Built once, on the first call; the language makes this initialisation of a function-local
    // static run only once, even across threads.
    static const ConstraintKinds table(
        "The problem description", "constraint",
        {
            {RawType::AllDifferent,
             [](Self& w, N con, O out, int& counter, int depth) {
                 // A nested all-different cannot become separate top-level records, so its pairs
                 // are grouped under one AND whose count is the pair count.
                 const int m = ArraySize(RawArg(con, 0));
                 if (!TavBridges::AllDifferentAsPairs(m)) {
                     StartRecord("AllDifferent", out, counter);
                     w.WriteArrayExpressions(RawArg(con, 0), out, counter, depth + 1);
                     return;
                 }
                 StartRecord("AND", out, counter);
                 out << PairCount(m, *con) << '\n';
                 w.WriteAllDifferentPairs(con, out, counter, depth + 1);
             }},
            {RawType::Sequence,
             [](Self& w, N con, O out, int& counter, int depth) {
                 std::vector<int> values = IntegerValues(RawArg(con, 1));
                 StartRecord("Sequence", out, counter);
                 w.WriteArrayExpressions(RawArg(con, 0), out, counter, depth + 1);
                 WriteIntegerList(values, out);
             }},
            {RawType::Element,
             [](Self& w, N con, O out, int& counter, int depth) {
                 // The record writes argument 0, then argument 2, then the integer list taken from
                 // argument 1.
                 std::vector<int> values = IntegerValues(RawArg(con, 1));
                 StartRecord("ELEMENT", out, counter);
                 w.WriteExpression(RawArg(con, 0), out, counter, depth + 1);
                 w.WriteExpression(RawArg(con, 2), out, counter, depth + 1);
                 WriteIntegerList(values, out);
             }},
            {RawType::Member,
             [](Self& w, N con, O out, int& counter, int depth) {
                 StartRecord("MEMBER", out, counter);
                 w.WriteExpression(RawArg(con, 0), out, counter, depth + 1);
                 w.WriteSetArgument(RawArg(con, 1), out, counter, depth + 1);
             }},
            {RawType::NotMember,
             [](Self& w, N con, O out, int& counter, int depth) {
                 const RPtr<RawExpr> element = RawArg(con, 0);
                 // When NotMemberNeedsDefinedElement reports the element, the NOT MEMBER record is
                 // wrapped in a two-way AND. The AND's second conjunct is "=" comparing the
                 // element with itself. Depth rises by one for that AND.
                 const bool mayBeUndefined = TavBridges::NotMemberNeedsDefinedElement(*element);
                 if (mayBeUndefined) {
                     StartRecord("AND", out, counter);
                     out << "2\n";
                     ++depth;
                 }
                 StartRecord("NOT", out, counter);
                 StartRecord("MEMBER", out, counter);
                 // The NOT and MEMBER records are two levels, so the element and the set sit at
                 // depth plus two.
                 w.WriteExpression(element, out, counter, depth + 2);
                 w.WriteSetArgument(RawArg(con, 1), out, counter, depth + 2);
                 if (mayBeUndefined) w.WriteBinary("=", con, 0, 0, out, counter, depth);
             }},
            {RawType::AllDisjoint,
             [](Self& w, N con, O out, int& counter, int depth) {
                 StartRecord("AllDisjoint", out, counter);
                 w.WriteSetCollection(RawArg(con, 0), out, counter, depth + 1);
             }},
            {RawType::Subset,
             [](Self& w, N con, O out, int& counter, int depth) {
                 w.WriteSubsetRecord(RawArg(con, 0), RawArg(con, 1), out, counter, depth);
             }},
            {RawType::StrictSubset,
             [](Self& w, N con, O out, int& counter, int depth) {
                 // A is a subset of B and B has more members.
                 StartRecord("AND", out, counter);
                 out << "2\n";
                 w.WriteSubsetRecord(RawArg(con, 0), RawArg(con, 1), out, counter, depth + 1);
                 // The second conjunct compares the cardinality of argument 1 with that of
                 // argument 0, so B must have strictly more members than A.
                 StartRecord(">", out, counter);
                 out << "CARD\n";
                 w.WriteSetArgument(RawArg(con, 1), out, counter, depth + 2);
                 out << "CARD\n";
                 w.WriteSetArgument(RawArg(con, 0), out, counter, depth + 2);
             }},
            {RawType::Equal,
             [](Self& w, N con, O out, int& counter, int depth) {
                 // Two set-valued arguments go through set equality; any other pair is written
                 // with "=".
                 if (BothSets(con))
                     w.WriteSetEquality(con, out, counter, depth);
                 else
                     w.WriteBinary("=", con, 0, 1, out, counter, depth);
             }},
            {RawType::Greater, [](Self& w, N con, O out, int& counter,
                                  int depth) { w.WriteBinary(">", con, 0, 1, out, counter, depth); }},
            {RawType::GreaterEqual, [](Self& w, N con, O out, int& counter,
                                       int depth) { w.WriteBinary(">=", con, 0, 1, out, counter, depth); }},
            {RawType::Less, [](Self& w, N con, O out, int& counter,
                               int depth) { w.WriteBinary(">", con, 1, 0, out, counter, depth); }},
            {RawType::LessEqual, [](Self& w, N con, O out, int& counter,
                                    int depth) { w.WriteBinary(">=", con, 1, 0, out, counter, depth); }},
            {RawType::NotEqual,
             [](Self& w, N con, O out, int& counter, int depth) {
                 if (BothSets(con)) {
                     // Set inequality is a NOT over the same two-subset AND that set equality
                     // uses.
                     StartRecord("NOT", out, counter);
                     w.WriteSetEquality(con, out, counter, depth + 1);
                 } else {
                     w.WriteBinary("<>", con, 0, 1, out, counter, depth);
                 }
             }},
            {{RawType::And, RawType::Or}, andOr},
            {RawType::Implies, [](Self& w, N con, O out, int& counter,
                                  int depth) { w.WriteConditionPair("IMPLIES", con, out, counter, depth); }},
            {RawType::Iff, [](Self& w, N con, O out, int& counter,
                              int depth) { w.WriteConditionPair("IFF", con, out, counter, depth); }},
            {RawType::Xor, [](Self& w, N con, O out, int& counter,
                              int depth) { w.WriteConditionPair("XOR", con, out, counter, depth); }},
            {RawType::Not,
             [](Self& w, N con, O out, int& counter, int depth) {
                 // The argument is written as a condition, so a value of 0 makes the NOT hold. The
                 // record ends with an extra blank line.
                 StartRecord("NOT", out, counter);
                 w.WriteCondition(RawArg(con, 0), out, counter, depth + 1);
                 out << '\n';
             }},
        });
    return table;
}

// ---- expressions ----

void GenExtDesc::WriteArrayExpressions(const RPtr<RawExpr>& array, std::ostream& out, int& counter,
                                       int depth) {
    // Writes the count, then each element at the depth it is given, since the caller has already
    // added one; the list ends with two newlines.
    const int m = ArraySize(array);
    out << m << '\n';
    for (int i = 0; i < m; ++i)
        WriteExpression(array->GetElement(i), out, counter, depth);
    out << "\n\n";
}

void GenExtDesc::WriteSetCollection(const RPtr<RawExpr>& array, std::ostream& out, int& counter, int depth) {
    const int m = ArraySize(array);
    out << m << '\n';
    for (int i = 0; i < m; ++i)
        WriteSetArgument(array->GetElement(i), out, counter, depth);
    out << '\n';
}

void GenExtDesc::WriteExpression(const RPtr<RawExpr>& expr, std::ostream& out, int& counter, int depth) {
    // A constraint in an expression's place is written as a constraint record.
    if (expr->IsCon()) {
        WriteConstraint(expr, out, counter, depth);
        return;
    }
    CheckDepth(depth, *expr);
    // A long sum goes as one scalar product, which the reading engine updates by difference.
    if (const LongSum sum = LongSum::Of(expr); !sum.terms.empty()) {
        std::vector<int> coefficients;
        coefficients.reserve(sum.terms.size());
        out << "ScalProd\n" << sum.terms.size() << '\n';
        for (const auto& [term, sign] : sum.terms) {
            WriteExpression(term, out, counter, depth + 1);
            coefficients.push_back(sign);
        }
        out << "\n\n";
        WriteIntegerList(coefficients, out);
        return;
    }
    ExpressionTable().Visit(*this, expr, out, counter, depth);
}

const GenExtDesc::ExpressionKinds& GenExtDesc::ExpressionTable() {
    // The text's keywords of these operators are the kinds' own names ("+", "Sum", ...).
    auto binary = [](Self& w, N expr, O out, int& counter, int depth) {
        // The keyword is the kind's own name, followed by argument 0 and argument 1.
        out << RawTypeName(expr->GetType()) << '\n';
        w.WriteExpression(RawArg(expr, 0), out, counter, depth + 1);
        w.WriteExpression(RawArg(expr, 1), out, counter, depth + 1);
    };
    auto listAndValues = [](Self& w, N expr, O out, int& counter, int depth) {
        // The integer values are read from argument 1 before the expression list of argument 0 is
        // written.
        std::vector<int> values = IntegerValues(RawArg(expr, 1));
        out << RawTypeName(expr->GetType()) << '\n';
        w.WriteArrayExpressions(RawArg(expr, 0), out, counter, depth + 1);
        WriteIntegerList(values, out);
    };
    // A count of sets: the sets in their set-argument forms where the terms stand.
    auto countSets = [](Self& w, N expr, O out, int& counter, int depth) {
        std::vector<int> values = IntegerValues(RawArg(expr, 1));
        out << "Count\n";
        w.WriteSetCollection(RawArg(expr, 0), out, counter, depth + 1);
        WriteIntegerList(values, out);
    };
    auto list = [](Self& w, N expr, O out, int& counter, int depth) {
        out << RawTypeName(expr->GetType()) << '\n';
        w.WriteArrayExpressions(RawArg(expr, 0), out, counter, depth + 1);
    };
    auto variable = [](Self&, N expr, O out, int&, int) {
        // The node must really be a variable; a Boolean variable is written as INTVAR, like an
        // integer one.
        if (dynamic_cast<const RawVar*>(expr.Get()) == nullptr) Refuse("a variable reference", *expr);
        out << "INTVAR\n" << CheckedName(expr->GetName()) << '\n';
    };
    // Boolean values are written as integers through GetInt.
    auto value = [](Self&, N expr, O out, int&, int) { out << "INTVAL\n" << expr->GetInt() << '\n'; };
    static const ExpressionKinds table(
        "The problem description", "expression",
        {
            {{RawType::Minimum, RawType::Maximum, RawType::Sum}, list},
            {{RawType::Count, RawType::ScalProd}, listAndValues},
            {RawType::CountSets, countSets},
            {{RawType::Plus, RawType::Times, RawType::Divide, RawType::Modulo}, binary},
            {RawType::Minus,
             [](Self& w, N expr, O out, int& counter, int depth) {
                 // The negation is written as 0 minus the operand.
                 if (expr->GetArgCount() == 1)
                     out << "-\nINTVAL\n0\n";
                 else
                     out << "-\n";
                 // With one argument, the "INTVAL 0" written above precedes the operand, so -x
                 // becomes 0 - x. With more arguments, each is written in order after "-".
                 for (int i = 0; i < expr->GetArgCount(); ++i)
                     w.WriteExpression(RawArg(expr, i), out, counter, depth + 1);
             }},
            {RawType::Abs,
             [](Self& w, N expr, O out, int& counter, int depth) {
                 out << "Abs\n";
                 w.WriteExpression(RawArg(expr, 0), out, counter, depth + 1);
             }},
            {RawType::Power,
             [](Self& w, N expr, O out, int& counter, int depth) {
                 RPtr<RawExpr> exponent = RawArg(expr, 1);
                 // Only a constant integer exponent can be written; it follows the base as an
                 // INTVAL.
                 if (!exponent->IsInt() || !exponent->IsVal())
                     Refuse("a power whose exponent is not a constant", *expr);
                 out << "Power\n";
                 w.WriteExpression(RawArg(expr, 0), out, counter, depth + 1);
                 out << "INTVAL\n" << exponent->GetInt() << '\n';
             }},
            {RawType::Index,
             [](Self& w, N expr, O out, int& counter, int depth) {
                 // The integer values come from argument 1 and are written after the expression of
                 // argument 0.
                 std::vector<int> values = IntegerValues(RawArg(expr, 1));
                 out << "Index\n";
                 w.WriteExpression(RawArg(expr, 0), out, counter, depth + 1);
                 WriteIntegerList(values, out);
             }},
            {RawType::Cardinality,
             [](Self& w, N expr, O out, int& counter, int depth) {
                 // CARD is followed by its set written in set-argument form.
                 out << "CARD\n";
                 w.WriteSetArgument(RawArg(expr, 0), out, counter, depth + 1);
             }},
            {{RawType::BoolVar, RawType::IntVar}, variable},
            {{RawType::IntVal, RawType::BoolVal}, value},
        });
    return table;
}

void GenExtDesc::WriteSetArgument(const RPtr<RawExpr>& expr, std::ostream& out, int& counter, int depth) {
    // Only set variables, set values, unions and intersections are accepted here, through the set
    // table.
    CheckDepth(depth, *expr);
    SetTable().Visit(*this, expr, out, counter, depth);
}

const GenExtDesc::ExpressionKinds& GenExtDesc::SetTable() {
    auto collection = [](Self& w, N expr, O out, int& counter, int depth) {
        out << RawTypeName(expr->GetType()) << '\n';
        w.WriteSetCollection(RawArg(expr, 0), out, counter, depth + 1);
    };
    static const ExpressionKinds table("The problem description", "set expression",
                                       {
                                           {RawType::SetVar,
                                            [](Self&, N expr, O out, int&, int) {
                                                out << "SetVar\n" << CheckedName(expr->GetName()) << '\n';
                                            }},
                                           {RawType::SetVal,
                                            [](Self&, N expr, O out, int&, int) {
                                                out << "SetVal\n";
                                                // A set value's own elements must be constant
                                                // integers; they are written as a counted list.
                                                WriteIntegerList(IntegerValues(expr), out);
                                            }},
                                           {{RawType::Union, RawType::Intersection}, collection},
                                       });
    return table;
}

// ---- objective ----

void GenExtDesc::WriteObjectiveSection(std::ostream& out, int& counter) {
    const RPtr<RawOpt>& objective = m_problem->GetObjective();
    // Without an objective, no "<Opt>" section is written.
    if (!objective) return;
    out << "<Opt>\n";
    // The place is noted before the record, so the objective's lines map back to the objective's
    // source line.
    NotePlace(static_cast<std::size_t>(out.tellp()), m_problem->ObjectiveLine());
    AtSourceLine(m_problem->ObjectiveLine(), [&] {
        // The Minimise record continues the counter from the constraints, and the objective
        // expression starts at depth 1.
        StartRecord("Minimise", out, counter);
        // A maximisation is the minimisation of 0 minus the expression.
        if (objective->GetType() == RawType::Maximise) out << "-\nINTVAL\n0\n";
        WriteExpression(objective->GetExpression(), out, counter, 1);
    });
}

} // namespace TavBridges
