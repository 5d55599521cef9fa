#pragma once
// Checks a solution against a raw problem without any solver library: every label lies in its
// variable's domain, every hard constraint holds, and the objective and soft cost are computed
// from the raw expressions themselves. Tests and tools use it to verify what a bridge returns.
//
// Semantics: the arithmetic every road shares (platform/IntArithmetic.hpp): integers are exact
// in 64 bits (a value past them is refused with Unsupported, as every bridge refuses such a
// problem when it is made); / truncates toward zero and % keeps the dividend's sign; a
// zero divisor or an Index/Element position outside its list leaves the expression undefined,
// and a hard or soft constraint with an undefined expression anywhere in it does not hold:
// connectives evaluate all their operands (no short cut), so a disjunction whose other operand
// holds does not make an undefined one acceptable. This is complete search's reading, where an
// expression's definition restricts its arguments wherever the expression stands.
// Lists are indexed from 0. Reals compare with a small relative tolerance; values of different
// kinds (a set and a number) are unequal.

#include "bridges/RawKindVisitor.hpp"
#include "bridges/TranslationError.hpp"
#include "language/raw/RawCSP.hpp"
#include "language/raw/RawSolution.hpp"
#include "platform/Names.hpp"

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace TavBridges {

// What Evaluate found.
struct RawEvaluation {
    // True when every label is in its domain and every hard constraint holds.
    bool feasible = true;
    // One readable line per fault found (label missing or out of domain, constraint violated).
    std::vector<std::string> faults;
    bool hasObjective = false;
    // The objective expression's own value (not negated for maximisation).
    double objective = 0.0;
    bool hasSoftConstraints = false;
    // Sum of the weights of the soft constraints that do not hold.
    long long softCost = 0;
    // The stop request came while checking: nothing above is known (feasible is false).
    bool stopped = false;
};

class RawEvaluator {
public:
    // A node kind or shape the evaluator does not know; what() names it. It is the bridges'
    // one translation error.
    using Unsupported = TranslationError;

    // The problem is kept by reference and must outlive the evaluator.
    explicit RawEvaluator(const TavLanguage::RawCSP& problem) : m_problem(problem) {}
    // Evaluate hears this stop request (null: none) while it walks a large solution, which
    // takes seconds over a million variables. The flag must outlive the evaluator.
    void SetStop(const std::atomic<bool>* stop) { m_stop = stop; }

    // Checks one solution. Throws Unsupported for a node kind it cannot evaluate.
    RawEvaluation Evaluate(const TavLanguage::RawSolution& solution) const;

    // Value of a variable in an evaluation: an int, a real, a string or a set of ints.
    struct Value {
        enum class Kind { Int, Real, Str, Set };
        Kind kind = Kind::Int;
        long long intValue = 0;
        double realValue = 0.0;
        std::string strValue;
        std::set<long long> setValue;
    };
    // What a sum reads of a value.
    struct Number {
        Value::Kind kind;
        long long intValue;
        double realValue;
    };
    // Values by variable name, ignoring case as the language does. A solution lists its
    // variables in the order they were declared, and a check mostly reads them in that order
    // (each variable, then the terms of a long sum): a lookup tries the entry after the last one
    // found before it hashes, so that a million lookups cost no million cache misses.
    class Assignment {
    public:
        Assignment() = default;
        Assignment(std::initializer_list<std::pair<std::string, Value>> values) {
            Reserve(values.size());
            for (const auto& [name, value] : values)
                Add(name, value);
        }
        // Adds a value under name; false (nothing added) when the name has one already.
        bool Add(const std::string& name, Value value);
        // The value under name, or null.
        const Value* Find(std::string_view name) const;
        Value* Find(std::string_view name) {
            return const_cast<Value*>(static_cast<const Assignment&>(*this).Find(name));
        }
        std::size_t Size() const { return m_entries.size(); }
        template <typename F> void ForEachName(F&& f) const {
            for (const Entry& e : m_entries)
                f(e.name);
        }
        // Room for n entries in all: the values do not move while no more are added.
        void Reserve(std::size_t n);

    private:
        struct Entry {
            std::string name;
            std::size_t hash;
            Value value;
        };
        // The slot holding the entry of name (with this hash), or the empty one where it would go.
        std::size_t Slot(std::string_view name, std::size_t hash) const;
        void Rehash(std::size_t slots);

        std::vector<Entry> m_entries;     // in the order added
        std::vector<std::uint32_t> m_slots; // entry + 1, 0 for none; a power of two, at most half full
        mutable std::size_t m_next = 0;    // the entry after the last one found
    };

    // Truth of a constraint node under an assignment of every variable it names. Throws
    // Unsupported for unknown kinds. An undefined sub-expression makes the smallest constraint
    // that holds it false, and logical operators combine the truths of their operands.
    bool Holds(const TavLanguage::RawExpr& constraint, const Assignment& assignment) const;
    // Value of an expression under an assignment; throws Unsupported, and Undefined (below)
    // for a zero divisor or a position outside its list.
    Value Eval(const TavLanguage::RawExpr& expr, const Assignment& assignment) const;

    class Undefined : public std::runtime_error {
    public:
        Undefined() : std::runtime_error("undefined expression") {}
    };

private:
    // Evaluation by raw kind; a kind without an entry is refused with TranslationError.
    using ConstraintKinds =
        RawKindVisitor<const RawEvaluator, const TavLanguage::RawExpr&, bool, const Assignment&>;
    using ExpressionKinds =
        RawKindVisitor<const RawEvaluator, const TavLanguage::RawExpr&, Value, const Assignment&>;
    static const ConstraintKinds& ConstraintTable();
    static const ExpressionKinds& ExpressionTable();

    bool Truth(const TavLanguage::RawExpr& expr, const Assignment& assignment) const;
    void Flatten(const TavLanguage::RawExpr& list, const Assignment& assignment,
                 std::vector<Value>& out) const;
    std::vector<Value> List(const TavLanguage::RawExpr& list, const Assignment& assignment) const;
    // Calls f with the value of each element of a list (nested lists opened), in order.
    template <typename F>
    void ForEachElement(const TavLanguage::RawExpr& list, const Assignment& assignment, F&& f) const;
    // The elements' kinds and numbers (a string or set only by its kind).
    std::vector<Number> Numbers(const TavLanguage::RawExpr& list, const Assignment& assignment) const;
    Value Variable(const TavLanguage::RawExpr& var, const Assignment& assignment) const;

    const std::atomic<bool>* m_stop = nullptr;
    const TavLanguage::RawCSP& m_problem;
};

} // namespace TavBridges
