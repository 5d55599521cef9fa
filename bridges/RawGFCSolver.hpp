#pragma once
// Complete-search bridge: translates a raw problem into the complete search library's model
// (domains, variables, constraints, induced variables for expressions, reified constraints, the
// soft cost and the objective) and answers the solver interface with forward-checking search,
// one solution per Solve. Each bridge has the library's domain domain descriptions and id counters to itself
// (a registry of its own), so bridges live side by side, and each may be solved on a thread of
// its own.
//
// Its definitions are split by kind of work: RawGFCSolver.cpp (making the bridge, the search and
// the solutions it reports), RawGFCSolverVariables.cpp (domains and variables),
// RawGFCSolverConstraints.cpp (constraints, the pairs kept apart, the constraint table),
// RawGFCSolverConditions.cpp (truths of conditions, where partial functions are defined),
// RawGFCSolverExpressions.cpp (terms, the expression table, values and lists),
// RawGFCSolverLinear.cpp (linear forms), RawGFCSolverSaturation.cpp (shared induced variables and
// values past the int range), RawGFCSolverObjective.cpp (soft cost and objective); what they
// share is in RawGFCHelpers.hpp.
//
// Names: the complete search library's MemberCon, SubsetCon, Equal, NotEqual, CardOp,
// IntersectOp and the *Op expressions are the local search library's Member, Subset, Equals,
// NotEquals, Cardinality, Intersection and the expressions without the suffix (Sum, Minimum,
// ...); its LessThan and LessThanEq are the other's GreaterThan and GreaterThanEquals with the
// operands exchanged.

#include "bridges/AlgParams.hpp"
#include "bridges/BridgeContext.hpp"
#include "bridges/RawBridge.hpp"
#include "bridges/RawKindVisitor.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace GFCLib {
class CPObject;
class CSP;
class GFC;
class GFCStats;
class IntVar;
class SetVar;
class Variable;
class Constraint;
class IntBinOp;
class Registry;
class Value;
} // namespace GFCLib

namespace TavBridges {

class RawGFCSolver : public RawBridge {
public:
    // Builds the whole model and the search with parameters 1 to 14 of `params`. Throws
    // TranslationError for what the library cannot express, Bug for malformed raw nodes,
    // Platform::ParameterError for a parameter the search rejects, Platform::ResourceError for a
    // domain too large to hold.
    // Notices (a domain kind it skips) go to `context`'s diagnostics.
    RawGFCSolver(TavLanguage::RawCSP* problem, const AlgParams* params, BridgeContext context = {});
    ~RawGFCSolver() override;

    // True when the last Solve appended a solution.
    bool IsSolved() const override { return RawSolver::IsSolved(); }
    // Asks a running Solve to return soon; callable from another thread.
    void Stop() override;
    // Writes the search statistics.
    std::ostream& PrintStatistics(std::ostream& out) override;

    // True once the thrashing check (parameter 2) has stopped the search: a Solve that then found
    // nothing did not exhaust the search space, and a best solution is not proven optimal.
    bool StoppedByThrashing() const;

