#pragma once
// The parser's folding as one more road of the oracle comparison: a model of LargeValuesMaker is
// written as a problem text with its variables of one value written as their values, read back
// (the parser folds what is then constant) and compared with the model itself: the same
// solutions with the same costs, refused by the same roads, and solved alike by complete search.

#include "BruteForce.hpp"
#include "OracleChecks.hpp"

#include "bridges/RawRanges.hpp"
#include "language/RawParser.hpp"
#include "language/raw/RawCol.hpp"
#include "language/raw/RawRange.hpp"

#include <climits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace OracleChecks {

// Writes a model of the large-values maker's kinds as a problem text; the variables named in
// `fixed` are written as their values. Tables of lookups become named constants.
class ProblemTextWriter {
public:
    ProblemTextWriter(const RawCSP& csp, const std::vector<std::pair<std::string, int>>& fixed)
        : m_csp(csp), m_fixed(fixed.begin(), fixed.end()) {}

    std::string Text() {
        std::ostringstream out;
        out << "problem: p\n{\n    domains\n    {\n";
        // The variables' domains only: solvers add domains of their own to the problem.
        std::set<std::string> written;
        for (const auto& v : m_csp.GetVariables()) {
            const RPtr<RawDom>& d = v->GetDomain();
            if (!d || !written.insert(d->GetName()).second) continue;
            const RawCol& values = *d->GetValues();
            out << "        intdom " << d->GetName() << " = ";
            if (values.GetType() == RawType::Range) {
                const auto& r = static_cast<const RawRange&>(values);
                out << "[" << Number(r.GetLow()) << ", " << Number(r.GetHigh()) << "];\n";
            } else {
                out << "{";
                for (int i = 0; i < values.GetSize(); ++i)
                    out << (i ? ", " : "") << Number(values.GetElement(i)->GetInt());
                out << "};\n";
            }
        }
        out << "    }\n    variables\n    {\n";
        for (const auto& v : m_csp.GetVariables()) {
            if (m_fixed.count(v->GetName()) != 0) continue;
            if (v->GetType() == RawType::BoolVar)
                out << "        boolvar " << v->GetName() << ";\n";
            else
                out << "        intvar " << v->GetName() << " :: " << v->GetDomainName() << ";\n";
        }
        out << "    }\n    constraints\n    {\n";
        for (const auto& c : m_csp.GetConstraints())
            Statement(out, Condition(*c));
        for (const auto& s : m_csp.GetSoftConstraints())
            Statement(out,
                      "soft(" + Condition(*s->GetConstraint()) + ", " + Number(s->GetArg(1)->GetInt()) + ")");
        // The target's tables are declared among the constraints.
        const std::string target = m_csp.GetObjective() ? Value(*m_csp.GetObjective()->GetExpression()) : "";
        for (const std::string& table : m_tables)
            out << "        " << table << "\n";
        out << "    }\n";
        if (m_csp.GetObjective())
            out << "    optimisation\n    {\n        "
                << (m_csp.GetObjective()->IsMinimise() ? "minimise" : "maximise") << "(" << target
                << ");\n    }\n";
        out << "}\n";
        return out.str();
    }

private:
    // The tables the statement uses are declared before it.
    void Statement(std::ostream& out, const std::string& text) {
        for (const std::string& table : m_tables)
            out << "        " << table << "\n";
        m_tables.clear();
        out << "        " << text << ";\n";
    }

    static std::string Number(long long v) {
        if (v == INT_MIN) return "(-2147483647 - 1)";
        return v < 0 ? "(" + std::to_string(v) + ")" : std::to_string(v);
    }

    std::string List(const RawExpr& list) {
        std::string text = "[";
        for (int i = 0; i < list.GetSize(); ++i)
            text += (i ? ", " : "") + Value(*list.GetElement(i));
        return text + "]";
    }

    std::string Numbers(const RawExpr& list) {
        std::string text = "[";
        for (int i = 0; i < list.GetSize(); ++i)
            text += (i ? ", " : "") + Number(list.GetElement(i)->GetInt());
        return text + "]";
    }

    // An expression where a number is expected: a truth is written as a number (c + 0).
    std::string Value(const RawExpr& e) {
        if (e.IsCon()) return "(" + Condition(e) + " + 0)";
        const auto arg = [&](int i) { return Value(*e.GetArg(i)); };
        switch (e.GetType()) {
        case RawType::IntVal:
        case RawType::BoolVal:
            return Number(e.GetInt());
        case RawType::IntVar:
        case RawType::BoolVar: {
            const auto fixed = m_fixed.find(e.GetName());
            return fixed != m_fixed.end() ? Number(fixed->second) : e.GetName();
        }
        case RawType::Plus:
            return "(" + arg(0) + " + " + arg(1) + ")";
        case RawType::Minus:
            if (e.GetArgCount() == 1) return "(-" + arg(0) + ")";
            return "(" + arg(0) + " - " + arg(1) + ")";
        case RawType::Times:
            return "(" + arg(0) + " * " + arg(1) + ")";
        case RawType::Divide:
            return "(" + arg(0) + " / " + arg(1) + ")";
        case RawType::Modulo:
            return "(" + arg(0) + " % " + arg(1) + ")";
        case RawType::Power:
            return "power(" + arg(0) + ", " + std::to_string(e.GetArg(1)->GetInt()) + ")";
        case RawType::Abs:
            return "abs(" + arg(0) + ")";
        case RawType::Sum:
            return "sum(" + List(*e.GetArg(0)) + ")";
        case RawType::Minimum:
            return "minimum(" + List(*e.GetArg(0)) + ")";
        case RawType::Maximum:
            return "maximum(" + List(*e.GetArg(0)) + ")";
        case RawType::ScalProd:
            return "scalprod(" + List(*e.GetArg(0)) + ", " + Numbers(*e.GetArg(1)) + ")";
        case RawType::Count:
            return "count(" + List(*e.GetArg(0)) + ", " + Numbers(*e.GetArg(1)) + ")";
        case RawType::Index: {
            const std::string name = "T" + std::to_string(m_tableCount++);
            m_tables.push_back(name + " := " + Numbers(*e.GetArg(1)) + ";");
            return name + "[" + arg(0) + "]";
        }
        default:
            return "<" + e.ToString() + ">"; // not written: the text does not parse
        }
    }

