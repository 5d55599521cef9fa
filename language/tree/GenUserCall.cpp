/*
 * Checks and generates a call of a user-defined constraint or function, or of the built-in circuit
 * when no definition is found. Check types each argument, finds the definition, binds each
 * parameter to its argument's type and checks the body again for this call. The context's
 * expanding stack refuses a call that reaches a body still being checked. Gen and Emit both go
 * through Expand, which binds each parameter to its generated argument value, builds or posts the
 * body, and removes the bindings afterwards. A function's body constraints go to the side sink or
 * the problem, and its result expression becomes the call's value.
 */
#include "language/tree/GenUserCall.hpp"

#include "language/ParseContext.hpp"
#include "language/raw/RawCon.hpp"
#include "language/tree/ConstraintSink.hpp"
#include "language/tree/GenUserDef.hpp"
#include "language/tree/ListSink.hpp"
#include "language/tree/ProblemSink.hpp"

#include <algorithm>
#include <ostream>

namespace TavLanguage {

namespace {
const char* const kCircuit = "circuit";
} // namespace

// Null only when the name is unbound, which lets callers fall back to circuit; a name bound to
// anything other than a user constraint or function is an error instead.
GenUserDef* GenUserCall::FindDefinition(ParseContext& ctx) {
    GenSymbol* symbol = ctx.Symbols().Find(m_name);
    if (symbol == nullptr) return nullptr;
    if (symbol->kind != GenSymbol::Kind::UserConstraint && symbol->kind != GenSymbol::Kind::UserFunction) {
        throw ParserErr(*this, ParseCode::kExpectedUserConstraint, m_name);
    }
    return static_cast<GenUserDef*>(symbol->definition);
}

bool GenUserCall::Check(ParseContext& ctx) {
    for (auto& arg : m_args) {
        if (!CheckNode(*arg, ctx)) return false;
    }
    GenUserDef* def = FindDefinition(ctx);
    if (def == nullptr) {
        // Without a definition only circuit is accepted, with exactly one argument of array type,
        // and the call's type is a constraint.
        if (m_name != kCircuit) throw ParserErr(*this, ParseCode::kNameNotFound, m_name);
        if (m_args.size() != 1) throw ParserErr(*this, ParseCode::kWrongArgCount);
        const GenType& t = m_args[0]->GetThisType();
        if (!t.IsArray()) throw ParserErr(*this, ParseCode::kExpectedList);
        m_type = GenType(GenKind::Constraint);
        return true;
    }
    if (def->GetParams().size() != m_args.size()) throw ParserErr(*this, ParseCode::kWrongArgCount);
    // Each call checks the body anew: one that comes back to a body being checked never ends.
    std::vector<const void*>& expanding = ctx.Expanding();
    // The stack holds the definitions whose bodies are being checked, so finding def there means
    // the body reaches its own call.
    if (std::find(expanding.begin(), expanding.end(), def) != expanding.end())
        throw ParserErr(*this, ParseCode::kCallsItself, m_name);
    expanding.push_back(def);
    // Leave pops def on every way out of Check, including an exception from the body, so the stack
    // stays balanced for later calls.
    struct Leave {
        std::vector<const void*>& expanding;
        ~Leave() { expanding.pop_back(); }
    } leave{expanding};
    // The body is checked for this call, each parameter typed as its argument.
    const auto& params = def->GetParams();
    for (std::size_t i = 0; i < params.size(); ++i) {
        GenSymbol symbol;
        symbol.kind = GenSymbol::Kind::Parameter;
        symbol.type = m_args[i]->GetThisType();
        ctx.Symbols().Add(params[i], std::move(symbol));
    }
    const bool function = def->IsFunction();
    bool ok = def->GetBody().CheckStatements(ctx, function);
    if (ok && function) {
        ok = CheckNode(*def->GetResult(), ctx);
        def->GetBody().UnbindDeclarations(ctx);
    }
    // Parameters are removed in the reverse of the order they were added.
    for (std::size_t i = params.size(); i-- > 0;)
        ctx.Symbols().Remove(params[i]);
    if (!ok) return false;
    // A function call takes its result expression's type; a constraint call is a constraint.
    m_type = def->IsFunction() ? def->GetResult()->GetThisType() : GenType(GenKind::Constraint);
    return true;
}

// Every argument is generated before any parameter is bound, so an argument that names a parameter
// of the callee still reads the caller's binding.
template <class ExpandBody> auto GenUserCall::Expand(ParseContext& ctx, GenUserDef& def, ExpandBody expand) {
    std::vector<RPtr<RawExpr>> values;
    for (auto& arg : m_args)
        values.push_back(GenNode(*arg, ctx));
    const auto& params = def.GetParams();
    for (std::size_t i = 0; i < params.size(); ++i) {
        GenSymbol symbol;
        symbol.kind = GenSymbol::Kind::Parameter;
        symbol.type = m_args[i]->GetThisType();
        symbol.value = values[i];
        ctx.Symbols().Add(params[i], std::move(symbol));
    }
    // Unbind removes the parameters, last first, when Expand returns or the body throws.
    struct Unbind {
        ParseContext& ctx;
        const std::vector<std::string>& params;
        ~Unbind() {
            for (std::size_t i = params.size(); i-- > 0;)
                ctx.Symbols().Remove(params[i]);
        }
    } unbind{ctx, params};
    return expand();
}

RPtr<RawExpr> GenUserCall::Gen(ParseContext& ctx) {
    GenUserDef* def = FindDefinition(ctx);
    if (def == nullptr) {
        // Check has already required one array argument; the generated value must still be an
        // array.
        RPtr<RawExpr> list = GenNode(*m_args[0], ctx);
        if (!list->IsArray()) throw ParserErr(*this, ParseCode::kExpectedList);
        return RPtr<RawExpr>(new RawCon(RawType::Circuit, list));
    }
    return Expand(ctx, *def, [&]() -> RPtr<RawExpr> {
        if (!def->IsFunction()) return def->GetBody().Gen(ctx);
        // A function's own constraints go where the statement that uses it posts.
        // The result may use the body's own data, so those names stay bound until it is generated.
        if (ConstraintSink* side = ctx.SideSink()) {
            def->GetBody().EmitStatements(ctx, *side, true);
        } else {
            // Without a side sink, the body's constraints are posted straight into the problem.
            ProblemSink problem(ctx.Problem());
            def->GetBody().EmitStatements(ctx, problem, true);
        }
        RPtr<RawExpr> result = GenNode(*def->GetResult(), ctx);
        def->GetBody().UnbindDeclarations(ctx);
        return result;
    });
}

void GenUserCall::Emit(ParseContext& ctx, ConstraintSink& sink) {
    GenUserDef* def = FindDefinition(ctx);
    // Circuit calls and function calls used as statements go through the general expression path
    // of GenObj.
    if (def == nullptr || def->IsFunction()) {
        GenObj::Emit(ctx, sink);
        return;
    }
    Expand(ctx, *def, [&] {
        def->GetBody().EmitStatements(ctx, sink);
        // The value is unused; it only gives Expand something to return.
        return 0;
    });
}

void GenUserCall::Print(std::ostream& out) const {
    out << m_name << "(";
    for (std::size_t i = 0; i < m_args.size(); ++i)
        out << (i ? ", " : "") << *m_args[i];
    out << ")";
}

} // namespace TavLanguage
