#pragma once
// Base of the nodes that have arguments: operators, constraints, soft constraints, objectives.
// The arguments are held in the node itself.
// Invariant: no argument is null, and the arguments never change after construction.

#include "language/raw/RawArr.hpp"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

namespace TavLanguage {

class RawCompound : public RawExpr {
public:
    ~RawCompound() override;
    RPtr<RawExpr> GetArg(int index) const override;
    int GetArgCount() const override { return static_cast<int>(m_argCount); }
    int GetDepth() const override { return m_depth; }
    // The arguments in order.
    std::span<const RPtr<RawExpr>> GetArgList() const { return {Args(), m_argCount}; }
    // True when an argument is a variable, an expression over variables or a constraint.
    bool ArgsHaveVariables() const { return m_hasVariables; }

    // What a node learns of its two arguments, given by a maker that knows it already (the
    // terms of a linear sum, made by the hundred thousand): whether one is a variable, an
    // expression over variables or a constraint, and the deeper one's depth.
    struct KnownArgs {
        bool hasVariables;
        int depth;
    };

protected:
    RawCompound(RawType type, std::vector<RPtr<RawExpr>> args);
    RawCompound(RawType type, RPtr<RawExpr> arg);
    RawCompound(RawType type, RPtr<RawExpr> arg0, RPtr<RawExpr> arg1);
    // Both arguments non-null and `known` true of them.
    RawCompound(RawType type, RPtr<RawExpr> arg0, RPtr<RawExpr> arg1, KnownArgs known);

private:
    void NoteArg(const RPtr<RawExpr>& arg);
    // Room for `count` arguments, all empty: in the node itself up to kInlineArgs, else an array.
    void MakeRoom(std::size_t count);
    RPtr<RawExpr>* Args() { return m_argCount <= kInlineArgs ? m_inlineArgs : m_moreArgs; }
    const RPtr<RawExpr>* Args() const { return m_argCount <= kInlineArgs ? m_inlineArgs : m_moreArgs; }

    // Most nodes have one or two arguments: held in the node itself, a node being one
    // allocation of 40 bytes (a linear programme makes two nodes a term). More are held in an
    // array of their own, whose pointer takes the place of those two.
    static constexpr std::size_t kInlineArgs = 2;
    union {
        RPtr<RawExpr> m_inlineArgs[kInlineArgs]; // while m_argCount <= kInlineArgs
        RPtr<RawExpr>* m_moreArgs;               // otherwise, from new[]
    };
    std::uint32_t m_argCount = 0;
    bool m_hasVariables = false;
    std::uint16_t m_depth = 1;
};

} // namespace TavLanguage
