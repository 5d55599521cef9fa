/*
 * Stores a node's arguments in a union: up to two inline, more in an array from new[], the choice
 * following m_argCount. Constructors first note every argument, refusing nulls and taking the
 * variables flag and depth, then move the arguments in. The KnownArgs constructor takes the flag
 * and depth from its caller and does no scan. The destructor releases the children and then frees
 * whichever storage is active.
 */
#include "language/raw/RawCompound.hpp"

#include "language/Bug.hpp"

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>

namespace TavLanguage {

RawCompound::RawCompound(RawType type, std::vector<RPtr<RawExpr>> args) : RawExpr(type), m_inlineArgs{} {
    // All arguments are checked before MakeRoom, so a null argument throws before any array is
    // allocated or any argument is moved.
    for (const auto& arg : args)
        NoteArg(arg);
    MakeRoom(args.size());
    // Args() picks the storage from m_argCount, which MakeRoom has just set, so the order of these
    // calls matters.
    RPtr<RawExpr>* to = Args();
    for (auto& arg : args)
        *to++ = std::move(arg);
}

RawCompound::RawCompound(RawType type, RPtr<RawExpr> arg) : RawExpr(type), m_inlineArgs{} {
    NoteArg(arg);
    m_inlineArgs[0] = std::move(arg);
    m_argCount = 1;
}

RawCompound::RawCompound(RawType type, RPtr<RawExpr> arg0, RPtr<RawExpr> arg1)
    : RawExpr(type), m_inlineArgs{} {
    NoteArg(arg0);
    NoteArg(arg1);
    m_inlineArgs[0] = std::move(arg0);
    m_inlineArgs[1] = std::move(arg1);
    m_argCount = 2;
}

RawCompound::RawCompound(RawType type, RPtr<RawExpr> arg0, RPtr<RawExpr> arg1, KnownArgs known)
    : RawExpr(type), m_inlineArgs{std::move(arg0), std::move(arg1)}, m_argCount(2),
      m_hasVariables(known.hasVariables),
      m_depth(static_cast<std::uint16_t>(std::min(known.depth, kDepthCeiling - 1) + 1)) {}

void RawCompound::MakeRoom(std::size_t count) {
    // m_argCount is 32-bit, so larger counts are refused before allocating.
    if (count > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("too many arguments");
    if (count > kInlineArgs) {
        auto* more = new RPtr<RawExpr>[count];
        // The inline pair's lifetime ends before the pointer becomes the union's active member.
        std::destroy_n(m_inlineArgs, kInlineArgs); // empty: nothing to release
        m_moreArgs = more;
    }
    m_argCount = static_cast<std::uint32_t>(count);
}

void RawCompound::NoteArg(const RPtr<RawExpr>& arg) {
    // The same refusal as appending a null element to an array.
    if (!arg) throw Bug("RawCol.cpp", 15);
    if (!m_hasVariables && (arg->IsVar() || arg->IsCon())) m_hasVariables = true;
    // An argument of depth 3 gives 4; only a deeper result replaces m_depth.
    const int depth = std::min(arg->GetDepth(), kDepthCeiling - 1) + 1;
    if (depth > m_depth) m_depth = static_cast<std::uint16_t>(depth);
}

RawCompound::~RawCompound() {
    // The children are released first. delete[] or destroy_n then follows the same count test
    // MakeRoom used.
    ReleaseChildren(Args(), m_argCount);
    if (m_argCount > kInlineArgs)
        delete[] m_moreArgs;
    else
        std::destroy_n(m_inlineArgs, kInlineArgs);
}

RPtr<RawExpr> RawCompound::GetArg(int index) const {
    if (index < 0 || index >= GetArgCount()) throw Bug("RawCompound.cpp", 17);
    return Args()[index];
}

} // namespace TavLanguage
