/*
 * A user definition yields no expression of its own. Checking, emitting or declaring it binds its
 * name to itself as a user function or constraint, which is the symbol GenUserCall looks up.
 * Declare first refuses a name already in use and records the declaration's line.
 */
#include "language/tree/GenUserDef.hpp"

#include "language/Bug.hpp"
#include "language/ParseContext.hpp"

#include <ostream>

namespace TavLanguage {

bool GenUserDef::Check(ParseContext&) {
    return true;
}

// A definition is never meant to be generated as an expression, so reaching here raises a Bug.
RPtr<RawExpr> GenUserDef::Gen(ParseContext&) {
    throw Bug("GenUserDef.cpp", 10);
}

void GenUserDef::Bind(ParseContext& ctx) {
    GenSymbol symbol;
    symbol.kind = m_isFunction ? GenSymbol::Kind::UserFunction : GenSymbol::Kind::UserConstraint;
    symbol.definition = this;
    ctx.Symbols().Add(m_name, std::move(symbol));
}

bool GenUserDef::CheckStatement(ParseContext& ctx) {
    Bind(ctx);
    return true;
}

void GenUserDef::Emit(ParseContext& ctx, ConstraintSink&) {
    Bind(ctx);
}

void GenUserDef::Declare(ParseContext& ctx) {
    if (ctx.IsNameUsed(m_name)) throw ctx.NameUsed(*this, m_name);
    Bind(ctx);
    ctx.NoteDeclared(m_name, GetLine());
}

void GenUserDef::Print(std::ostream& out) const {
    out << (m_isFunction ? "function " : "constraint ") << m_name << "(";
    for (std::size_t i = 0; i < m_params.size(); ++i)
        out << (i ? ", " : "") << m_params[i];
    out << ") " << *m_body;
    // The result part is printed only when one is set.
    if (m_result) out << " return " << *m_result;
}

} // namespace TavLanguage
