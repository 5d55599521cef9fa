// The complete-search bridge: domains and variables.
#include "bridges/RawGFCSolver.hpp"

#include "bridges/RawGFCHelpers.hpp"
#include "bridges/TranslationError.hpp"
#include "language/raw/RawRange.hpp"
#include "platform/Diagnostics.hpp"

#include "complete/BoolVar.hpp"
#include "complete/CSP.hpp"
#include "complete/EnumVar.hpp"
#include "complete/FiniteDomain.hpp"
#include "complete/FiniteDomainSpec.hpp"
#include "complete/IntDomainSpec.hpp"
#include "complete/IntVar.hpp"
#include "complete/SetDomSpec.hpp"
#include "complete/SetVar.hpp"
#include "complete/Value.hpp"

#include <algorithm>
#include <functional>
#include <iterator>
#include <unordered_map>
#include <vector>

using namespace TavLanguage;

namespace TavBridges {

using namespace RawGFCHelpers;

// Each domain is translated under AtEntry with its declaration's source line, so any refusal
// thrown while it is built names that line. The stop request is read before each domain, so a long
// list of domains can be cut short between entries.
void RawGFCSolver::AddDomains() {
    // A copy: temporaries made while translating append to the raw problem's list.
    const std::vector<RPtr<RawDom>> domains = m_problem->GetDomains();
    for (std::size_t i = 0; i < domains.size(); ++i) {
        CheckStop();
        AtEntry(m_problem->DomainLine(i), [&] { AddDomain(domains[i]); });
    }
}

// Registers a named domain spec of the kind the raw domain declares: integer domains from a range
// or an explicit array, set and string domains from their value lists. Any other domain type is
// reported as a diagnostic rather than thrown, and registers nothing.
void RawGFCSolver::AddDomain(const RPtr<RawDom>& domain) {
    const std::string name = domain->GetName();
    const RPtr<RawCol>& values = domain->GetValues();
    switch (domain->GetType()) {
    case RawType::IntDom:
        if (values->GetType() == RawType::Range) {
            const auto& range = static_cast<const RawRange&>(*values);
            GFCLib::IntDomainSpec::CreateRange(name.c_str(), range.GetLow(), range.GetHigh());
        } else if (values->GetType() == RawType::Array) {
            GFCLib::IntDomainSpec::CreateFromValues(name.c_str(), GetValueList(values));
        }
        return;
    case RawType::SetDom:
        GFCLib::SetDomSpec::Create(name.c_str(), GetValueList(values));
        return;
    case RawType::StrDom:
        GFCLib::FiniteDomainSpec::Create(name.c_str(), GetValueList(values));
        return;
    default:
        Platform::Report(Context().diagnostics, "Domain type not implemented yet");
    }
}

// Gathers, for each integer variable, the constant table it must be drawn from, from `x = T[i]` on
// either side or `Element(i, T, x)` among the hard constraints. Conjunctions are walked with an
// explicit stack, and list arguments of an And are opened element by element.
void RawGFCSolver::FindLookups() {
    // Over the conjuncts of the hard constraints: each of them holds.
    std::vector<const RawExpr*> pending;
    for (const auto& c : m_problem->GetConstraints())
        pending.push_back(c.Get());
    // Only an integer variable against an array of integer constants yields a table; one
    // non-constant element drops the whole table. Sorting and removing duplicates keep each table
    // ordered, which set_intersection below relies on.
    const auto allow = [&](const RawExpr& var, const RawExpr& values) {
        if (var.GetType() != RawType::IntVar || !values.IsArray()) return;
        std::vector<int> table;
        for (int i = 0; i < values.GetSize(); ++i) {
            const RPtr<RawExpr> v = values.GetElement(i);
            if (!v->IsVal() || !v->IsInt()) return;
            table.push_back(v->GetInt());
        }
        std::sort(table.begin(), table.end());
        table.erase(std::unique(table.begin(), table.end()), table.end());
        auto [at, added] = m_lookups.emplace(&var, table);
        // A variable bound by two tables keeps only the values both allow, for example {1,3,5} and
        // {3,5,7} give {3,5}. An empty intersection is stored as an empty table.
        if (!added) {
            std::vector<int> both;
            std::set_intersection(at->second.begin(), at->second.end(), table.begin(), table.end(),
                                  std::back_inserter(both));
            at->second = std::move(both);
        }
    };
    while (!pending.empty()) {
        CheckStop();
        const RawExpr& c = *pending.back();
        pending.pop_back();
        if (c.GetType() == RawType::And) {
            for (int i = 0; i < c.GetArgCount(); ++i) {
                const RPtr<RawExpr> a = c.GetArg(i);
                if (a->IsArray()) {
                    for (int k = 0; k < a->GetSize(); ++k)
                        pending.push_back(a->GetElement(k).Get());
                } else {
                    pending.push_back(a.Get());
                }
            }
        } else if (c.GetType() == RawType::Equal && c.GetArgCount() == 2) {
            // With side 0 the variable is argument 0 and the Index is argument 1; with side 1 they
            // swap. The Index's argument 1 is the table.
            for (int side = 0; side < 2; ++side) {
                const RPtr<RawExpr> index = c.GetArg(1 - side);
                if (index->GetType() == RawType::Index && index->GetArgCount() == 2)
                    allow(*c.GetArg(side), *index->GetArg(1));
            }
        } else if (c.GetType() == RawType::Element && c.GetArgCount() == 3) {
            // Element's arguments are index, table and value, so the value (argument 2) takes the
            // table's values.
            allow(*c.GetArg(2), *c.GetArg(1));
        }
    }
}

// FindLookups must run first, because MakeVariable reads m_lookups while building each variable.
// Once every variable exists, m_byNode is ordered by raw node address.
void RawGFCSolver::AddVariables() {
    FindLookups();
    m_byNode.reserve(m_problem->GetVariables().size());
    for (std::size_t i = 0; i < m_problem->GetVariables().size(); ++i) {
        CheckStop();
        const RPtr<RawVar>& variable = m_problem->GetVariables()[i];
        Variable* v = AtEntry(m_problem->VariableLine(i), [&] { return MakeVariable(variable); });
        m_csp->AddVariable(v);
        m_byNode.emplace_back(variable.Get(), v);
    }
    std::sort(m_byNode.begin(), m_byNode.end(),
              [](const auto& a, const auto& b) { return std::less<const RawExpr*>()(a.first, b.first); });
}

// Builds the solver variable for one raw declaration. It throws NoDomainError when the named
// domain was never registered, and TranslationError for a type with no case.
Variable* RawGFCSolver::MakeVariable(const RPtr<RawVar>& variable) {
    const std::string name = variable->GetName();
    const std::string domain = variable->GetDomainName();
    switch (variable->GetType()) {
    case RawType::BoolVar:
        return new GFCLib::BoolVar(name.c_str());
    case RawType::IntVar: {
        const GFCLib::IntDomainSpec* spec = GFCLib::IntDomainSpec::Find(domain.c_str());
        if (spec == nullptr) throw NoDomainError(name, domain);
        const auto lookup = m_lookups.find(variable.Get());
        // A domain is narrowed only when the variable has a table and its declared universe holds
        // more than kMaxExplicitSize values. Table values outside the declared domain (IndexOfInt
        // below 0) are dropped. If none remain, the variable keeps its declared domain. For
        // example, table {2,7,40} against a domain 0..1000000 gives the narrowed domain {2,7,40}.
        if (lookup != m_lookups.end() && spec->UniverseSize() > GFCLib::FiniteDomain::kMaxExplicitSize) {
            // Its domain holds no gaps; the table's values within it are few.
            std::vector<GFCLib::Value> kept;
            for (int v : lookup->second)
                if (spec->IndexOfInt(v) >= 0) kept.emplace_back(v);
            if (!kept.empty()) {
                const std::string narrowed = "__lookup__" + name;
                GFCLib::IntDomainSpec::CreateFromValues(narrowed.c_str(), kept);
                return new GFCLib::IntVar(name.c_str(), narrowed.c_str());
            }
        }
        return new GFCLib::IntVar(name.c_str(), domain.c_str());
    }
    case RawType::SetVar:
        if (GFCLib::SetDomSpec::Find(domain.c_str()) == nullptr) throw NoDomainError(name, domain);
        return new GFCLib::SetVar(name.c_str(), domain.c_str());
    case RawType::StrVar:
        if (GFCLib::FiniteDomainSpec::Find(domain.c_str()) == nullptr) throw NoDomainError(name, domain);
        return new GFCLib::EnumVar(name.c_str(), domain.c_str());
    default:
        throw TranslationError("Variable type not implemented yet: " + name);
    }
}

} // namespace TavBridges
