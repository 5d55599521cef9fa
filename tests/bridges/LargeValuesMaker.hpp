#pragma once
// Random small models over large values, for the comparison of every road with brute-force
// enumeration: integer variables over domains at the ends of the 32-bit integers and around 0,
// variables of one value at those ends (which the folding road writes as constants), constants
// near +-2^31 and operators over constants near +-2^62 (as the parser keeps them), products and
// powers of large operands, sums of large terms, division and remainder by -1, 0 and 1, table
// lookups and counts of large values; inside comparisons, logical expressions, soft constraints
// and targets.

#include "RawBuild.hpp"

#include <climits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace OracleModels {

using namespace TavLanguage;
using namespace RawBuild;

class LargeValuesMaker {
public:
    // With `shapes`, domains of a few values far apart ({2, 20000}, {-46339, -30000, 30000})
    // and, among the others, the shapes complete search holds over them: sums and products
    // compared with <>, implies and and over scaled large terms, and targets of squares and
    // products.
    explicit LargeValuesMaker(unsigned seed, bool shapes = false) : m_random(seed), m_shapes(shapes) {}

    void Build(Problem& p) {
        Declare(p);
        const int constraints = Pick(1, 2);
        for (int i = 0; i < constraints; ++i)
            p.Post(RPtr<RawCon>(m_shapes && Chance(50) ? Shape() : Constraint(2)));
        if (Chance(20)) p.Soft(RPtr<RawCon>(Constraint(1)), Pick(1, 5));
        if (Chance(m_shapes ? 40 : 30)) {
            const E target = m_shapes && Chance(60) ? Target() : IntExpr(2);
            if (Chance(50))
                p.Minimise(target);
            else
                p.Maximise(target);
        }
    }

