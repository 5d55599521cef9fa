// The complete-search bridge: linear arithmetic (forms, products, comparisons of forms).
#include "bridges/RawGFCSolver.hpp"

#include "bridges/MirroredComparison.hpp"
#include "bridges/RawGFCHelpers.hpp"
#include "bridges/RawKindVisitor.hpp"
#include "bridges/RawRanges.hpp"
#include "bridges/TranslationError.hpp"
#include "platform/IntArithmetic.hpp"

#include "complete/FiniteDomain.hpp"
#include "complete/FiniteDomainSpec.hpp"
#include "complete/IntVar.hpp"
#include "complete/Value.hpp"
#include "complete/constraints/Equal.hpp"
#include "complete/constraints/LessThan.hpp"
#include "complete/constraints/LessThanEq.hpp"
#include "complete/constraints/NotEqual.hpp"
#include "complete/constraints/NotEqualOffset.hpp"
#include "complete/induced/DivOp.hpp"
#include "complete/induced/LinearOp.hpp"
#include "complete/induced/ModOp.hpp"
#include "complete/induced/PowerOp.hpp"
#include "complete/induced/TimesOp.hpp"

#include <algorithm>
#include <climits>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

using namespace TavLanguage;

namespace TavBridges {

using namespace RawGFCHelpers;

namespace {

// The result of the shared checked arithmetic, refused past the 64-bit integers as every road
// refuses an expression (rearranging a comparison, its sides' difference or a coefficient times
// a scale, can pass them where no expression the user wrote does: the refusal names the
// expression being rearranged).
long long Checked(Platform::CheckedInt r, const RawExpr& where) {
    if (!r.IsExact()) throw IntegerOverflow(where);
    return r.value;
}

// a * b, refused past the 64-bit integers.
long long Scaled(long long a, long long b, const RawExpr& where) {
    return Checked(Platform::CheckedMul(a, b), where);
}

// a + b, refused past the 64-bit integers.
long long Added(long long a, long long b, const RawExpr& where) {
    return Checked(Platform::CheckedAdd(a, b), where);
}

} // namespace

void RawGFCSolver::Linear::Add(const Linear& other, long long factor, const RawExpr& where) {
    for (std::size_t i = 0; i < other.terms.size(); ++i) {
        terms.push_back(other.terms[i]);
        coefficients.push_back(Scaled(other.coefficients[i], factor, where));
    }
    constant = Added(constant, Scaled(other.constant, factor, where), where);
}

void RawGFCSolver::Linearize(const RPtr<RawExpr>& expr, long long scale, Linear& into) {
    CheckStop();
    const RawExpr& node = *expr;
    const auto addConstant = [&](long long value) {
        into.constant = Added(into.constant, Scaled(scale, value, node), node);
    };
    // Nested arithmetic is read here rather than through the table: check its shape as the
    // table would.
    if (IsArithmetic(node)) ExpressionTable().CheckArgCount(node);
    switch (node.GetType()) {
    case RawType::BoolVal:
    case RawType::IntVal:
    case RawType::FltVal:
        addConstant(ToValue(expr).GetInt());
        return;
    case RawType::Plus:
    case RawType::Minus: {
        // A sum of many terms is a tree of + and -: its operands are gathered with their signs
        // and translated in the order the tree gives (the second operand of each node first,
        // as every two-operand expression is translated), then appended once each in the
        // order written, rather than copied into the form of every level above them.
        struct Operand {
            RPtr<RawExpr> expr;
            long long scale;
        };
        std::vector<Operand> pending{{expr, scale}};
        std::vector<Operand> operands; // from the last written to the first
        std::size_t nodes = 0;
        while (!pending.empty()) {
            Operand next = std::move(pending.back());
            pending.pop_back();
            const RawExpr& sub = *next.expr;
            if (sub.GetType() != RawType::Plus && sub.GetType() != RawType::Minus) {
                operands.push_back(std::move(next));
                continue;
            }
            if (++nodes % 4096 == 0) CheckStop();
            ExpressionTable().CheckArgCount(sub);
            const bool minus = sub.GetType() == RawType::Minus;
            if (minus && sub.GetArgCount() == 1) {
                pending.push_back({RawArg(next.expr, 0), Checked(Platform::CheckedNeg(next.scale), sub)});
                continue;
            }
            pending.push_back({RawArg(next.expr, 0), next.scale});
            pending.push_back(
                {RawArg(next.expr, 1), minus ? Checked(Platform::CheckedNeg(next.scale), sub) : next.scale});
        }
        Linear translated;
        std::vector<std::size_t> starts;
        starts.reserve(operands.size() + 1);
        for (const Operand& operand : operands) {
            starts.push_back(translated.terms.size());
            Linearize(operand.expr, operand.scale, translated);
        }
        starts.push_back(translated.terms.size());
        into.terms.reserve(into.terms.size() + translated.terms.size());
        into.coefficients.reserve(into.coefficients.size() + translated.terms.size());
        for (std::size_t k = operands.size(); k-- > 0;)
            for (std::size_t i = starts[k]; i < starts[k + 1]; ++i) {
                into.terms.push_back(translated.terms[i]);
                into.coefficients.push_back(translated.coefficients[i]);
            }
        into.constant = Added(into.constant, translated.constant, node);
        return;
    }
    case RawType::Times: {
        Linear b;
        Linearize(RawArg(expr, 1), 1, b);
        Linear a;
        Linearize(RawArg(expr, 0), 1, a);
        if (b.terms.empty()) {
            into.Add(a, Scaled(scale, b.constant, node), node);
        } else if (a.terms.empty()) {
            into.Add(b, Scaled(scale, a.constant, node), node);
        } else {
            Variable* left = LinearVariable(a, RawArg(expr, 0).Get());
            Variable* right = LinearVariable(b, RawArg(expr, 1).Get());
            AddProduct(left, right, node, scale, into);
        }
        return;
    }
    case RawType::Sum:
    case RawType::ScalProd: {
        const bool scalar = node.GetType() == RawType::ScalProd;
        RefuseSets(expr, 0);
        std::vector<GFCLib::Value> coefficients;
        if (scalar) {
            RefuseSets(expr, 1);
            coefficients = GetValueList(RawArg(expr, 1));
        }
        const RPtr<RawExpr> list = RawArg(expr, 0);
        if (!list->IsArray()) throw TranslationError("A list was expected: " + Name(*list));
        if (scalar && coefficients.size() != static_cast<std::size_t>(list->GetSize()))
            throw TranslationError("ScalProd needs one coefficient per term: " + Name(node));
        for (int i = 0; i < list->GetSize(); ++i)
            Linearize(list->GetElement(i),
                      scalar ? Scaled(scale, coefficients[static_cast<std::size_t>(i)].GetInt(), node)
                             : scale,
                      into);
        return;
    }
    default: {
        if (long long value = 0; ExactConstant(node, value)) {
            addConstant(value);
            return;
        }
        CPObject* term = TranslateTerm(expr);
        if (term == nullptr) throw TranslationError("Cannot translate " + Name(node));
        if (term->IsValue()) {
            addConstant(term->GetValue().GetInt());
            return;
        }
        into.terms.push_back(term);
        into.coefficients.push_back(scale);
        return;
    }
    }
}

void RawGFCSolver::AddProduct(Variable* left, Variable* right, const RawExpr& node, long long scale,
                              Linear& into) {
    const auto product = [&](CPObject* x, CPObject* y) {
        auto op = std::make_unique<GFCLib::TimesOp>();
        op->SetSaturating(true);
        Naming(&node, [&] { op->ComputeDomain(x, y); });
        return op;
    };
    const auto halve = [&](auto op, Variable* x) {
        op->SetSaturating(true);
        Naming(&node, [&] { op->ComputeDomainChecked(x, OwnValue(GFCLib::Value(2))); });
        return op;
    };
    const auto exact = [](const GFCLib::IntBinOp& op) { return !op.LeavesIntRange(); };
    if (left == right) {
        // x * x is a square: its values are the squares of x's, where a product over two
        // operands would also take x's values times one another (negative ones among them).
        auto square = std::make_unique<GFCLib::PowerOp>();
        square->SetSaturating(true);
        Naming(&node, [&] { square->ComputeDomainChecked(left, OwnValue(GFCLib::Value(2))); });
        into.terms.push_back(ShareOrAdd(square.release(), &node));
        into.coefficients.push_back(scale);
        return;
    }
    std::unique_ptr<GFCLib::TimesOp> whole = product(left, right);
    if (exact(*whole) || whole->ExceedsIntRange()) {
        into.terms.push_back(ShareOrAdd(whole.release(), &node));
        into.coefficients.push_back(scale);
        return;
    }
    // The products fit 32 bits but span more values than a domain holds (nearly 2^32 over
    // [-46340, 46340]): x * y = 2 * (x / 2) * y + (x % 2) * y, whose two products span half as
    // many each and are held exactly. x = 2 * (x / 2) + x % 2, stated beside them, carries
    // what the search learns of the halves back to x.
    for (auto [x, y] : {std::pair{left, right}, std::pair{right, left}}) {
        auto half = halve(std::make_unique<GFCLib::DivOp>(), x);
        auto rest = halve(std::make_unique<GFCLib::ModOp>(), x);
        if (!exact(*product(half.get(), y)) || !exact(*product(rest.get(), y))) continue;
        whole.reset();
        Variable* h = ShareOrAdd(half.release(), &node);
        Variable* r = ShareOrAdd(rest.release(), &node);
        into.terms.push_back(ShareOrAdd(product(h, y).release(), &node));
        into.coefficients.push_back(Scaled(scale, 2, node));
        into.terms.push_back(ShareOrAdd(product(r, y).release(), &node));
        into.coefficients.push_back(scale);
        Linear identity;
        identity.terms = {x, h, r};
        identity.coefficients = {1, -2, -1};
        // Compared with 0 only: it may saturate at +-2^30, as a wide x makes it.
        Variable* difference = LinearVariable(identity, &node, true);
        CountComparison(difference, 0);
        Post(new GFCLib::Equal(difference, OwnValue(GFCLib::Value(0))));
        return;
    }
    // Neither halving fits (an operand near 2^30 times one of a few values): refused unless
    // compared with a constant.
    into.terms.push_back(ShareOrAdd(whole.release(), &node));
    into.coefficients.push_back(scale);
}

Variable* RawGFCSolver::LinearVariable(const Linear& form, const RawExpr* source, bool narrow) {
    if (form.terms.size() == 1 && form.coefficients[0] == 1 && form.constant == 0 &&
        form.terms[0]->IsVariable())
        return static_cast<Variable*>(form.terms[0]);
    auto op = std::make_unique<GFCLib::LinearOp>();
    if (narrow)
        op->SetSaturating(true, -(1LL << 30), (1LL << 30) - 1);
    else
        op->SetSaturating(true);
    try {
        Naming(source, [&] { op->InitTerms(form.terms, form.coefficients, form.constant); });
    } catch (const Platform::ResourceError&) {
        // The form's terms (the halves of a product, say) may span more than the expression
        // itself: the refusal counts the expression's own values.
        if (source == nullptr || (source->GetType() != RawType::Times && source->GetType() != RawType::Power))
            throw;
        const RawRanges::Bounds b = RawRanges(*m_problem).Of(*source);
        if (b.lo < GFCLib::IntVar::kMinInt || b.hi > GFCLib::IntVar::kMaxInt) throw;
        const long long count = b.hi - b.lo + 1;
        throw Platform::ResourceError("The domain of an expression has " + std::to_string(count) +
                                      " values; complete search holds at most " +
                                      std::to_string(GFCLib::FiniteDomainSpec::kMaxUniverseSize) + ": " +
                                      Name(*source));
    }
    // Terms that cancel out may leave a single variable.
    if (GFCLib::AffineView only; op->ReadsAsUnit(only) && only.a == 1 && only.b == 0) return only.x;
    return ShareOrAdd(op.release(), source);
}

GFCLib::Constraint* RawGFCSolver::LinearComparison(const RPtr<RawExpr>& expr) {
    // lhs op rhs as (lhs - rhs without its constant) op (- that constant); the second side
    // first, as every comparison is translated.
    Linear rhs;
    Linearize(RawArg(expr, 1), -1, rhs);
    Linear difference;
    Linearize(RawArg(expr, 0), 1, difference);
    difference.Add(rhs, 1, *expr);
    // In 128 bits: the constant may be the least 64-bit integer, whose negation is not one.
    __int128 bound = -static_cast<__int128>(difference.constant);
    difference.constant = 0;
    RawType kind = expr->GetType();
    // One form for every way of writing the comparison: a term given twice is one term, terms
    // follow their variables' creation, and the first coefficient is positive (the comparison
    // mirrored otherwise), so that x - y <> k and y - x <> -k share one induced variable, and a
    // term whose values leave the int range, compared exactly only when it stands alone with
    // coefficient 1, is not lost to a minus sign.
    {
        std::vector<std::pair<GFCLib::Variable*, long long>> merged;
        std::unordered_map<const GFCLib::Variable*, std::size_t> position;
        position.reserve(difference.terms.size());
        for (std::size_t i = 0; i < difference.terms.size(); ++i) {
            if (i % 4096 == 0) CheckStop();
            auto* v = static_cast<GFCLib::Variable*>(difference.terms[i]);
            const auto [at, fresh] = position.emplace(v, merged.size());
            if (fresh)
                merged.emplace_back(v, difference.coefficients[i]);
            else
                merged[at->second].second =
                    Added(merged[at->second].second, difference.coefficients[i], *expr);
        }
        merged.erase(
            std::remove_if(merged.begin(), merged.end(), [](const auto& t) { return t.second == 0; }),
            merged.end());
        std::stable_sort(merged.begin(), merged.end(),
                         [](const auto& a, const auto& b) { return a.first->GetId() < b.first->GetId(); });
        const bool mirror = !merged.empty() && merged.front().second < 0;
        difference.terms.clear();
        difference.coefficients.clear();
        for (const auto& [v, c] : merged) {
            difference.terms.push_back(v);
            difference.coefficients.push_back(mirror ? Checked(Platform::CheckedNeg(c), *expr) : c);
        }
        if (mirror) {
            bound = -bound;
            kind = MirroredComparison(kind);
        }
    }
    // A constant beyond every value of the terms decides the comparison, however far past the
    // int range it lies (2^62, written as a power): it becomes that truth.
    {
        __int128 lo = 0;
        __int128 hi = 0;
        bool known = true;
        for (std::size_t i = 0; i < difference.terms.size() && known; ++i) {
            // A saturated term's ends stand for every value past them: no bounds to decide by.
            const auto* x = dynamic_cast<const GFCLib::IntVar*>(difference.terms[i]);
            if (x == nullptr || LeavesIntRange(*x)) {
                known = false;
                break;
            }
            const __int128 p = static_cast<__int128>(difference.coefficients[i]) * x->MinInt();
            const __int128 q = static_cast<__int128>(difference.coefficients[i]) * x->MaxInt();
            lo += std::min(p, q);
            hi += std::max(p, q);
        }
        if (known && (bound < lo || bound > hi)) {
            const bool below = bound < lo; // every value of the terms is above the constant
            bool holds = false;
            switch (kind) {
            case RawType::NotEqual:
                holds = true;
                break;
            case RawType::Greater:
            case RawType::GreaterEqual:
                holds = below;
                break;
            case RawType::Less:
            case RawType::LessEqual:
                holds = !below;
                break;
            default:
                break;
            }
            return new GFCLib::Equal(OwnValue(GFCLib::Value(0)), OwnValue(GFCLib::Value(holds ? 0 : 1)));
        }
    }
    // A disequality of two variables with unit coefficients of opposite signs (q[i] - q[j] <> k,
    // q[i] + i <> q[j] + j) needs no variable for the difference, while it can take single values
    // out of both; over ranges too wide for that, the difference is held as a sum is.
    if (kind == RawType::NotEqual && difference.terms.size() == 2 && difference.coefficients[0] == 1 &&
        difference.coefficients[1] == -1) {
        auto* a = dynamic_cast<GFCLib::IntVar*>(difference.terms[0]);
        auto* b = dynamic_cast<GFCLib::IntVar*>(difference.terms[1]);
        const auto explicitly = [](const GFCLib::IntVar* v) {
            return v->GetDomain().UniverseSize() <= GFCLib::FiniteDomain::kMaxExplicitSize;
        };
        if (a != nullptr && b != nullptr && explicitly(a) && explicitly(b) && bound >= LLONG_MIN &&
            bound <= LLONG_MAX)
            return new GFCLib::NotEqualOffset(a, b, static_cast<long long>(bound));
    }
    // The constant must lie strictly inside the int range for a saturated side to compare
    // exactly, and a side must span no more values than a domain holds: otherwise the constant
    // moves into the linear form, which is then compared with 0.
    bool narrow = false;
    if (!difference.terms.empty()) {
        __int128 span = 1;
        for (std::size_t i = 0; i < difference.terms.size(); ++i)
            if (const auto* x = dynamic_cast<const GFCLib::IntVar*>(difference.terms[i]))
                span += (static_cast<__int128>(x->MaxInt()) - x->MinInt()) *
                        (difference.coefficients[i] < 0 ? -difference.coefficients[i]
                                                        : difference.coefficients[i]);
        narrow = span > GFCLib::FiniteDomainSpec::kMaxUniverseSize;
    }
    if (narrow || bound <= GFCLib::IntVar::kMinInt || bound >= GFCLib::IntVar::kMaxInt) {
        if (difference.terms.empty()) {
            bound = std::clamp<__int128>(bound, GFCLib::IntVar::kMinInt + 1, GFCLib::IntVar::kMaxInt - 1);
        } else {
            if (-bound < LLONG_MIN || -bound > LLONG_MAX) throw IntegerOverflow(*expr);
            difference.constant = static_cast<long long>(-bound);
            bound = 0;
        }
    }
    CPObject* left = difference.terms.empty()
                         ? OwnValue(GFCLib::Value(0))
                         : static_cast<CPObject*>(LinearVariable(difference, expr.Get(), narrow));
    if (left->IsVariable()) CountComparison(left, static_cast<long long>(bound));
    CPObject* right = OwnValue(GFCLib::Value(static_cast<int>(bound)));
    switch (kind) {
    case RawType::Equal:
        return new GFCLib::Equal(left, right);
    case RawType::NotEqual:
        return new GFCLib::NotEqual(left, right);
    case RawType::Less:
        return new GFCLib::LessThan(left, right);
    case RawType::LessEqual:
        return new GFCLib::LessThanEq(left, right);
    case RawType::Greater:
        return new GFCLib::LessThan(right, left);
    default:
        return new GFCLib::LessThanEq(right, left);
    }
}

} // namespace TavBridges
