#include "workbench/model/ProblemText.hpp"

#include <algorithm>

namespace TavWorkbench {

namespace {

constexpr const char* kEol = "\r\n";

std::string Joined(const std::vector<std::string>& items, bool quoted) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += ",";
        text += quoted ? "\"" + items[i] + "\"" : items[i];
    }
    return text;
}

// Appends lines to a text, counting them, and records what each line states when asked.
class TextWriter {
public:
    TextWriter(std::string& text, std::vector<TextEntry>* entries) : m_text(text), m_entries(entries) {}
    // Appends `content` and a line break; every line of it (a constraint may have several)
    // states `entry`.
    void Line(const std::string& content, const TextEntry& entry = {}) {
        m_text += content;
        m_text += kEol;
        ++m_lines;
        if (m_entries == nullptr) return;
        const auto breaks = std::count(content.begin(), content.end(), '\n');
        m_entries->insert(m_entries->end(), static_cast<std::size_t>(breaks) + 1, entry);
    }
    // Calls to Line so far.
    int Lines() const { return m_lines; }

private:
    std::string& m_text;
    std::vector<TextEntry>* m_entries;
    int m_lines = 0;
};

// The sections before "Constraints".
void WriteHead(TextWriter& out, const CConstArray& constants, const CDomainArray& domains,
               const CVarArray& variables) {
    out.Line("Problem:test");
    out.Line("{");
    if (!constants.IsEmpty()) {
        out.Line("Data");
        out.Line("{");
        for (const auto& constant : constants)
            out.Line(constant->GetModelText(), {"constant", constant->GetID()});
        out.Line("}");
    }
    if (!domains.AllPredefined()) {
        out.Line("Domains");
        out.Line("{");
        for (const auto& domain : domains)
            if (domain->GetType() != CDomain::Type::Boolean && domain->GetType() != CDomain::Type::Float)
                out.Line(DomainLine(*domain, constants), {"domain", domain->GetID()});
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
    std::string text = domain.GetTypeKeyword() + " " + domain.GetID() + "=";
    std::vector<std::string> values;
    switch (domain.GetType()) {
    case CDomain::Type::Enumerated:
        domain.GetValueStrings(values);
        if (!values.empty()) text += "{" + Joined(values, true) + "} ;";
        break;
    case CDomain::Type::Integer:
        text += domain.GetModelText();
        break;
    case CDomain::Type::Set:
        domain.GetValueStrings(values);
        text += "{" + Joined(values, false) + "} ;";
        break;
    case CDomain::Type::Boolean:
    case CDomain::Type::Float:
        // Predefined: their keyword and id are the whole line.
        break;
    }
    return text;
}

std::string DomainLine(const CDomain& domain, const CConstArray& constants) {
    const std::string& listID = domain.GetListConstID();
    if (domain.GetType() != CDomain::Type::Integer || listID.empty()) return DomainLine(domain);
    std::string values = listID;
    if (const CConstant* constant = constants.FindConstant(listID);
        constant != nullptr &&
        (constant->GetType() == CConstant::Type::List || constant->GetType() == CConstant::Type::Set))
        values = constant->GetValue();
    return domain.GetTypeKeyword() + " " + domain.GetID() + "={" + values + "};";
}

std::string ProblemTextOf(const TavModel& model, std::vector<TextEntry>* entries) {
    std::string text;
    TextWriter out(text, entries);
    WriteHead(out, model.constants, model.domains, model.variables);
    WriteConstraints(out, model.constraints);
    if (!model.optimisation.empty()) {
        out.Line("Optimisation");
        out.Line("{");
        out.Line(model.optimisation.front(), {"target", ""});
        out.Line("}");
    }
    out.Line("");
    text += "}";
    return text;
}

std::string BuildProblemText(const CConstArray& constants, const CDomainArray& domains,
                             const CVarArray& variables, const CConArray& constraints, int* lineCount) {
    std::string text;
    TextWriter out(text, nullptr);
    WriteHead(out, constants, domains, variables);
    if (lineCount != nullptr) *lineCount = out.Lines();
    WriteConstraints(out, constraints);
    text += "}";
    return text;
}

} // namespace TavWorkbench
