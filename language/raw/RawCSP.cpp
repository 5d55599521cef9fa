/*
 * Builds the raw problem one entry at a time and records the source line of each entry beside it.
 * The reader calls SetSourceLine before each Add, because every Add and Set copies the current
 * line at that moment. Variables are routed by their type. Constraints are routed by whether a
 * real variable was added earlier, so the order of calls decides which list a constraint lands in.
 * Lookups scan the lists in order and compare names with Platform::SameName, and Print writes the
 * lists section by section.
 */
#include "language/raw/RawCSP.hpp"

#include "language/Bug.hpp"
#include "platform/Names.hpp"

#include <algorithm>
#include <ostream>

namespace TavLanguage {

void SourceLines::Add(int line) {
    if (m_runs.empty() || m_runs.back().second != line) m_runs.emplace_back(m_count, line);
    ++m_count;
}

int SourceLines::At(std::size_t index) const {
    // Indexes at or past the count have no line, which includes every index of an empty list.
    if (index >= m_count) return 0;
    // Finds the first run starting after `index`; the run before it covers `index`. With runs
    // (0,5) and (2,7), index 1 stops at (2,7) and gives 5, and index 2 stops at the end and gives
    // 7.
    const auto after = std::upper_bound(m_runs.begin(), m_runs.end(), index,
                                        [](std::size_t i, const auto& run) { return i < run.first; });
    return after == m_runs.begin() ? 0 : std::prev(after)->second;
}

RawCSP::RawCSP() {
    RawVar::ResetIdCounter();
}

RawCSP::~RawCSP() = default;

void RawCSP::AddDomain(RPtr<RawDom> domain) {
    // A null domain throws before anything is stored, and the line is added only after the push,
    // so the entries and their lines stay the same length.
    if (!domain) throw Bug("RawCSP.cpp", 11);
    m_domains.push_back(std::move(domain));
    m_domainLines.Add(m_sourceLine);
}

void RawCSP::AddVariable(RPtr<RawVar> variable) {
    if (!variable) throw Bug("RawCSP.cpp", 16);
    // Real variables get their own line list, indexed by position in the real list.
    if (variable->GetType() == RawType::FltVar) {
        m_realVariables.push_back(std::move(variable));
        m_realVariableLines.Add(m_sourceLine);
    } else {
        m_variables.push_back(std::move(variable));
        m_variableLines.Add(m_sourceLine);
    }
}

void RawCSP::AddConstraint(RPtr<RawCon> constraint) {
    if (!constraint) throw Bug("RawCSP.cpp", 23);
    // A constraint posted before the first real variable stays in the hard list, even when real
    // variables come later.
    if (m_realVariables.empty()) {
        m_constraints.push_back(std::move(constraint));
        m_constraintLines.Add(m_sourceLine);
    } else {
        m_realConstraints.push_back(std::move(constraint));
        m_realConstraintLines.Add(m_sourceLine);
    }
}

void RawCSP::AddSoftConstraint(RPtr<RawSoftCon> constraint) {
    if (!constraint) throw Bug("RawCSP.cpp", 29);
    m_softConstraints.push_back(std::move(constraint));
    m_softConstraintLines.Add(m_sourceLine);
}

// Matches on both kind and name and stops at the first match. On false, `domain` is left as it
// was.
bool RawCSP::FindDomain(const std::string& name, RawType type, RPtr<RawDom>& domain) const {
    for (const auto& d : m_domains) {
        if (d->GetType() == type && Platform::SameName(d->GetName(), name)) {
            domain = d;
            return true;
        }
    }
    return false;
}

// Ignores the kind, so the earliest declared domain of that name wins.
RPtr<RawDom> RawCSP::FindDomain(const std::string& name) const {
    for (const auto& d : m_domains) {
        if (Platform::SameName(d->GetName(), name)) return d;
    }
    return nullptr;
}

RPtr<RawVar> RawCSP::FindVariable(const std::string& name) const {
    // The decision list is scanned to its end before the real list, so a decision variable hides a
    // real one of the same name.
    for (const auto* list : {&m_variables, &m_realVariables})
        for (const auto& v : *list)
            if (Platform::SameName(v->GetName(), name)) return v;
    return RPtr<RawVar>();
}

namespace {
void WriteVariable(std::ostream& out, const RawVar& v) {
    out << "  " << RawTypeName(v.GetType()) << " " << v.GetName();
    // The domain name is written only for a variable that has a domain.
    if (v.GetDomain()) out << " :: " << v.GetDomainName();
    out << "\n";
}
} // namespace

std::ostream& RawCSP::Print(std::ostream& out) const {
    out << "Domains (" << m_domains.size() << ")\n";
    for (const auto& d : m_domains) {
        out << "  " << RawTypeName(d->GetType()) << " " << d->GetName() << " = " << *d->GetValues() << "\n";
    }
    out << "Variables (" << m_variables.size() << ")\n";
    for (const auto& v : m_variables)
        WriteVariable(out, *v);
    // Real, real-constraint and soft sections appear only when non-empty. Domains, variables and
    // constraints always print, even with a count of 0.
    if (!m_realVariables.empty()) {
        out << "Real variables (" << m_realVariables.size() << ")\n";
        for (const auto& v : m_realVariables)
            WriteVariable(out, *v);
    }
    out << "Constraints (" << m_constraints.size() << ")\n";
    for (const auto& c : m_constraints)
        out << "  " << *c << "\n";
    if (!m_realConstraints.empty()) {
        out << "Real constraints (" << m_realConstraints.size() << ")\n";
        for (const auto& c : m_realConstraints)
            out << "  " << *c << "\n";
    }
    if (!m_softConstraints.empty()) {
        out << "Soft constraints (" << m_softConstraints.size() << ")\n";
        for (const auto& c : m_softConstraints)
            out << "  " << *c << "\n";
    }
    // Each objective is printed only when it is set.
    if (m_objective) out << "Objective\n  " << *m_objective << "\n";
    if (m_realObjective) out << "Real objective\n  " << *m_realObjective << "\n";
    return out;
}

std::ostream& operator<<(std::ostream& out, const RawCSP& problem) {
    return problem.Print(out);
}

} // namespace TavLanguage
