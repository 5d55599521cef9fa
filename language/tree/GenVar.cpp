#include "language/tree/GenVar.hpp"

#include "language/ParseContext.hpp"
#include "language/raw/RawArr.hpp"
#include "language/raw/RawOp.hpp"
#include "language/tree/GenRaw.hpp"
#include "language/tree/GenVal.hpp"

#include <ostream>
#include <sstream>

namespace TavLanguage {

GenVar::GenVar(int line, std::string name, GenList indices)
    : GenObj(line), m_name(std::move(name)), m_indices(std::move(indices)) {
    if (m_indices.empty() || m_indices.size() > kMaxLiterals) return;
    int values[kMaxLiterals] = {};
    for (std::size_t i = 0; i < m_indices.size(); ++i) {
        const auto* literal = dynamic_cast<const GenVal*>(m_indices[i].get());
        if (literal == nullptr || !literal->GetIntLiteral(values[i])) return;
    }
    m_literalCount = m_indices.size();
    for (std::size_t i = 0; i < m_literalCount; ++i)
        m_literals[i] = values[i];
    GenList().swap(m_indices); // frees the nodes and the list's storage
}

namespace {
// Code 18 for a variable index that the model cannot take, with why: an element chosen by a
// variable is a value found in a list of integers (an Index), so it must be the last index.
ParserErr VariableIndexErr(const GenObj& at, bool moreIndices) {
    ParserErr err(at, ParseCode::kExpectedIntValue);
    err.SetDetail(moreIndices ? "a variable may index only the last position of a list"
                              : "a variable may index only a list of integers");
    return err;
}
} // namespace

bool GenVar::Check(ParseContext& ctx) {
    GenSymbol* symbol = ctx.Symbols().Find(m_name);
    if (symbol == nullptr || symbol->kind == GenSymbol::Kind::UserConstraint ||
        symbol->kind == GenSymbol::Kind::UserFunction) {
        throw ParserErr(*this, ParseCode::kArrayNotFound, m_name);
    }
    // Walks down the symbol's type without copying it; `made` holds a type made on the way.
    static const GenType untyped;
    static const GenType integer(GenKind::IntVal);
    const GenType* type = &symbol->type;
    GenType made;
    bool variableIndex = false;
    for (std::size_t k = 0; k < IndexCount(); ++k) {
        const GenType* indexType = &integer;
        if (m_literalCount > 0) {
            NestingGuard guard(ctx, *this); // as checking an index node would
        } else {
            if (!CheckNode(*m_indices[k], ctx)) return false;
            indexType = &m_indices[k]->GetThisType();
        }
        if (variableIndex) throw VariableIndexErr(*this, true);
        if (type->GetKind() != GenKind::Array && type->GetKind() != GenKind::Range)
            throw ParserErr(*this, ParseCode::kNotAnArray);
        if (!indexType->IsIntegral()) throw ParserErr(*this, ParseCode::kExpectedInteger);
        const GenType* element = type->HasSubTypes() ? &type->GetSubType() : &untyped;
        if (indexType->IsVariable()) {
            if (!element->IsIntValue()) throw VariableIndexErr(*this, k + 1 < IndexCount());
            variableIndex = true;
            made = GenType(GenKind::IntVar);
            element = &made;
        }
        type = element;
    }
    m_type = *type;
    return true;
}

namespace {
std::string IndexText(const RPtr<RawExpr>& index) {
    return index->ToString();
}

// The elements of a list of integer constants as an array; null when one is anything else.
RPtr<RawArr> IntTable(const RPtr<RawExpr>& list) {
    RPtr<RawCol> col = list;
    if (!col || list->IsOp()) return nullptr;
    for (int i = 0; i < col->GetSize(); ++i)
        if (!GenRaw::IsIntConst(col->GetElement(i))) return nullptr;
    RPtr<RawArr> values = list;
    if (values) return values;
    values = RPtr<RawArr>(new RawArr);
    for (int i = 0; i < col->GetSize(); ++i)
        values->AddElement(col->GetElement(i));
    return values;
}
} // namespace

RPtr<RawExpr> GenVar::Gen(ParseContext& ctx) {
    GenSymbol* symbol = ctx.Symbols().Find(m_name);
    if (symbol == nullptr || !symbol->value) throw ParserErr(*this, ParseCode::kArrayNotFound, m_name);
    RPtr<RawExpr> current = symbol->value;
    for (std::size_t k = 0; k < m_literalCount; ++k) {
        NestingGuard guard(ctx, *this); // as generating an index node would
        auto* col = dynamic_cast<RawCol*>(current.Get());
        if (col == nullptr || current->IsOp()) throw ParserErr(*this, ParseCode::kNotAnArray);
        const int i = m_literals[k];
        if (i < 0 || i >= col->GetSize()) {
            // In a constraint, a position outside a table of numbers has no value there, as for
            // every solver: the comparison that holds it is false.
            if (RPtr<RawArr> table;
                ctx.FollowsUndefinedRule() && k + 1 == IndexCount() && (table = IntTable(current)))
                return RPtr<RawExpr>(new RawOp(RawType::Index, GenRaw::Int(i), table));
            throw ParserErr(*this, ParseCode::kIndexOutOfRange, -1, std::to_string(i), m_name);
        }
        current = col->GetElement(i);
    }
    for (std::size_t n = 0; n < m_indices.size(); ++n) {
        RPtr<RawExpr> index = GenNode(*m_indices[n], ctx);
        RPtr<RawCol> col = current;
        if (!col || current->IsOp()) throw ParserErr(*this, ParseCode::kNotAnArray);
        const bool last = n + 1 == m_indices.size();
        if (index->IsVal() && index->IsInt()) {
            const int k = index->GetInt();
            if (k < 0 || k >= col->GetSize()) {
                if (RPtr<RawArr> table; ctx.FollowsUndefinedRule() && last && (table = IntTable(current)))
                    return RPtr<RawExpr>(new RawOp(RawType::Index, index, table));
                throw ParserErr(*this, ParseCode::kIndexOutOfRange, -1, IndexText(index), m_name);
            }
            current = col->GetElement(k);
            continue;
        }
        // A constant position without a value or beyond the 32-bit integers: where a value is
        // needed it is an error; in a constraint, the position of no element.
        if (!ctx.FollowsUndefinedRule() && IsUnfoldedConstant(*index))
            throw ParserErr(*this, ParseCode::kIndexOutOfRange, -1, IndexText(index), m_name);
        // A variable index: the element is chosen by the solver among integer constants.
        RPtr<RawArr> values = current;
        if (!values) {
            values = RPtr<RawArr>(new RawArr);
            for (int i = 0; i < col->GetSize(); ++i)
                values->AddElement(col->GetElement(i));
        }
        for (const auto& v : values->GetElements()) {
            if (!(v->IsVal() && v->IsInt())) throw ParserErr(*this, ParseCode::kExpectedIntValue);
        }
        current = RPtr<RawExpr>(new RawOp(RawType::Index, index, values));
    }
    return current;
}

std::string GenVar::Text() const {
    // One stream per thread, emptied for each use: setting up a stream for every indexed
    // identifier cost more than the rest of its reading.
    thread_local std::ostringstream out;
    out.str(std::string());
    out.clear();
    Print(out);
    return out.str();
}

void GenVar::Print(std::ostream& out) const {
    out << m_name;
    for (std::size_t k = 0; k < m_literalCount; ++k)
        out << "[" << m_literals[k] << "]";
    for (const auto& index : m_indices)
        out << "[" << *index << "]";
}

} // namespace TavLanguage
