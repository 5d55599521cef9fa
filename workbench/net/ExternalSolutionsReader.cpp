/*
 * Reads an external program's solutions text against a RawCSP and turns it into one column per
 * variable and, per solution, a value text per column. Each solution is built into a RawSolution
 * and checked by the raw evaluator, which also gives the costs kept. Any token or check fault
 * becomes a SolutionsTextError. ShapeOf and BytesBound estimate the memory before a read, and
 * HeldBytes measures the result afterwards.
 */
#include "workbench/net/ExternalSolutionsReader.hpp"

#include "bridges/RawEvaluator.hpp"
#include "language/raw/RawCSP.hpp"
#include "language/raw/RawInt.hpp"
#include "language/raw/RawSet.hpp"
#include "language/raw/RawSolution.hpp"
#include "language/raw/RawValueText.hpp"
#include "platform/Cancelled.hpp"
#include "platform/Names.hpp"
#include "platform/TextTokens.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>
#include <vector>

using namespace TavLanguage;

namespace TavNet {

namespace {

// The solutions text's tokens; faults are worded as the server's notices show them.
class Tokens : public Platform::TextTokens {
public:
    using TextTokens::TextTokens;

protected:
    // Every token fault leaves as a SolutionsTextError, so callers catch a single type for both
    // format and fit faults.
    std::exception_ptr ErrorFor(const Fault& fault) const override {
        return std::make_exception_ptr(SolutionsTextError(Wording(fault)));
    }

private:
    // For example, NotANumber with what "the cost" and shown "x" gives: the cost is not a number:
    // "x". A Refused fault uses its what alone.
    static std::string Wording(const Fault& fault) {
        switch (fault.kind) {
        case Fault::Kind::EndOfText:
            return "the text ends before " + fault.what;
        case Fault::Kind::NotANumber:
            return fault.what + " is not a number: \"" + fault.shown + "\"";
        case Fault::Kind::Negative:
        case Fault::Kind::TooMany:
            return fault.what + " " + std::to_string(fault.count) + " is more than the text holds";
        case Fault::Kind::Refused:
            break;
        }
        return fault.what;
    }
};

// "__s[3]" names an element variable of the set variable s.
bool IsElementOfSet(std::string_view name,
                    const std::map<std::string, std::size_t, Platform::NameLess>& sets) {
    // Five characters is the shortest form: "__", a one-letter name, "[" and "]". For "__s[3]",
    // rfind gives open = 3 and the set name is substr(2, 1) = "s". Requiring open >= 3 keeps that
    // name non-empty.
    if (name.size() < 5 || name.substr(0, 2) != "__" || name.back() != ']') return false;
    const std::size_t open = name.rfind('[');
    if (open == std::string_view::npos || open < 3) return false;
    return sets.count(name.substr(2, open - 2)) > 0;
}

// Bytes the allocator adds to each block it hands out, at most.
constexpr std::uint64_t kBlockOverhead = 16;

// Bytes a string takes beyond its own object: none while it fits in the object.
std::uint64_t StringHeap(const std::string& text) {
    // A default string's capacity is the size that fits inside the object. Longer texts count
    // their capacity, the terminator and one block's overhead.
    return text.capacity() > std::string().capacity() ? text.capacity() + 1 + kBlockOverhead : 0;
}

} // namespace

ExternalSolutionsReader::Shape ExternalSolutionsReader::ShapeOf(const RawCSP& problem) {
    Shape shape;
    for (const auto& variable : problem.GetVariables()) {
        const std::string name = variable->GetName();
        ++shape.variables;
        // Its column, and its entry in the reader's index of names (a tree node and a copy).
        shape.columnBytes += 2 * (sizeof(std::string) + name.size() + 1 + kBlockOverhead) + 64;
        // Once a set variable is seen, sets stays true.
        shape.sets = shape.sets || variable->GetType() == RawType::SetVar;
    }
    return shape;
}

std::uint64_t ExternalSolutionsReader::BytesBound(std::string_view text, const Shape& shape) {
    // The count the text starts with, as far as it could be one (a solution takes at least six
    // tokens, twelve characters with their separators).
    std::size_t at = text.find_first_not_of(" \t\n\r\v\f");
    std::uint64_t count = 0;
    // Digits stop accumulating once the count passes kMaxSolutions, so it cannot overflow. For a
    // text starting "5000000", it stops at 500000.
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9' && count <= kMaxSolutions; ++at)
        count = count * 10 + static_cast<std::uint64_t>(text[at] - '0');
    // Continuing that example with a 120-character text: min(500000, 100000, 120/12 + 1) = 11
    // solutions are counted.
    count = std::min<std::uint64_t>({count, kMaxSolutions, text.size() / 12 + 1});
    const std::uint64_t perSolution =
        sizeof(ExternalSolution) + shape.variables * sizeof(std::string) + kBlockOverhead;
    // A set's text is at most about as long as its pairs in the text, kept to its length.
    const std::uint64_t setTexts = shape.sets ? 3 * static_cast<std::uint64_t>(text.size()) : 0;
    return text.size() + shape.columnBytes + kBlockOverhead + count * perSolution + setTexts;
}

std::uint64_t ExternalSolutionsReader::HeldBytes(const ExternalSolutions& solutions) {
    // Capacities are counted rather than sizes, because reserve may allocate more than is used.
    // Each vector adds one block.
    std::uint64_t bytes = solutions.columns.capacity() * sizeof(std::string) + kBlockOverhead +
                          solutions.solutions.capacity() * sizeof(ExternalSolution) + kBlockOverhead;
    for (const std::string& column : solutions.columns)
        bytes += StringHeap(column);
    for (const ExternalSolution& solution : solutions.solutions) {
        bytes += solution.values.capacity() * sizeof(std::string) + kBlockOverhead;
        for (const std::string& value : solution.values)
            bytes += StringHeap(value);
    }
    return bytes;
}

ExternalSolutions ExternalSolutionsReader::Read(const std::string& text, const RawCSP& problem,
                                                const std::atomic<bool>* stop) {
    // The flag is read without ordering, so a stop takes effect at the next check, between
    // solutions.
    const auto checkStop = [stop] {
        if (stop != nullptr && stop->load(std::memory_order_relaxed)) throw Platform::Cancelled();
    };
    ExternalSolutions result;
    // A program may give a name in another case than the problem's: names ignore case.
    std::map<std::string, std::size_t, Platform::NameLess> intVars;
    std::map<std::string, std::size_t, Platform::NameLess> setVars;
    const auto& variables = problem.GetVariables();
    result.columns.reserve(variables.size());
    for (std::size_t i = 0; i < variables.size(); ++i) {
        const std::string name = variables[i]->GetName();
        result.columns.push_back(name);
        (variables[i]->GetType() == RawType::SetVar ? setVars : intVars)[name] = i;
    }
    const bool hasObjective = static_cast<bool>(problem.GetObjective());
    const bool hasSoft = problem.HasSoftConstraints();
    const TavBridges::RawEvaluator evaluator(problem);

    Tokens tokens(text);
    checkStop();
    // A solution takes at least its label, its pair count and two labelled costs.
    const int count = tokens.Count("the number of solutions", 6, kMaxSolutions);
    // Allocated once, as BytesBound counts them.
    result.solutions.reserve(static_cast<std::size_t>(count));
    for (int s = 0; s < count; ++s) {
        checkStop();
        const std::string which = "solution " + std::to_string(s + 1);
        tokens.Word("a solution's label");
        const int pairs = tokens.Count("the number of values", 2);
        // The optional marks whether an integer variable has a value yet, which catches both
        // duplicates and missing values. A set variable collects one member per pair.
        std::vector<std::optional<int>> ints(variables.size());
        std::vector<std::vector<int>> sets(variables.size());
        for (int p = 0; p < pairs; ++p) {
            const std::string_view name = tokens.Word("a variable's name");
            const int value = tokens.Number("a variable's value");
            if (auto it = intVars.find(name); it != intVars.end()) {
                // For example, "x 1 x 2" in the first solution throws "solution 1 gives x twice".
                if (ints[it->second])
                    throw SolutionsTextError(which + " gives " + std::string(name) + " twice");
                ints[it->second] = value;
            } else if (auto set = setVars.find(name); set != setVars.end()) {
                sets[set->second].push_back(value);
            } else if (!IsElementOfSet(name, setVars)) {
                throw SolutionsTextError(which + " names " + Platform::TextTokens::Shown(name) +
                                         ", which is no variable of the problem");
            }
        }
        // The sent costs are read only to consume their tokens. The costs kept are recomputed from
        // the evaluation below.
        tokens.Word("the cost's label");
        tokens.Number("the cost");
        tokens.Word("the soft cost's label");
        tokens.Number("the soft cost");

        RawSolution raw;
        ExternalSolution solution;
        solution.values.reserve(variables.size());
        for (std::size_t i = 0; i < variables.size(); ++i) {
            const std::string& name = result.columns[i];
            if (setVars.count(name)) {
                auto members = MakeR<RawSet>();
                for (int v : sets[i])
                    members->AddElement(RPtr<RawExpr>(new RawInt(v)));
                solution.values.push_back(RawValueText(*members));
                // Shrinking keeps the set text's capacity to its length, which is what
                // BytesBound's allowance for set texts assumes.
                solution.values.back().shrink_to_fit();
                raw.AddLabel(RawLabel(name, members));
            } else {
                // An integer variable that no pair named rejects the text.
                if (!ints[i]) throw SolutionsTextError(which + " gives no value for " + name);
                const RPtr<RawExpr> value(new RawInt(*ints[i]));
                solution.values.push_back(RawValueText(*value));
                raw.AddLabel(RawLabel(name, value));
            }
        }
        TavBridges::RawEvaluation evaluation;
        try {
            // Evaluator failures are rewrapped with the solution's label, so the notice says which
            // solution could not be checked.
            evaluation = evaluator.Evaluate(raw);
        } catch (const std::exception& e) {
            throw SolutionsTextError(which + " cannot be checked: " + e.what());
        }
        // An infeasible solution is reported with the evaluator's first fault, or "?" when it gave
        // none.
        if (!evaluation.feasible)
            throw SolutionsTextError(
                which + " does not hold: " +
                (evaluation.faults.empty() ? std::string("?") : evaluation.faults.front()));
        // The objective is rounded to the nearest integer. Without an objective or soft
        // constraints, the costs keep ExternalSolution's defaults.
        if (hasObjective) solution.cost = std::llround(evaluation.objective);
        if (hasSoft) solution.softCost = evaluation.softCost;
        result.solutions.push_back(std::move(solution));
    }
    // Tokens left after the counted solutions reject the whole text, not just the surplus.
    if (tokens.Remaining() > 0) throw SolutionsTextError("the text goes on after its last solution");
    return result;
}

} // namespace TavNet
