/*
 * Builds the problem's modelling-language text by appending straight into one string, reserved up
 * front from EstimatedLength. ProblemTextOf and BuildProblemText both run WriteHead and then
 * WriteConstraints through a TextWriter, which counts lines, checks the stop request before each
 * line, and, when asked, records one TextEntry for every physical line. Long value lists go
 * through AppendInts, which also checks the stop request every kValuesPerCheck values. DomainLine
 * reuses AppendDomain for a single domain, with no stop request. Each line ends in "\r\n" except
 * the final closing brace.
 */
#include "workbench/model/ProblemText.hpp"

#include "platform/Cancelled.hpp"
#include "workbench/model/CIntDomain.hpp"
#include "workbench/model/CSetDomain.hpp"

#include <algorithm>
#include <charconv>

namespace TavWorkbench {

namespace {

// TextWriter::End appends this after every line, so a line's entry count and the text's line
// breaks stay paired.
constexpr const char* kEol = "\r\n";
// Values written between two looks at the stop request: a domain may list millions.
constexpr std::size_t kValuesPerCheck = 65536;

// Throws Platform::Cancelled once the stop request (may be null) is set.
void StopTextIfAsked(const std::atomic<bool>* stop) {
    // A relaxed load is enough here: only the flag's own value decides, and nothing else is read
    // through it.
    if (stop != nullptr && stop->load(std::memory_order_relaxed)) throw Platform::Cancelled();
}

void AppendIntText(std::string& out, int value) {
    // A 32-bit int's longest form, "-2147483648", has 11 characters, so 16 bytes always fit it.
    // to_chars writes no terminator, which is why the end comes from the returned ptr.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// "v,v,v" for the values, in place.
void AppendInts(std::string& out, const std::vector<int>& values, const std::atomic<bool>* stop) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The check falls at i = 65535, 131071 and so on, so a list shorter than 65536 values is
        // never checked here; the writer has already checked before the line began.
        if (i % kValuesPerCheck == kValuesPerCheck - 1) StopTextIfAsked(stop);
        if (i > 0) out += ',';
        AppendIntText(out, values[i]);
    }
}

// Items are copied as they stand, joined by commas; with `quoted`, each is wrapped in double
// quotes, e.g. {"red","green"}.
void AppendJoined(std::string& out, const std::vector<std::string>& items, bool quoted) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ',';
        if (quoted) out += '"';
        out += items[i];
        if (quoted) out += '"';
    }
}

// The definition of a domain (see DomainLine), appended; with `constants`, an integer domain
// taken from a list or set constant lists that constant's values.
void AppendDomain(std::string& out, const CDomain& domain, const CConstArray* constants,
                  const std::atomic<bool>* stop) {
    // The keyword, a space, the id and '=' always come first. For Boolean and Float domains
    // nothing follows them.
    out += domain.GetTypeKeyword();
    out += ' ';
    out += domain.GetID();
    out += '=';
    switch (domain.GetType()) {
    case CDomain::Type::Enumerated: {
        std::vector<std::string> values;
        domain.GetValueStrings(values);
        // An empty enumerated domain stops right after '=', with no braces and no ";".
        if (values.empty()) break;
        out += '{';
        AppendJoined(out, values, true);
        out += "} ;";
        break;
    }
    case CDomain::Type::Integer: {
        const std::string& listID = domain.GetListConstID();
        // Only the two-argument DomainLine and WriteHead pass constants. With a null pointer, a
        // domain that names a list constant goes on to the GetModelText fallback below.
        if (constants != nullptr && !listID.empty()) {
            const CConstant* constant = constants->FindConstant(listID);
            const bool listed = constant != nullptr && (constant->GetType() == CConstant::Type::List ||
                                                        constant->GetType() == CConstant::Type::Set);
            out += '{';
            // When the constant is missing or is not a list or set, its id is written in the
            // braces instead: id "N" naming an Integer constant gives "IntDom d={N};".
            out += listed ? constant->GetValue() : listID;
            out += "};";
            break;
        }
        const auto* integer = dynamic_cast<const CIntDomain*>(&domain);
        // Explicit values are written only for a CIntDomain that names no constant and has at
        // least one value. Anything else, such as a range, uses the domain's own model text.
        if (integer != nullptr && listID.empty() && !integer->GetValues().empty()) {
            out += '{';
            AppendInts(out, integer->GetValues(), stop);
            out += "};";
        } else {
            out += domain.GetModelText();
        }
        break;
    }
    case CDomain::Type::Set: {
        out += '{';
        // A CSetDomain writes its ints, checking the stop request as it goes. Any other set domain
        // falls back to its value strings, unquoted.
        if (const auto* set = dynamic_cast<const CSetDomain*>(&domain); set != nullptr) {
            AppendInts(out, set->GetValues(), stop);
        } else {
            std::vector<std::string> values;
            domain.GetValueStrings(values);
            AppendJoined(out, values, false);
        }
        out += "} ;";
        break;
    }
    case CDomain::Type::Boolean:
    case CDomain::Type::Float:
        // Predefined: their keyword and id are the whole line.
        break;
    }
}