    // Passes parameters 1 to 14 of `params` to the search again.
    void SetParameters(const AlgParams* params);
    // Calls hook on the solving thread after every `every` search steps (see GFC::SetStepHook).
    void SetStepHook(std::int64_t every, std::function<void()> hook);

private:
    // Domains and variables.
    void AddDomains();
    void AddDomain(const TavLanguage::RPtr<TavLanguage::RawDom>& domain);
    void AddVariables();
    GFCLib::Variable* MakeVariable(const TavLanguage::RPtr<TavLanguage::RawVar>& variable);
    // The values a hard constraint of the problem allows a decision variable, where one states
    // it as a table lookup (v = t[k], Element(k, t, v)), by the variable's node: a variable
    // whose domain is too wide to hold gaps is made over those values instead, so that the
    // search tries only them.
    void FindLookups();
    // Constraints, soft cost and objective. Two operations kept apart in time, in any of the
    // forms NoOverlapForm reads, become one NoOverlap, and those of a unary resource
    // (DisjunctionCliques) one constraint that keeps every two of them apart and one that
    // reasons over all of them, in place of the pairs' own; two boxes kept apart in the plane
    // (BoxesApartForm) become part of one BoxesApart over their packing (Packings); anything
    // else TranslateConstraint.
    void AddConstraints();
    void AddObjective();
    // Translation tables by raw kind: a kind without an entry is refused with TranslationError.
    using ConstraintKinds =
        RawKindVisitor<RawGFCSolver, const TavLanguage::RPtr<TavLanguage::RawExpr>&, GFCLib::Constraint*>;
    using ExpressionKinds =
        RawKindVisitor<RawGFCSolver, const TavLanguage::RPtr<TavLanguage::RawExpr>&, GFCLib::Variable*>;
    static const ConstraintKinds& ConstraintTable();
    static const ExpressionKinds& ExpressionTable();
    // Handlers: a comparison (a linear one when a side is arithmetic; with Swapped, a > b as
    // b < a), and Made over the node's two conditions.
    template <class Made, bool Swapped = false>
    static GFCLib::Constraint* Comparison(RawGFCSolver& s,
                                          const TavLanguage::RPtr<TavLanguage::RawExpr>& expr);
    // Made, initialised with the node's two terms (the second translated first).
    template <class Made>
    static GFCLib::Constraint* InitPair(RawGFCSolver& s, const TavLanguage::RPtr<TavLanguage::RawExpr>& expr);
    template <class Made>
    static GFCLib::Constraint* OverConditionPair(RawGFCSolver& s,
                                                 const TavLanguage::RPtr<TavLanguage::RawExpr>& expr);
    GFCLib::Constraint* TranslateConstraint(const TavLanguage::RPtr<TavLanguage::RawExpr>& expr);
    // Both arguments as terms, or both as conditions; the second is translated first.
    std::pair<GFCLib::CPObject*, GFCLib::CPObject*>
    TermPair(const TavLanguage::RPtr<TavLanguage::RawExpr>& expr);
    std::pair<GFCLib::Constraint*, GFCLib::Constraint*>
    ConditionPair(const TavLanguage::RPtr<TavLanguage::RawExpr>& expr);
    // A constraint or a value used as a condition (true when not 0), where its truth is used
    // rather than required: an operand of a logical operator, a constraint used as a value, a
    // soft constraint. A function undefined for some arguments inside a comparison or built-in
    // constraint (a zero divisor, a position outside its list) makes that constraint false
    // rather than ruling those arguments out: its expressions are built total, and the
    // conditions under which they are defined join the constraint. Logical operators combine
    // the truths of their operands.
    GFCLib::Constraint* TranslateCondition(const TavLanguage::RPtr<TavLanguage::RawExpr>& expr);
    // A new boolean variable, 1 exactly where c holds (c is posted within it).
    GFCLib::Variable* BoolOf(GFCLib::Constraint* c);
    // The truth of a condition (above) as a 0/1 variable.
    GFCLib::Variable* Reify(const TavLanguage::RPtr<TavLanguage::RawExpr>& expr);
    // While a condition is built: records that `condition` must hold for the expression just
    // built to be defined.
    void AddDefinedness(GFCLib::Constraint* condition);
    GFCLib::IntVar* BuildSoftCost();
    void SetObjective(const TavLanguage::RPtr<TavLanguage::RawOpt>& objective, GFCLib::IntVar* softCost);
    void Post(GFCLib::Constraint* constraint);
    // Linear arithmetic: constant + sum of coefficient * term, terms in first-use order.
    struct Linear {
        std::vector<GFCLib::CPObject*> terms;
        std::vector<long long> coefficients;
        long long constant = 0;
        // Adds factor * other; refuses (naming `where`) numbers past the 64-bit integers.
        void Add(const Linear& other, long long factor, const TavLanguage::RawExpr& where);
    };
    // The minimised variable of a form whose values lie in the int range but span more than a
    // domain holds (a product of two variables over most of it): the form held exactly over the
    // window of kMaxUniverseSize values from its least value up, and every value above the
    // window at its top. Null when the form fits a domain or leaves the int range.
    GFCLib::IntVar* WindowedObjective(const Linear& form, const TavLanguage::RawExpr* source);
    // True when the best solution found so far has the minimised variable at an end of its
    // window (WindowedObjective): its value may lie past it, and the search proves no optimum.
    bool BestAtWindowEnd() const;
    // Adds scale * expr to `into`: sums, differences, unary minus, products with a constant,
    // Sum and ScalProd open up into their terms; anything else is one term.
    void Linearize(const TavLanguage::RPtr<TavLanguage::RawExpr>& expr, long long scale, Linear& into);
    // Adds scale * left * right to `into`: one induced product, or two over the halves of an
    // operand when the products fit 32 bits but span more values than a domain holds.
    void AddProduct(GFCLib::Variable* left, GFCLib::Variable* right, const TavLanguage::RawExpr& node,
                    long long scale, Linear& into);
    // The linear form as one term: its variable when it is 1 * x, else one induced variable
    // (shared with any that prints alike); source names it in a refusal (null: the soft cost).
    // `narrow`: the form spans more values than a domain holds, and is only compared with 0: it
    // saturates at -2^30 and 2^30 - 1.
    GFCLib::Variable* LinearVariable(const Linear& form, const TavLanguage::RawExpr* source,
                                     bool narrow = false);
    // A comparison whose sides are linear forms: the difference of the sides compared with the
    // constant, so an equation over many variables is one induced variable.
    GFCLib::Constraint* LinearComparison(const TavLanguage::RPtr<TavLanguage::RawExpr>& expr);
    // Terms and expressions.
    GFCLib::CPObject* TranslateTerm(const TavLanguage::RPtr<TavLanguage::RawExpr>& expr);
    GFCLib::Variable* GetVariable(const TavLanguage::RPtr<TavLanguage::RawExpr>& expr);
    GFCLib::IntVar* GetIntVar(const TavLanguage::RPtr<TavLanguage::RawExpr>& expr);
    GFCLib::SetVar* GetSetVar(const TavLanguage::RPtr<TavLanguage::RawExpr>& expr);
    GFCLib::Variable* GetFiniteVar(const TavLanguage::RPtr<TavLanguage::RawExpr>& expr);
    GFCLib::Variable* GetNamedVariable(const TavLanguage::RPtr<TavLanguage::RawExpr>& expr);
    GFCLib::Variable* TranslateExpr(const TavLanguage::RPtr<TavLanguage::RawExpr>& expr);
    // Handlers: an induced Made over the node's list of integer terms, or of set terms.
    template <class Made>
    static GFCLib::Variable* OverIntList(RawGFCSolver& s,
                                         const TavLanguage::RPtr<TavLanguage::RawExpr>& expr);
    template <class Made>
    static GFCLib::Variable* OverSetList(RawGFCSolver& s,
                                         const TavLanguage::RPtr<TavLanguage::RawExpr>& expr);
    // Where an operator has no value: nowhere, at a zero divisor, at the base 0 with a negative
    // exponent.
    enum class Partial { Never, ZeroDivisor, ZeroBaseBelowZero };
    // An induced a op b, taking ownership of `op`; `checked` skips pairs the operator rejects
    // (those `partial` names).
    GFCLib::Variable* BinaryOp(const TavLanguage::RPtr<TavLanguage::RawExpr>& expr, GFCLib::IntBinOp* op,
                               bool checked, Partial partial);
    // The induced variable, or the one already made for an expression that prints alike (the
    // new one is then deleted); counts the use of one whose values leave the int range, which
    // source names.
    GFCLib::Variable* ShareOrAdd(GFCLib::Variable* induced, const TavLanguage::RawExpr* source = nullptr);
    // Integer arithmetic is exact in 64 bits, but an induced variable holds ints: one whose
    // values can leave the int range holds them at the range's ends (saturates), which is exact
    // only where it is compared with a constant strictly inside the range. Those comparisons
    // are counted here as they are built; a use of any other kind makes the problem refused.
    void CountComparison(GFCLib::CPObject* term, long long constant);
    void CountComparedWithConstant(GFCLib::CPObject* a, GFCLib::CPObject* b);
    // Throws TranslationError, at the line of the first such use, for a variable whose values
    // leave the int range and that is used other than compared with a constant.
    void RefuseInexactArithmetic() const;
    // Runs work, which translates the problem's entry at `line` (0: not known): an error it
    // throws carries the line, and the uses of saturating variables it makes record it.
    template <typename Work> decltype(auto) AtEntry(int line, Work&& work);
    void Remember(GFCLib::Variable* variable);
    GFCLib::CPObject* OwnValue(const GFCLib::Value& value);
    GFCLib::Value ToValue(const TavLanguage::RPtr<TavLanguage::RawExpr>& expr);
    std::vector<GFCLib::CPObject*> GetVariableList(const TavLanguage::RPtr<TavLanguage::RawExpr>& list);
    std::vector<GFCLib::Value> GetValueList(const TavLanguage::RPtr<TavLanguage::RawExpr>& list);
    // The next solution of the search (with an objective: a better one than the last).
    [[nodiscard]] bool FindCandidate(TavLanguage::RawSolution& candidate) override;
    // One label per decision variable, from the values that stand in the variables now.
    void CurrentAssignment(TavLanguage::RawSolution& candidate) const;
    // The search goes on from an assignment the checks drop.
    bool ContinuesAfterRejection() const override { return true; }
    // With an objective (or soft cost) the solution of a search that ran to its end is the
    // optimum, unless the checks dropped an assignment on the way (then nothing is proved). A
    // search that found nothing (further) has walked the whole space unless a stop or the
    // thrashing check ended it or the checks dropped an assignment on the way.
    TavLanguage::SolveEnd SolutionEnd() const override;
    TavLanguage::SolveEnd SearchEnd() const override;

