/*
 * Declares named data, name := expression. CheckStatement records the name with its type only, so
 * later statements can be type-checked. Emit and Declare record it again with the generated value.
 * Declare also refuses a used name and notes the declaring line.
 */
#include "language/tree/GenDataDecl.hpp"

#include "language/ParseContext.hpp"

#include <ostream>

namespace TavLanguage {

bool GenDataDecl::CheckStatement(ParseContext& ctx) {
    if (!CheckNode(*m_expression, ctx)) return false;
    GenSymbol symbol;
    symbol.kind = GenSymbol::Kind::Data;
    symbol.type = m_expression->GetThisType();
    ctx.Symbols().Add(m_name, std::move(symbol));
    return true;
}

void GenDataDecl::Emit(ParseContext& ctx, ConstraintSink&) {
    // The value is needed here, so the undefined rule is held off while it is generated: a
    // constant division by zero becomes an error (see GenInducedOp::Arithmetic).
    const ParseContext::UndefinedRule value(ctx, false);
    GenSymbol symbol;
    symbol.kind = GenSymbol::Kind::Data;
    symbol.type = m_expression->GetThisType();
    symbol.value = GenNode(*m_expression, ctx);
    ctx.Symbols().Add(m_name, std::move(symbol));
}

void GenDataDecl::Declare(ParseContext& ctx) {
    if (ctx.IsNameUsed(m_name)) throw ctx.NameUsed(*this, m_name);
    if (!CheckNode(*m_expression, ctx)) throw ParserErr(*this, ParseCode::kSyntax);
    const ParseContext::UndefinedRule value(ctx, false);
    GenSymbol symbol;
    symbol.kind = GenSymbol::Kind::Data;
    symbol.type = m_expression->GetThisType();
    symbol.value = GenNode(*m_expression, ctx);
    ctx.Symbols().Add(m_name, std::move(symbol));
    ctx.NoteDeclared(m_name, GetLine());
}

void GenDataDecl::Print(std::ostream& out) const {
    out << m_name << " := " << *m_expression;
}

} // namespace TavLanguage