    std::string Condition(const RawExpr& c) {
        const auto value = [&](int i) { return Value(*c.GetArg(i)); };
        const auto condition = [&](int i) { return Condition(*c.GetArg(i)); };
        const auto infix = [&](const char* op) { return "(" + value(0) + " " + op + " " + value(1) + ")"; };
        const auto logical = [&](const char* op) {
            return "(" + condition(0) + " " + op + " " + condition(1) + ")";
        };
        switch (c.GetType()) {
        case RawType::Equal:
            return infix("=");
        case RawType::NotEqual:
            return infix("<>");
        case RawType::Less:
            return infix("<");
        case RawType::LessEqual:
            return infix("<=");
        case RawType::Greater:
            return infix(">");
        case RawType::GreaterEqual:
            return infix(">=");
        case RawType::And:
            return logical("And");
        case RawType::Or:
            return logical("Or");
        case RawType::Implies:
            return logical("Implies");
        case RawType::Iff:
            return logical("Iff");
        case RawType::Xor:
            return logical("Xor");
        case RawType::Not:
            return "(Not " + condition(0) + ")";
        case RawType::Element:
            return "element(" + value(0) + ", " + Numbers(*c.GetArg(1)) + ", " + value(2) + ")";
        case RawType::AllDifferent: {
            std::string list;
            const RawExpr& terms = *c.GetArg(0);
            for (int i = 0; i < terms.GetSize(); ++i)
                list += (i > 0 ? ", " : "") + Value(*terms.GetElement(i));
            return "AllDifferent([" + list + "])";
        }
        default:
            return "(" + Value(c) + " <> 0)";
        }
    }

    const RawCSP& m_csp;
    std::map<std::string, int> m_fixed;
    std::vector<std::string> m_tables;
    int m_tableCount = 0;
};

// Whether every road refuses the problem: an integer expression whose values can pass the
// 64-bit integers (RawRanges).
inline bool RefusedByEveryRoad(const RawCSP& csp) {
    try {
        TavBridges::RawRanges::RefuseOverflow(csp);
        return false;
    } catch (const TavBridges::TranslationError&) {
        return true;
    }
}

// Each solution's key, without the variables left out, and its cost (objective and soft).
inline std::map<std::string, double> Costs(const RawCSP& csp, const BruteForce::Oracle& oracle,
                                           const std::map<std::string, int>& leftOut) {
    std::map<std::string, double> costs;
    for (const auto& [key, evaluation] : oracle.evaluations) {
        std::string kept;
        std::istringstream parts(key);
        std::string part;
        while (std::getline(parts, part, ';'))
            if (leftOut.count(part.substr(0, part.find('='))) == 0) kept += part + ";";
        costs[kept] = Inner(csp, evaluation);
    }
    return costs;
}

// The folding road for one model: empty when it agrees with the model itself. `refusedOnce`
// (when given) is set when the roads refuse the model or the folded text but not both: their
// bounds of an expression over variables of one value may pass 64 bits where the folded
// constant does not. A refusal counts as a refusal, not as a disagreement.
inline std::string CompareFolding(RawCSP& model, const std::vector<std::pair<std::string, int>>& fixed,
                                  bool* refusedOnce = nullptr) {
    const std::string text = ProblemTextWriter(model, fixed).Text();
    RawCSP folded;
    RawParser parser;
    const bool refused = RefusedByEveryRoad(model);
    if (refusedOnce != nullptr) *refusedOnce = false;
    if (!parser.ParseText(text, &folded)) {
        // Past the 64-bit integers, folding refuses as the roads do.
        if (parser.GetError().GetCode() == 72) {
            if (refusedOnce != nullptr) *refusedOnce = !refused;
            return "";
        }
        return "folding: the problem text gives \"" + parser.GetError().Message() + "\"\n" + text;
    }
    const bool foldedRefused = RefusedByEveryRoad(folded);
    if (refusedOnce != nullptr) *refusedOnce = foldedRefused != refused;
    if (refused || foldedRefused) return "";
    const std::map<std::string, int> leftOut(fixed.begin(), fixed.end());
    const BruteForce::Oracle own = BruteForce::Solve(model);
    const BruteForce::Oracle afterFolding = BruteForce::Solve(folded);
    if (Costs(model, own, leftOut) != Costs(folded, afterFolding, {}))
        return "folding: the folded text's solutions or costs differ from the model's\n" + text;
    const CompleteOutcome complete = CompareCompleteSearch(folded, afterFolding, 2, 1);
    if (!complete.mismatch.empty())
        return "folding, then complete search: " + complete.mismatch + "\n" + text;
    return "";
}

} // namespace OracleChecks