    // First made and last freed: every domain description the problem's variables use lives here.
    std::unique_ptr<GFCLib::Registry> m_registry;
    std::unique_ptr<GFCLib::GFCStats> m_stats;
    unsigned m_tempCounter = 0;
    GFCLib::IntVar* m_softCost = nullptr;
    // The window of a windowed objective, and whether values fall past its low or high end.
    long long m_windowLow = 0;
    long long m_windowHigh = 0;
    bool m_clampsLow = false;
    bool m_clampsHigh = false;
    Linear m_softForm; // the soft cost's linear form, which the objective takes in whole
    std::unique_ptr<GFCLib::CSP> m_csp;
    std::unique_ptr<GFCLib::GFC> m_search;
    // The decision variables by their raw declaration's node, sorted by node: what a reference
    // to a variable finds them by (a name is looked up only for a reference made apart from the
    // declaration).
    std::vector<std::pair<const TavLanguage::RawExpr*, GFCLib::Variable*>> m_byNode;
    std::unordered_map<const TavLanguage::RawExpr*, std::vector<int>> m_lookups; // FindLookups
    // Raw nodes the bridge made for the expressions it rewrites, kept while the variables
    // made from them (and their refusals, which print them) live.
    std::vector<TavLanguage::RPtr<TavLanguage::RawExpr>> m_madeNodes;
    // The expression the user wrote for each node made in its place and what the made node
    // holds (Abs(x) * Abs(y) for Abs(x * y)): refusals name what the user wrote.
    std::unordered_map<const TavLanguage::RawExpr*, const TavLanguage::RawExpr*> m_writtenAs;
    // The target, once its form holds the soft constraints' weights as well.
    const TavLanguage::RawExpr* m_weightedTarget = nullptr;
    // The variables the bridge makes (induced, temporary, reified) by printed name, first one
    // kept: expressions that print alike share one induced variable.
    std::unordered_map<std::string, GFCLib::Variable*> m_byName;
    // The induced variables whose values leave the int range, in creation order, with the uses
    // not (yet) compared with a constant: the line of the entry that made each and what it is
    // refused with, naming what that entry wrote (each comparison takes its variable's latest
    // use away).
    struct WideUse {
        struct Open {
            int line;
            std::string refusal;
        };
        GFCLib::Variable* variable;
        std::vector<Open> open;
    };
    std::vector<WideUse> m_wide;
    // The line of the problem's entry being translated (0: none known).
    int m_entryLine = 0;
    // While a condition is built: the conditions its partial functions need (else null).
    std::vector<GFCLib::Constraint*>* m_definedness = nullptr;
};

} // namespace TavBridges