// A constant's definition, appended: large lists are written in place, not built apart.
void AppendConstant(std::string& out, const CConstant& constant) {
    switch (constant.GetType()) {
    case CConstant::Type::Set:
    case CConstant::Type::List: {
        // The constant's value is copied verbatim between the brackets. For example, List "L" with
        // value "1,2" gives "L := [1,2];", and a Set gives "L := {1,2};".
        const bool set = constant.GetType() == CConstant::Type::Set;
        out += constant.GetID();
        out += " := ";
        out += set ? '{' : '[';
        out += constant.GetValue();
        out += set ? "};" : "];";
        return;
    }
    case CConstant::Type::StringList:
    case CConstant::Type::Integer:
        break;
    }
    // StringList and Integer constants fall through to their own model text.
    out += constant.GetModelText();
}

// Roughly the length of the whole text, so that it is made in one block: a large problem's text
// grown step by step would be copied (and its memory first touched) again and again.
std::size_t EstimatedLength(const CConstArray& constants, const CDomainArray& domains,
                            const CVarArray& variables, const CConArray& constraints) {
    // The 256 covers the fixed headers and braces. Each constant adds 16 for " := ", brackets and
    // a line break. Each int adds 12: up to 11 characters plus a comma. A domain of 1000 ints
    // therefore adds its id length + 32 + 12000.
    std::size_t length = 256;
    for (const auto& constant : constants)
        length += constant->GetID().size() + constant->GetValue().size() + 16;
    for (const auto& domain : domains) {
        length += domain->GetID().size() + 32;
        if (const auto* integer = dynamic_cast<const CIntDomain*>(domain); integer != nullptr)
            length += integer->GetValues().size() * 12;
        if (const auto* set = dynamic_cast<const CSetDomain*>(domain); set != nullptr)
            length += set->GetValues().size() * 12;
        if (const CConstant* list = constants.FindConstant(domain->GetListConstID()); list != nullptr)
            length += list->GetValue().size();
    }
    // Variable texts are not measured; 64 bytes each is a flat allowance.
    length += variables.GetSize() * 64;
    for (const auto& constraint : constraints)
        length += constraint->GetText().size() + 2;
    return length;
}

// Appends lines to a text, counting them, and records what each line states when asked; looks
// at the stop request (may be null) at every line.
class TextWriter {
public:
    // The writer keeps a reference to `text`, so the string must outlive it. `entries` and `stop`
    // may be null.
    TextWriter(std::string& text, std::vector<TextEntry>* entries, const std::atomic<bool>* stop)
        : m_text(text), m_entries(entries), m_stop(stop) {}
    // Appends `content` and a line break.
    void Line(const std::string& content, const TextEntry& entry = {}) {
        const std::size_t start = Begin();
        m_text += content;
        End(start, entry);
    }
    // A line written into Text() between Begin and End; every line of it (a constraint may
    // have several) states `entry`.
    std::size_t Begin() {
        // Checking before writing means a cancelled text only ever stops at a whole line.
        StopTextIfAsked(m_stop);
        return m_text.size();
    }
    void End(std::size_t start, const TextEntry& entry = {}) {
        // This counts End calls, one per written item, even when a constraint's text spans several
        // physical lines.
        ++m_lines;
        if (m_entries != nullptr) {
            // Only the newly appended part is scanned. A constraint text holding two '\n' adds
            // three copies of its entry, so entries[i] keeps matching physical line i.
            const auto breaks =
                std::count(m_text.begin() + static_cast<std::ptrdiff_t>(start), m_text.end(), '\n');
            m_entries->insert(m_entries->end(), static_cast<std::size_t>(breaks) + 1, entry);
        }
        m_text += kEol;
    }
    std::string& Text() { return m_text; }
    const std::atomic<bool>* Stop() const { return m_stop; }
    // Calls to Line so far.
    int Lines() const { return m_lines; }

private:
    std::string& m_text;
    std::vector<TextEntry>* m_entries;
    const std::atomic<bool>* m_stop;
    int m_lines = 0;
};

