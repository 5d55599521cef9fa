/*
 * Supplies the default behaviour of every expression-graph node. The integer and element update
 * entry points throw until a subclass overrides them. The downward walks recurse through GetArg
 * and NumArgs to count or collect variables, test for arithmetic, initialise and register
 * constraints. The upward walks follow dependent 0 to find the root or the constraint id.
 * AttachToArguments and DetachFromArguments keep each argument's dependent list matching the
 * arguments this node holds.
 */
#include "localsearch/ExprObj.hpp"

#include "localsearch/IntVar.hpp"
#include "platform/FatalError.hpp"

#include <unordered_set>

namespace GLSLib {

void ExprObj::UpdateElement(int, int, bool) {
    throw Platform::InternalError("UpdateElement reached a node that takes no element updates");
}

ExprObj* ExprObj::GetRoot() {
    ExprObj* node = this;
    // Only the first user is followed, so a node shared by several expressions reaches the root
    // above its dependent 0.
    while (node->NumDependents() > 0)
        node = node->GetDependent(0);
    return node;
}

int ExprObj::GetId() const {
    if (m_dependents.empty()) throw Platform::InternalError("GetId asked of an expression that nothing uses");
    // Delegates up through dependent 0 until a node whose GetId is overridden, such as a variable,
    // answers.
    return m_dependents[0].node->GetId();
}

namespace {

void CollectVariables(ExprObj* node, std::unordered_set<ExprObj*>& visited, std::unordered_set<int>& ids) {
    // The visited set stops a shared subexpression from being walked twice, and the id set counts
    // each variable once: x + x*y gives 2.
    if (!visited.insert(node).second) return;
    if (node->IsVariable()) ids.insert(node->GetId());
    for (unsigned i = 0; i < node->NumArgs(); ++i)
        CollectVariables(node->GetArg(static_cast<int>(i)), visited, ids);
}

void WalkVariables(ExprObj* node, std::unordered_set<ExprObj*>& visited, std::vector<IntVar*>& out) {
    if (!visited.insert(node).second) return;
    // A variable is a leaf: it is appended and never descended into.
    if (node->IsVariable()) {
        out.push_back(static_cast<IntVar*>(node));
        return;
    }
    for (unsigned i = 0; i < node->NumArgs(); ++i)
        WalkVariables(node->GetArg(static_cast<int>(i)), visited, out);
}

} // namespace

int ExprObj::CountVariables() {
    std::unordered_set<ExprObj*> visited;
    std::unordered_set<int> ids;
    CollectVariables(this, visited, ids);
    return static_cast<int>(ids.size());
}

bool ExprObj::IsArithmetic() {
    // With no arguments this returns false, so only an overriding node can make a subtree
    // arithmetic.
    for (unsigned i = 0; i < NumArgs(); ++i)
        if (GetArg(static_cast<int>(i))->IsArithmetic()) return true;
    return false;
}

ExprObj* ExprObj::GetLastDependent() const {
    if (m_dependents.empty()) throw Platform::InternalError("GetLastDependent of a node without dependents");
    return m_dependents.back().node;
}

void ExprObj::Update(int, std::int64_t) {
    throw Platform::InternalError("Update reached a node that takes no integer updates");
}

void ExprObj::UpdateUndefined(int) {
    throw Platform::InternalError("UpdateUndefined reached a node that takes no integer updates");
}

void ExprObj::Initialise() {
    // Only recurses; a node that keeps a cache must override this and rebuild it after its
    // arguments.
    for (unsigned i = 0; i < NumArgs(); ++i)
        GetArg(static_cast<int>(i))->Initialise();
}

void ExprObj::AttachToArguments() {
    for (unsigned i = 0; i < NumArgs(); ++i)
        GetArg(static_cast<int>(i))->AddDependent(this, static_cast<int>(i));
}

void ExprObj::RegisterConstraint(Con* c) {
    for (unsigned i = 0; i < NumArgs(); ++i)
        GetArg(static_cast<int>(i))->RegisterConstraint(c);
}

void ExprObj::DetachFromArguments() {
    // The version moves before the lists change, so nothing worked out from the old dependents is
    // trusted afterwards.
    NoteDependentsChanged();
    for (unsigned i = 0; i < NumArgs(); ++i) {
        std::vector<Dependent>& deps = GetArg(static_cast<int>(i))->m_dependents;
        for (std::size_t k = 0; k < deps.size(); ++k) {
            if (deps[k].node == this) {
                // Swap-with-last removal reorders the argument's list, so its dependent 0, which
                // GetRoot and GetId follow, can change. Only the first matching entry goes, so a
                // node using the same argument at two positions leaves one entry behind per call.
                deps[k] = deps.back();
                deps.pop_back();
                break;
            }
        }
    }
}

void ExprObj::GetVariables(std::vector<IntVar*>& out) {
    // Seeding visited with out skips variables already listed: with out = [x], walking x + y
    // appends only y.
    std::unordered_set<ExprObj*> visited(out.begin(), out.end());
    WalkVariables(this, visited, out);
}

} // namespace GLSLib
