#pragma once
// Abstract base of every constraint kind. Holds the arguments (variables and constant values),
// the variables among them, and the count of bound arguments that the search keeps current
// through OnInstantiate/OnUninstantiate. A kind must say when it is satisfied; the base then
// filters an argument by trying its values and asking that question.
// Invariant kept by the search: m_boundCount = constant arguments + instantiated entries of
// m_vars (a variable occurring twice is in m_vars twice and notified twice).

#include "complete/CPObject.hpp"
#include "complete/ConstraintTraits.hpp"
#include "complete/DomainEvent.hpp"

#include <cstdint>
#include <iosfwd>
#include <vector>

namespace GFCLib {

class Trail;
class Variable;

// What the current domains tell of a constraint: it holds whatever the unbound arguments take
// (True), it cannot hold (False), or either may be (Unknown).
enum class Truth { Unknown, True, False };

class Constraint : public CPObject {
public:
    // Takes the next constraint id of the current registry.
    Constraint();
    explicit Constraint(const std::vector<CPObject*>& args);
    ~Constraint() override = default;
    Constraint(const Constraint&) = delete;
    Constraint& operator=(const Constraint&) = delete;

    // Sets the current registry's constraint id counter to 0.
    static void ResetIdCounter();
    int GetId() const { return m_id; }

    std::string ToString() const override { return std::string(); }
    int GetType() const override { return static_cast<int>(TypeCode::Constraint); }
    bool IsConstraint() const override { return true; }
    // True when every argument is bound.
    bool IsBound() const override { return m_boundCount == static_cast<int>(m_args.size()); }
    // The name, then "(" arguments ")" when there are arguments.
    void Print(std::ostream& os) const override;
    void PrintName(std::ostream& os) const override;

    void OnInstantiate(Variable* var) {
        ++m_boundCount;
        if (m_traits.hearsLabelling) HearLabelling(var, true);
    }
    void OnUninstantiate(Variable* var) {
        --m_boundCount;
        if (m_traits.hearsLabelling) HearLabelling(var, false);
    }
    // What the kind is to the search (ConstraintTraits); asked once, when attached.
    virtual ConstraintTraits Traits() const { return {}; }
    // The traits as Traits() gave them when the constraint was attached.
    const ConstraintTraits& AttachedTraits() const { return m_traits; }
    // Preparation before search: a constraint over constants only must hold; a constraint over
    // one variable filters that variable exactly once and detaches; otherwise a constraint with
    // one unbound variable filters it. False when the problem is infeasible.
    [[nodiscard]] virtual bool Preprocess();
    // Keeps Traits() and registers with the constraint list of every entry of m_vars (Detach:
    // removes from them).
    virtual void Attach();
    virtual void Detach();
    // Truth over the arguments' current values; meaningful when they are all bound.
    virtual bool IsSatisfied() const = 0;
    bool IsViolated() const { return !IsSatisfied(); }
    virtual bool IsReadyToCheck() const { return IsBound(); }
    // IsBound without a virtual call or a look at the arguments (read per labelling).
    bool NeedsFullCheck() const { return m_boundCount == m_argCount; }
    bool IsAllButOneBound() const { return IsAllButOneBound(1); }
    // True when the search should run ForwardCheck after a labelling: exactly one argument
    // unbound, or any while the kind forward-checks until bound.
    virtual bool IsAllButOneBound(int n) const;
    // IsAllButOneBound without a virtual call, for a constraint whose kind does not override it
    // (by the traits read when it was attached).
    bool IsReadyToForwardCheck() const {
        return m_traits.forwardChecksUntilBound ? m_boundCount < m_argCount : m_boundCount + 1 == m_argCount;
    }
    // Removes from the domain of m_vars[i] the values that cannot satisfy the constraint;
    // false when the domain became empty.
    [[nodiscard]] virtual bool FilterArg(int i);
    // Removes the values under which the constraint holds; false when the domain became empty.
    [[nodiscard]] bool FilterArgNegated(int i);
    // Removes every value of m_vars[i] (a finite variable) that cannot satisfy the constraint,
    // interior values included: what preparation runs before a one-variable constraint leaves
    // the search. Default: try every value, but those of an expression with more than
    // kMostExactTrials, which are tried from its ends (Preprocess then keeps the constraint).
    [[nodiscard]] virtual bool FilterExact(int i);
    // Filters every unbound variable in order; false at the first emptied domain.
    [[nodiscard]] virtual bool ForwardCheck();
    // Propagation: the narrowing that the search runs, after a labelling, whenever a variable
    // the constraint subscribes to changes, until no domain changes. The weakest change of
    // m_vars[i] that wakes it (None, the default: the constraint only forward-checks when one
    // of its variables is labelled).
    virtual DomainEvent WakeOn(int i) const {
        (void)i;
        return DomainEvent::None;
    }
    // Narrows by the current domains and the values of the bound variables; false when a domain
    // empties or the constraint cannot hold any more. It removes at least what ForwardCheck does.
    [[nodiscard]] virtual bool Propagate() { return true; }
    // Entailment for the logical constraints that hold this one: by default True or False once
    // every argument is bound (read from the arguments: a constraint nested in a logical one
    // keeps no count of its own), else Unknown.
    virtual Truth Entailment() const;
    // As the operand of a logical constraint: narrows so that the constraint holds (by
    // default what Propagate does) or fails (by default nothing); false when it cannot.
    [[nodiscard]] virtual bool Enforce() { return Propagate(); }
    [[nodiscard]] virtual bool EnforceNegation() { return true; }
    // Whether a change of m_vars[i] of this strength calls for Propagate after all, asked of
    // constraints whose traits filter wakes at every change but their own (a cheap look at what changed
    // spares a run; the constraint may note what it saw).
    virtual bool IsWokenBy(int i, DomainEvent event) {
        (void)i, (void)event;
        return true;
    }
    // Told, when the traits say it hears labelling, that var was labelled (or released).
    virtual void HearLabelling(Variable* var, bool labelled) { (void)var, (void)labelled; }
    // True when the constraint propagates at all (on labelling or woken by some variable).
    bool IsPropagator() const;
    // True when the constraint reads nothing of m_vars[i] but its bounds (and its value once
    // bound): values that go between the bounds tell it nothing.
    virtual bool ReadsBoundsOnly(int i) const {
        (void)i;
        return false;
    }
    // True while the constraint waits in the search's propagation queue.
    bool IsQueued() const { return m_queued; }
    // Marks the constraint as one that can narrow nothing more in the search's subtree (every
    // combination of its variables' values left satisfies it): the queue runs it no more until
    // the search undoes the innermost level, which clears the mark through trail. Nothing is
    // marked without a trail or outside a search level.
    void SetEntailed(Trail* trail);
    bool IsEntailed() const { return m_entailed != 0; }
    void SetQueued(bool queued) { m_queued = queued; }
    virtual void Prepare() {}
    virtual const char* GetName() const { return "Constraint"; }

