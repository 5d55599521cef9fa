#include "language/raw/RawCompound.hpp"

#include "language/Bug.hpp"

#include <algorithm>

namespace TavLanguage {

RawCompound::RawCompound(RawType type, std::vector<RPtr<RawExpr>> args) : RawExpr(type) {
    for (const auto& arg : args)
        NoteArg(arg);
    if (args.size() > kInlineArgs) m_moreArgs = std::make_unique<RPtr<RawExpr>[]>(args.size());
    m_argCount = static_cast<std::uint32_t>(args.size());
    RPtr<RawExpr>* to = Args();
    for (auto& arg : args)
        *to++ = std::move(arg);
}

RawCompound::RawCompound(RawType type, RPtr<RawExpr> arg) : RawExpr(type) {
    NoteArg(arg);
    m_inlineArgs[0] = std::move(arg);
    m_argCount = 1;
}

RawCompound::RawCompound(RawType type, RPtr<RawExpr> arg0, RPtr<RawExpr> arg1) : RawExpr(type) {
    NoteArg(arg0);
    NoteArg(arg1);
    m_inlineArgs[0] = std::move(arg0);
    m_inlineArgs[1] = std::move(arg1);
    m_argCount = 2;
}

void RawCompound::NoteArg(const RPtr<RawExpr>& arg) {
    // The same refusal as appending a null element to an array.
    if (!arg) throw Bug("RawCol.cpp", 15);
    if (!m_hasVariables && (arg->IsVar() || arg->IsCon())) m_hasVariables = true;
    const int depth = std::min(arg->GetDepth(), kDepthCeiling - 1) + 1;
    if (depth > m_depth) m_depth = static_cast<std::uint16_t>(depth);
}

RawCompound::~RawCompound() {
    if (m_args) {
        // The array shares the arguments: it goes first, leaving them to the node's own release.
        RPtr<RawExpr> args = std::move(m_args);
        ReleaseChildren(&args, 1);
    }
    ReleaseChildren(Args(), m_argCount);
}

const RPtr<RawArr>& RawCompound::GetArgs() const {
    std::call_once(m_argsMade, [this] {
        RPtr<RawArr> args(new RawArr);
        args->ReserveElements(m_argCount);
        for (const auto& arg : GetArgList())
            args->AddElement(arg);
        m_args = std::move(args);
    });
    return m_args;
}

RPtr<RawExpr> RawCompound::GetArg(int index) const {
    if (index < 0 || index >= GetArgCount()) throw Bug("RawCompound.cpp", 17);
    return Args()[index];
}

} // namespace TavLanguage