// The sections before "Constraints".
void WriteHead(TextWriter& out, const CConstArray& constants, const CDomainArray& domains,
               const CVarArray& variables) {
    // Every text opens with this fixed problem name.
    out.Line("Problem:test");
    out.Line("{");
    // The Data section is left out entirely when there are no constants.
    if (!constants.IsEmpty()) {
        out.Line("Data");
        out.Line("{");
        for (const auto& constant : constants) {
            const std::size_t start = out.Begin();
            AppendConstant(out.Text(), *constant);
            out.End(start, {"constant", constant->GetID()});
        }
        out.Line("}");
    }
    // Boolean and Float domains are skipped here: their definition would be only keyword and id.
    if (!domains.AllPredefined()) {
        out.Line("Domains");
        out.Line("{");
        for (const auto& domain : domains)
            if (domain->GetType() != CDomain::Type::Boolean && domain->GetType() != CDomain::Type::Float) {
                const std::size_t start = out.Begin();
                // Passing the constants expands domains built from list or set constants into
                // their values.
                AppendDomain(out.Text(), *domain, &constants, out.Stop());
                out.End(start, {"domain", domain->GetID()});
            }
        // An empty line comes before the closing brace, and its entry has an empty kind.
        out.Line("");
        out.Line("}");
    }
    out.Line("Variables");
    out.Line("{");
    for (const auto& variable : variables)
        out.Line(variable->GetModelText(), {"variable", variable->GetID()});
    out.Line("}");
}

void WriteConstraints(TextWriter& out, const CConArray& constraints) {
    out.Line("Constraints");
    out.Line("{");
    for (const auto& constraint : constraints)
        out.Line(constraint->GetText(), {"constraint", constraint->GetID()});
    out.Line("");
    out.Line("}");
}

} // namespace

std::string DomainLine(const CDomain& domain) {
    std::string text;
    AppendDomain(text, domain, nullptr, nullptr);
    return text;
}

std::string DomainLine(const CDomain& domain, const CConstArray& constants) {
    std::string text;
    AppendDomain(text, domain, &constants, nullptr);
    return text;
}

std::string ProblemTextOf(const TavModel& model, std::vector<TextEntry>* entries,
                          const std::atomic<bool>* stop) {
    std::string text;
    // Reserving once keeps a large problem's text from being reallocated and copied as it grows.
    text.reserve(EstimatedLength(model.constants, model.domains, model.variables, model.constraints));
    TextWriter out(text, entries, stop);
    WriteHead(out, model.constants, model.domains, model.variables);
    WriteConstraints(out, model.constraints);
    // Only the first optimisation string is written, as the target line with an empty id.
    if (!model.optimisation.empty()) {
        out.Line("Optimisation");
        out.Line("{");
        out.Line(model.optimisation.front(), {"target", ""});
        out.Line("}");
    }
    // The final "}" gets no line break and no entry, so `entries` has one fewer element than the
    // text has lines.
    out.Line("");
    text += "}";
    return text;
}

std::string BuildProblemText(const CConstArray& constants, const CDomainArray& domains,
                             const CVarArray& variables, const CConArray& constraints, int* lineCount) {
    std::string text;
    text.reserve(EstimatedLength(constants, domains, variables, constraints));
    // With no stop request, nothing here can throw Platform::Cancelled, and no entries are
    // recorded.
    TextWriter out(text, nullptr, nullptr);
    WriteHead(out, constants, domains, variables);
    // The count is taken after WriteHead, so it is the number of items written before
    // "Constraints". A multi-line variable text counts once.
    if (lineCount != nullptr) *lineCount = out.Lines();
    WriteConstraints(out, constraints);
    // Unlike ProblemTextOf, there is no empty line before the closing brace and no Optimisation
    // section.
    text += "}";
    return text;
}

} // namespace TavWorkbench