    // Appends the arguments (variables also to the variable list); a null argument throws
    // Platform::InternalError.
    void AddArgs(const std::vector<CPObject*>& args);
    void AddArg(CPObject* arg);
    // A leading result argument, then the list.
    void AddResultAndArgs(CPObject* result, const std::vector<CPObject*>& args);
    template <typename T> void AddArgs(const std::vector<T*>& args) {
        for (T* a : args)
            AppendArg(a);
        IndexVars();
    }
    template <typename T> void AddResultAndArgs(CPObject* result, const std::vector<T*>& args) {
        AppendArg(result);
        AddArgs(args);
    }
    // Rebuilds the argument index and sets the bound count to the constants' count.
    void IndexVars();
    const std::vector<CPObject*>& GetArgs() const { return m_args; }
    const std::vector<Variable*>& GetVars() const { return m_vars; }
    // Makes the domains of m_vars[from..] enumerated, but for an expression whose range is too
    // wide to hold value by value, which is read by its bounds.
    void ExpandDomains(int from);
    int CountUnbound(int from) const;
    // Blames the failure of the variable with this id on what forward-checked the others.
    void RecordConflict(int id);
    // Records that the variable with this id was forward-checked against the others (enters it
    // into their past sets, or, when the constraint keeps its past, here).
    void RecordPast(int id);
    // Takes back RecordPast(id) (the search does this when it undoes that variable's labelling).
    void ErasePast(int id);
    // True when the constraint has so many variables that it keeps the ids recorded against
    // them itself, in recording order, instead of entering them into each one's past set.
    bool KeepsPast() const { return m_vars.size() > kKeptPastArity; }
    const std::vector<int>& GetKeptPast() const { return m_keptPast; }
    static constexpr std::size_t kKeptPastArity = 32;
    int GetBoundCount() const { return m_boundCount; }
    // True when every argument but one is bound.
    bool OneUnbound() const { return m_boundCount + 1 == m_argCount; }

protected:
    // Appends without reindexing; constraints nested in logical ones add their variables.
    void AppendArg(CPObject* arg);
    // Appends the variables of an operand of a logical constraint that are not yet among this
    // constraint's: a variable met in several operands is woken, filtered and checked once
    // (a disjunction of 50,000 comparisons of one variable registers it once, not 50,000 times).
    void AppendVarsOnce(const std::vector<Variable*>& vars);
    // The default value-trying filter over all positions (exact) or the bounds (interval).
    bool FilterByTrying(int i, bool negated, bool exact);
    // Most values FilterByTrying tries in from each end of an induced variable's bounds-only
    // domain in one call.
    static constexpr long long kMostTrials = 4096;
    // Most values of an induced variable FilterExact tries one by one.
    static constexpr long long kMostExactTrials = 1LL << 16;

    int m_id;
    // Read together whenever a domain change wakes constraints: kept side by side.
    int m_boundCount = 0;
    int m_argCount = 0; // size(m_args) when the arguments were last indexed
    int m_entailed = 0; // see SetEntailed
    bool m_queued = false;
    ConstraintTraits m_traits; // Traits(), kept by Attach (read per labelling and per wake)
    std::uint64_t m_entailedStamp = 0;
    std::vector<Variable*> m_vars; // not owned
    std::vector<CPObject*> m_args; // not owned
    std::vector<int> m_argIndex;   // position in m_args of each entry of m_vars
    std::vector<int> m_keptPast;   // when KeepsPast: the recorded ids not taken back
};

std::ostream& operator<<(std::ostream& os, const Constraint& c);

} // namespace GFCLib