    // The variables of one value, by name, with that value.
    const std::vector<std::pair<std::string, int>>& Fixed() const { return m_fixed; }

private:
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_random); }
    bool Chance(int percent) { return Pick(1, 100) <= percent; }
    template <class T> const T& OneOf(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(Pick(0, static_cast<int>(items.size()) - 1))];
    }

    // A 32-bit constant: near either end, or small.
    int Large32() {
        static const std::vector<int> values = {INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1, 2147483646,
                                                65536,   -65536,  46341,       -46341,      1 << 30};
        return OneOf(values);
    }
    int Small() { return Pick(-1, 2); }

    // A few values far apart, as the shapes mode declares.
    E Sparse() {
        static const std::vector<std::vector<int>> lists = {
            {2, 20000},         {-46339, -30000, 30000},  {0, 20000000},         {0, 1, 20000000},
            {-2, 1073741824},   {46336, 46337},           {-46340, -7, 7, 46339, 46340},
            {3},                {-65536, 0, 65536},       {-1, 46341},
        };
        std::vector<E> values;
        for (int v : OneOf(lists))
            values.push_back(Int(v));
        return Arr(values);
    }

    // An integer domain: at an end of the int range, around 0, or a list holding both ends.
    E Values() {
        if (m_shapes && Chance(60)) return Sparse();
        switch (Pick(0, 3)) {
        case 0: {
            const int k = Pick(0, 3);
            return E(new RawRange(INT_MAX - k, INT_MAX));
        }
        case 1: {
            const int k = Pick(0, 3);
            return E(new RawRange(INT_MIN, INT_MIN + k));
        }
        case 2: {
            const int lo = Pick(-2, 0);
            return E(new RawRange(lo, lo + Pick(1, 3)));
        }
        default: {
            std::vector<int> all = {INT_MIN, -1, 0, 1, INT_MAX};
            std::shuffle(all.begin(), all.end(), m_random);
            all.resize(static_cast<std::size_t>(Pick(2, 4)));
            std::sort(all.begin(), all.end());
            std::vector<E> values;
            for (int v : all)
                values.push_back(Int(v));
            return Arr(values);
        }
        }
    }

    void Declare(Problem& p) {
        const int free = Pick(1, 3);
        int made = 0;
        for (int i = 0; i < free; ++i, ++made) {
            auto d = MakeR<RawDom>(RawType::IntDom, "d" + std::to_string(made), Values());
            p.csp.AddDomain(d);
            m_ints.push_back(p.IntVar("v" + std::to_string(made), d));
        }
        if (Chance(20)) m_ints.push_back(p.BoolVar("b"));
        const int fixed = Pick(0, 2);
        for (int i = 0; i < fixed; ++i, ++made) {
            const int value = Chance(70) ? Large32() : Small();
            auto d =
                MakeR<RawDom>(RawType::IntDom, "d" + std::to_string(made), E(new RawRange(value, value)));
            p.csp.AddDomain(d);
            const std::string name = "c" + std::to_string(made);
            m_ints.push_back(p.IntVar(name, d));
            m_fixed.emplace_back(name, value);
        }
    }

    // A constant: a large or small int, or an operator over constants near +-2^62 or 2^32.
    E Constant() {
        switch (Pick(0, 5)) {
        case 0:
        case 1:
            return Int(Large32());
        case 2:
            return Int(Small());
        case 3:
            return Op(RawType::Times, Int(Chance(50) ? INT_MAX : INT_MIN),
                      Int(Chance(50) ? INT_MAX : INT_MIN));
        case 4:
            return Op(RawType::Power, Int(Chance(70) ? 2 : -2), Int(OneOf(std::vector<int>{31, 32, 61, 62})));
        default:
            return Op(RawType::Times, Int(65536), Int(Chance(50) ? 65536 : -65536));
        }
    }

    E Leaf() {
        if (!m_ints.empty() && Chance(65)) return OneOf(m_ints);
        return Constant();
    }

    // A divisor among -1, 0 and 1, or anything.
    E Divisor(int depth) {
        if (Chance(60)) return Int(Pick(-1, 1));
        return IntExpr(depth);
    }

    std::vector<E> Terms(int depth) {
        std::vector<E> terms;
        const int n = Pick(1, 3);
        for (int i = 0; i < n; ++i)
            terms.push_back(IntExpr(depth));
        return terms;
    }

    std::vector<E> LargeInts() {
        std::vector<E> values;
        const int n = Pick(1, 4);
        for (int i = 0; i < n; ++i)
            values.push_back(Int(Chance(70) ? Large32() : Small()));
        return values;
    }

    E IntExpr(int depth) {
        if (depth <= 0 || Chance(30)) return Leaf();
        if (Chance(10)) return Constraint(depth - 1); // a truth used as 0 or 1
        switch (Pick(0, 13)) {
        case 0:
            return Op(RawType::Plus, IntExpr(depth - 1), IntExpr(depth - 1));
        case 1:
            return Chance(30) ? Op(RawType::Minus, IntExpr(depth - 1))
                              : Op(RawType::Minus, IntExpr(depth - 1), IntExpr(depth - 1));
        case 2:
        case 3:
            return Op(RawType::Times, IntExpr(depth - 1), IntExpr(depth - 1));
        case 4:
            return Op(RawType::Divide, IntExpr(depth - 1), Divisor(depth - 1));
        case 5:
            return Op(RawType::Modulo, IntExpr(depth - 1), Divisor(depth - 1));
        case 6:
            return Op(RawType::Power, IntExpr(depth - 1), Int(Pick(0, 3)));
        case 7:
            return Op(RawType::Abs, IntExpr(depth - 1));
        case 8:
            return Op(RawType::Sum, Arr(Terms(depth - 1)));
        case 9: {
            const std::vector<E> terms = Terms(depth - 1);
            std::vector<E> coefficients;
            for (std::size_t i = 0; i < terms.size(); ++i)
                coefficients.push_back(Int(Chance(50) ? Large32() : Small()));
            return E(new RawOp(RawType::ScalProd, Arr(terms), Arr(coefficients)));
        }
        case 10:
            return Op(Chance(50) ? RawType::Minimum : RawType::Maximum, Arr(Terms(depth - 1)));
        case 11:
            return E(new RawOp(RawType::Index, IntExpr(depth - 1), Arr(LargeInts())));
        case 12:
            return E(new RawOp(RawType::Count, Arr(Terms(depth - 1)), Arr(LargeInts())));
        default:
            return Leaf();
        }
    }

    E Constraint(int depth) {
        static const std::vector<RawType> comparisons = {RawType::Equal,   RawType::NotEqual,
                                                         RawType::Less,    RawType::LessEqual,
                                                         RawType::Greater, RawType::GreaterEqual};
        static const std::vector<RawType> logical = {RawType::And, RawType::Or, RawType::Implies,
                                                     RawType::Iff, RawType::Xor};
        if (depth > 0 && Chance(30)) {
            if (Chance(20)) return E(Con(RawType::Not, Constraint(depth - 1)));
            return E(Con(OneOf(logical), Constraint(depth - 1), Constraint(depth - 1)));
        }
        if (Chance(10))
            return E(Con(RawType::Element, {IntExpr(depth - 1), Arr(LargeInts()), IntExpr(depth - 1)}));
        return E(Con(OneOf(comparisons), IntExpr(depth - 1), IntExpr(depth - 1)));
    }

    // A term of the shapes: a variable scaled by a large constant, a sum, a product or a square
    // of variables, or an absolute value of a product.
    E ShapeTerm() {
        const E x = Leaf();
        const E y = Leaf();
        switch (Pick(0, 5)) {
        case 0:
            return Op(RawType::Times, Int(OneOf(std::vector<int>{65536, -65536, 1000, 3})), x);
        case 1:
            return Op(RawType::Plus, x, y);
        case 2:
            return Op(RawType::Times, x, y);
        case 3:
            return Op(RawType::Times, x, x);
        case 4:
            return Op(RawType::Abs, Op(RawType::Times, x, y));
        default:
            return Op(RawType::Power, x, Int(2));
        }
    }

    E ShapeComparison() {
        static const std::vector<RawType> comparisons = {RawType::NotEqual, RawType::Equal, RawType::Less,
                                                         RawType::GreaterEqual};
        const RawType kind = Chance(50) ? RawType::NotEqual : OneOf(comparisons);
        const E rhs = Chance(50) ? Int(Pick(-3, 30000)) : (Chance(50) ? Constant() : ShapeTerm());
        return E(Con(kind, Chance(30) ? Op(RawType::Plus, ShapeTerm(), Leaf()) : ShapeTerm(), rhs));
    }

    E Shape() {
        switch (Pick(0, 4)) {
        case 0:
            return E(Con(RawType::Implies, ShapeComparison(), ShapeComparison()));
        case 1:
            return E(Con(RawType::And, ShapeComparison(), ShapeComparison()));
        case 2:
            return E(Con(RawType::Not, ShapeComparison()));
        case 3:
            return E(Con(RawType::AllDifferent, Arr({ShapeTerm(), Leaf()})));
        default:
            return ShapeComparison();
        }
    }

    // A target: a square, a product, or one of them scaled or summed with a variable.
    E Target() {
        const E x = Leaf();
        const E product = Chance(50) ? Op(RawType::Times, x, x) : Op(RawType::Times, x, Leaf());
        switch (Pick(0, 2)) {
        case 0:
            return product;
        case 1:
            return Op(RawType::Plus, product, Leaf());
        default:
            return Op(RawType::Times, Int(Pick(2, 3)), product);
        }
    }

    std::mt19937 m_random;
    bool m_shapes = false;
    std::vector<E> m_ints;
    std::vector<std::pair<std::string, int>> m_fixed;
};

} // namespace OracleModels
