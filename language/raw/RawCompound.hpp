#pragma once
// Base of the nodes that have arguments: operators, constraints, soft constraints, objectives.
// The arguments are held in the node itself; the argument array that GetArgs hands out is made
// on first request (most nodes are never asked for it) and shares the same arguments.
// Invariant: no argument is null, and the arguments never change after construction.

#include "language/raw/RawArr.hpp"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace TavLanguage {

class RawCompound : public RawExpr {
public:
    ~RawCompound() override;
    RPtr<RawExpr> GetArg(int index) const override;
    const RPtr<RawArr>& GetArgs() const override;
    int GetArgCount() const override { return static_cast<int>(m_argCount); }
    int GetDepth() const override { return m_depth; }
    // The arguments in order, without making the argument array.
    std::span<const RPtr<RawExpr>> GetArgList() const { return {Args(), m_argCount}; }
    // True when an argument is a variable, an expression over variables or a constraint.
    bool ArgsHaveVariables() const { return m_hasVariables; }

protected:
    RawCompound(RawType type, std::vector<RPtr<RawExpr>> args);
    RawCompound(RawType type, RPtr<RawExpr> arg);
    RawCompound(RawType type, RPtr<RawExpr> arg0, RPtr<RawExpr> arg1);

private:
    void NoteArg(const RPtr<RawExpr>& arg);
    RPtr<RawExpr>* Args() { return m_argCount <= kInlineArgs ? m_inlineArgs : m_moreArgs.get(); }
    const RPtr<RawExpr>* Args() const { return m_argCount <= kInlineArgs ? m_inlineArgs : m_moreArgs.get(); }

    // Most nodes have one or two arguments: held in the node itself, a node being one
    // allocation (a linear programme makes two nodes a term). More are held in m_moreArgs.
    static constexpr std::size_t kInlineArgs = 2;
    RPtr<RawExpr> m_inlineArgs[kInlineArgs];
    std::unique_ptr<RPtr<RawExpr>[]> m_moreArgs;
    std::uint32_t m_argCount = 0;
    mutable RPtr<RawArr> m_args;
    mutable std::once_flag m_argsMade;
    bool m_hasVariables = false;
    std::uint16_t m_depth = 1;
};

} // namespace TavLanguage
