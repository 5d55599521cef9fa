/*
 * Resolves a name to a value symbol in the context's table: Check copies the symbol's type, and
 * Gen returns the value bound to it at that moment.
 */
#include "language/tree/GenRef.hpp"

#include "language/Bug.hpp"
#include "language/ParseContext.hpp"

#include <ostream>

namespace TavLanguage {

namespace {
bool IsValueSymbol(const GenSymbol& s) {
    return s.kind != GenSymbol::Kind::UserConstraint && s.kind != GenSymbol::Kind::UserFunction;
}
} // namespace

bool GenRef::Check(ParseContext& ctx) {
    GenSymbol* symbol = ctx.Symbols().Find(m_name);
    if (symbol == nullptr || !IsValueSymbol(*symbol))
        throw ParserErr(*this, ParseCode::kValueNotFound, m_name);
    m_type = symbol->type;
    return true;
}

RPtr<RawExpr> GenRef::Gen(ParseContext& ctx) {
    // The name is looked up again because a range walk rebinds an index's value for each step; a
    // symbol with no bound value is a Bug.
    GenSymbol* symbol = ctx.Symbols().Find(m_name);
    if (symbol == nullptr || !IsValueSymbol(*symbol))
        throw ParserErr(*this, ParseCode::kValueNotFound, m_name);
    if (!symbol->value) throw Bug("GenRef.cpp", 27);
    return symbol->value;
}

void GenRef::Print(std::ostream& out) const {
    out << m_name;
}

} // namespace TavLanguage
