#pragma once
// Random small models made kind by kind from the raw kinds table, for the comparison of every
// solver with brute-force enumeration: each constraint, operator, soft constraint and objective
// of the table is made with operands of its arguments' sorts, nested, with comparisons and
// logical expressions standing as integer operands and list members; variables are integers over
// negative and hole-filled domains, booleans, strings and sets over domains that may list a value
// twice. KindEntries() says for every kind of the table how the maker meets it, so that a kind
// added to the language without an entry here fails a test.

#include "RawBuild.hpp"

#include "language/raw/RawKinds.hpp"
#include "language/raw/RawSet.hpp"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace OracleModels {

using namespace TavLanguage;
using namespace RawBuild;

// How the maker meets a kind.
enum class Making {
    Node,     // made as a node of its own, with operands of its sorts
    Declared, // made by the declarations of the model (domains, variables, constants, lists)
    Left,     // not made: `why` says where it is compared instead
};

struct KindEntry {
    RawType type;
    Making making;
    const char* why; // for Left: the reason
};

// One entry for every kind the maker knows; KindEntries() must cover the whole kinds table.
inline const std::vector<KindEntry>& KindEntries() {
    using enum Making;
    static const std::vector<KindEntry> entries = {
        {RawType::AllDifferent, Node, ""},
        {RawType::Sequence, Node, ""},
        {RawType::Circuit, Node, ""},
        {RawType::Element, Node, ""},
        {RawType::Member, Node, ""},
        {RawType::NotMember, Node, ""},
        {RawType::AllDisjoint, Node, ""},
        {RawType::Subset, Node, ""},
        {RawType::StrictSubset, Node, ""},
        {RawType::Equal, Node, ""},
        {RawType::Greater, Node, ""},
        {RawType::GreaterEqual, Node, ""},
        {RawType::Less, Node, ""},
        {RawType::LessEqual, Node, ""},
        {RawType::NotEqual, Node, ""},
        {RawType::And, Node, ""},
        {RawType::Or, Node, ""},
        {RawType::Implies, Node, ""},
        {RawType::Iff, Node, ""},
        {RawType::Xor, Node, ""},
        {RawType::Not, Node, ""},
        {RawType::Unused21, Left, "no node has this code"},
        {RawType::Minimum, Node, ""},
        {RawType::Maximum, Node, ""},
        {RawType::IntDom, Declared, ""},
        {RawType::BoolDom, Declared, ""},
        {RawType::SetDom, Declared, ""},
        {RawType::FltDom, Left, "real domains are linear programmes' only: compared with glpsol's optima"},
        {RawType::StrDom, Declared, ""},
        {RawType::Cardinality, Node, ""},
        {RawType::Count, Node, ""},
        {RawType::Sum, Node, ""},
        {RawType::ScalProd, Node, ""},
        {RawType::Plus, Node, ""},
        {RawType::Minus, Node, ""},
        {RawType::Times, Node, ""},
        {RawType::Divide, Node, ""},
        {RawType::Modulo, Node, ""},
        {RawType::Abs, Node, ""},
        {RawType::Power, Node, ""},
        {RawType::Union, Node, ""},
        {RawType::Intersection, Node, ""},
        {RawType::Index, Node, ""},
        {RawType::CountSets, Node, ""},
        {RawType::Constraint, Left, "a type tag, no node of its own"},
        {RawType::SoftConstraint, Node, ""},
        {RawType::Array, Declared, ""},
        {RawType::Set, Left, "a type tag: set values are SetVal nodes"},
        {RawType::Range, Declared, ""},
        {RawType::Tuple, Left,
         "tuples are constants no solver takes as an operand (walked by the kinds test)"},
        {RawType::BoolVar, Declared, ""},
        {RawType::BoolVal, Declared, ""},
        {RawType::IntVar, Declared, ""},
        {RawType::IntVal, Declared, ""},
        {RawType::FltVar, Left, "real variables are linear programmes' only: compared with glpsol's optima"},
        {RawType::FltVal, Left, "real constants are linear programmes' only: compared with glpsol's optima"},
        {RawType::SetVar, Declared, ""},
        {RawType::SetVal, Declared, ""},
        {RawType::StrVar, Declared, ""},
        {RawType::StrVal, Declared, ""},
        {RawType::Minimise, Node, ""},
        {RawType::Maximise, Node, ""},
        {RawType::Untyped, Left, "a type tag, no node of its own"},
    };
    return entries;
}

// What a model is made of.
enum class Shape {
    General,   // integers, booleans and strings, now and then a set
    Sets,      // set variables first, with integers tied to them
    Schedules, // start times of operations kept pairwise apart, as a job or a machine
    SetCounts, // set variables counted by the values they hold, compared and optimised
};

// Builds one random model from a seed. Small enough for brute force: at most four decision
// variables, integer domains of at most four values, set domains of at most three; a schedule
// has at most five starts over at most seven values each (four and a makespan when it has one).
class KindsModelMaker {
public:
    KindsModelMaker(unsigned seed, Shape shape) : m_random(seed), m_shape(shape) {
        for (const KindEntry& entry : KindEntries()) {
            const RawKind* kind = FindRawKind(entry.type);
            if (entry.making != Making::Node || kind == nullptr) continue;
            if (kind->family == RawFamily::Constraint) m_constraints.push_back(kind);
            // A count of sets is made where Count's list turns out to hold sets (CountList).
            if (kind->family == RawFamily::Operator && entry.type != RawType::CountSets) {
                const bool set = entry.type == RawType::Union || entry.type == RawType::Intersection;
                (set ? m_setOperators : m_intOperators).push_back(kind);
            }
        }
    }

    void Build(Problem& p) {
        if (m_shape == Shape::Schedules) {
            BuildSchedule(p);
            return;
        }
        if (m_shape == Shape::SetCounts) {
            BuildSetCounts(p);
            return;
        }
        Declare(p);
        const int constraints = Pick(1, 2);
        for (int i = 0; i < constraints; ++i)
            p.Post(RPtr<RawCon>(Constraint(2)));
        if (Chance(25)) {
            const int soft = Pick(1, 2);
            for (int i = 0; i < soft; ++i)
                p.Soft(RPtr<RawCon>(Constraint(1)), Pick(1, 5));
        }
        if (Chance(30)) {
            if (Chance(50))
                p.Minimise(IntExpr(2));
            else
                p.Maximise(IntExpr(2));
        }
    }

private:
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_random); }
    bool Chance(int percent) { return Pick(1, 100) <= percent; }
    template <class T> const T& OneOf(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(Pick(0, static_cast<int>(items.size()) - 1))];
    }

    // Three to five operations of durations 1 to 3 on one machine, each pair kept apart by
    // (a + da <= b) or (b + db <= a) in one of the forms users write (now and then after a weaker
    // one over the same pair), now and then a second machine for three of them, a look-alike (a
    // pair left out, an operation lasting longer in one pair than in the others), a precedence,
    // a makespan after every operation (declared first or last) that is minimised, a weighted
    // lateness or distance from due times, another objective, or another constraint of the
    // table.
    void BuildSchedule(Problem& p) {
        const bool makespan = Chance(40);
        const int n = makespan ? Pick(3, 4) : Pick(3, 5);
        E end;
        const auto declareMakespan = [&] {
            const int lo = Pick(3, 6);
            end = p.IntVar("m", p.IntRange("dm", lo, lo + Pick(2, 4)));
        };
        if (makespan && Chance(50)) declareMakespan();
        std::vector<int> durations;
        for (int i = 0; i < n; ++i) {
            const std::string name = std::to_string(i);
            E values;
            const int lo = Pick(0, 2);
            if (Chance(20)) {
                std::vector<E> listed;
                for (int v = lo; v <= lo + 6; v += Pick(1, 3))
                    listed.push_back(Int(v));
                values = Arr(listed);
            } else {
                values = E(new RawRange(lo, lo + Pick(2, 5)));
            }
            auto d = MakeR<RawDom>(RawType::IntDom, "d" + name, values);
            p.csp.AddDomain(d);
            m_ints.push_back(p.IntVar("s" + name, d));
            durations.push_back(Pick(1, 3));
        }
        if (makespan && !end) declareMakespan();
        std::vector<int> all(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            all[static_cast<std::size_t>(i)] = i;
        ApartPairwise(p, all, durations);
        if (n >= 4 && Chance(40)) {
            std::vector<int> some = all;
            std::shuffle(some.begin(), some.end(), m_random);
            some.resize(3);
            std::vector<int> other(static_cast<std::size_t>(n));
            for (int& d : other)
                d = Pick(1, 2);
            ApartPairwise(p, some, other);
        }
        if (Chance(30)) {
            const int a = Pick(0, n - 1);
            const int b = (a + Pick(1, n - 1)) % n;
            p.Post(RPtr<RawCon>(Order(Start(a), durations[static_cast<std::size_t>(a)], Start(b))));
        }
        if (Chance(15)) p.Post(RPtr<RawCon>(Constraint(1)));
        if (makespan) {
            for (int i = 0; i < n; ++i)
                p.Post(RPtr<RawCon>(Order(Start(i), durations[static_cast<std::size_t>(i)], end)));
            p.Minimise(end);
        } else if (Chance(15)) {
            // The weighted lateness of each operation past a due time, or its distance from it.
            E sum;
            for (int i = 0; i < n; ++i) {
                const E past =
                    Op(RawType::Plus, Start(i), Int(durations[static_cast<std::size_t>(i)] - Pick(2, 6)));
                const E late =
                    Chance(70) ? Op(RawType::Maximum, Arr({Int(0), past})) : Op(RawType::Abs, past);
                const E term = Op(RawType::Times, Int(Pick(1, 3)), late);
                sum = i == 0 ? term : Op(RawType::Plus, sum, term);
            }
            p.Minimise(sum);
        } else if (Chance(25)) {
            E sum = Op(RawType::Plus, Start(Pick(0, n - 1)),
                       Op(RawType::Times, Int(Pick(-2, 2)), Start(Pick(0, n - 1))));
            if (Chance(50))
                p.Minimise(sum);
            else
                p.Maximise(sum);
        }
    }

    E Start(int i) const { return m_ints[static_cast<std::size_t>(i)]; }

    // Two or three set variables (and now and then an integer) whose counts by the values they
    // hold are compared with a constant, a variable or another count, stand in arithmetic and
    // conditions, or are optimised; now and then another constraint of the table beside them.
    void BuildSetCounts(Problem& p) {
        const int sets = Pick(2, 3);
        for (int i = 0; i < sets; ++i) {
            auto d = MakeR<RawDom>(RawType::SetDom, "sd" + std::to_string(i), SetValues());
            p.csp.AddDomain(d);
            m_sets.push_back(p.SetVar("s" + std::to_string(i), d));
        }
        if (sets < 4 && Chance(40)) {
            auto d = MakeR<RawDom>(RawType::IntDom, "d" + std::to_string(sets), IntValues());
            p.csp.AddDomain(d);
            m_ints.push_back(p.IntVar("v" + std::to_string(sets), d));
        }
        static const RawType comparisons[] = {RawType::Equal,     RawType::NotEqual, RawType::Less,
                                              RawType::LessEqual, RawType::Greater,  RawType::GreaterEqual};
        const int posted = Pick(1, 2);
        for (int i = 0; i < posted; ++i) {
            const RawType type = comparisons[Pick(0, 5)];
            E other = Chance(60) ? Int(Pick(0, 3)) : Chance(50) ? SetCount(1) : IntExpr(1);
            if (Chance(20)) other = Op(RawType::Plus, other, SetCount(0));
            E compared = E(Con(type, SetCount(1), other));
            if (Chance(20))
                compared = E(Con(Chance(50) ? RawType::Or : RawType::Implies, compared, Constraint(1)));
            p.Post(RPtr<RawCon>(compared));
        }
        if (Chance(25)) p.Post(RPtr<RawCon>(Constraint(2)));
        if (Chance(15))
            p.Soft(RPtr<RawCon>(Con(RawType::LessEqual, SetCount(0), Int(Pick(0, 2)))), Pick(1, 5));
        if (Chance(30)) {
            E target = Chance(70) ? SetCount(1) : IntExpr(2);
            if (Chance(50))
                p.Minimise(target);
            else
                p.Maximise(target);
        }
    }

    // A count of sets: one to four sets, mostly variables (one may stand twice), now and then a
    // constant or (deeper) a union or intersection of variables; one to three counted values.
    E SetCount(int depth) {
        std::vector<E> sets;
        const int n = Pick(1, 4);
        for (int i = 0; i < n; ++i) {
            const int pick = Pick(1, 100);
            if (pick <= 15) {
                sets.push_back(SetConstant());
            } else if (pick <= 30 && depth > 0) {
                std::vector<E> operands = {OneOf(m_sets), OneOf(m_sets)};
                sets.push_back(Op(Chance(50) ? RawType::Union : RawType::Intersection, Arr(operands)));
            } else {
                sets.push_back(OneOf(m_sets));
            }
        }
        std::vector<E> values;
        const int m = Pick(1, 3);
        for (int i = 0; i < m; ++i)
            values.push_back(Int(Pick(-1, 3)));
        return E(new RawOp(RawType::CountSets, Arr(sets), Arr(values)));
    }

    // a + d <= b, as one of the forms users write it: either way round, strict, scaled, negated.
    E Order(const E& a, int d, const E& b) {
        switch (Pick(0, 8)) {
        case 0:
            return E(Con(RawType::LessEqual, Op(RawType::Plus, a, Int(d)), b));
        case 1:
            return E(Con(RawType::GreaterEqual, b, Op(RawType::Plus, a, Int(d))));
        case 2:
            return E(Con(RawType::LessEqual, Op(RawType::Minus, a, b), Int(-d)));
        case 3:
            return E(Con(RawType::LessEqual, Op(RawType::Plus, Int(d), a), b));
        case 4:
            return E(Con(RawType::GreaterEqual, Op(RawType::Minus, b, a), Int(d)));
        case 5:
            return E(Con(RawType::Less, Op(RawType::Plus, a, Int(d - 1)), b));
        case 6:
            return E(Con(RawType::Less, Int(d - 1), Op(RawType::Minus, b, a)));
        case 7:
            // 2a + 2d - 1 <= 2b is a + d <= b too.
            return E(Con(RawType::LessEqual,
                         Op(RawType::Plus, Op(RawType::Times, Int(2), a), Int(2 * d - Pick(0, 1))),
                         Op(RawType::Times, b, Int(2))));
        default:
            return E(Con(RawType::Not, Con(RawType::Greater, Op(RawType::Plus, a, Int(d)), b)));
        }
    }

    // a and b, lasting da and db, do not overlap: a disjunction of two orderings, the negation of
    // their overlap, an implication, or (one duration) an absolute difference.
    E Apart(const E& a, int da, const E& b, int db) {
        const auto overlap = [](const E& x, int dx, const E& y) {
            return E(Con(RawType::Greater, Op(RawType::Plus, x, Int(dx)), y));
        };
        switch (Pick(0, 5)) {
        case 0:
            return E(Con(RawType::Not, Con(RawType::And, overlap(a, da, b), overlap(b, db, a))));
        case 1:
            return E(Con(RawType::Implies, overlap(a, da, b), Order(b, db, a)));
        case 2:
            if (da == db)
                return E(Con(RawType::GreaterEqual, Op(RawType::Abs, Op(RawType::Minus, a, b)), Int(da)));
            [[fallthrough]];
        default:
            return E(Con(RawType::Or, Order(a, da, b), Order(b, db, a)));
        }
    }

    // The operations `ops` pairwise apart, operation k lasting durations[k].
    void ApartPairwise(Problem& p, const std::vector<int>& ops, const std::vector<int>& durations) {
        for (std::size_t x = 0; x < ops.size(); ++x)
            for (std::size_t y = x + 1; y < ops.size(); ++y) {
                if (Chance(8)) continue;
                int a = ops[x];
                int b = ops[y];
                if (Chance(50)) std::swap(a, b);
                const int da = durations[static_cast<std::size_t>(a)] + (Chance(8) ? 1 : 0);
                const int db = durations[static_cast<std::size_t>(b)];
                // Now and then a weaker disjunction over the same pair first.
                if (Chance(10)) p.Post(RPtr<RawCon>(Apart(Start(a), 1, Start(b), 1)));
                p.Post(RPtr<RawCon>(Apart(Start(a), da, Start(b), db)));
            }
    }

    // An integer domain: a small range, negative now and then, or a list with a hole (and now
    // and then a value given twice).
    E IntValues() {
        const int lo = Pick(-3, 2);
        if (Chance(50)) return E(new RawRange(lo, lo + Pick(1, 3)));
        std::vector<E> values;
        const int n = Pick(2, 4);
        int v = lo;
        for (int i = 0; i < n; ++i) {
            values.push_back(Int(v));
            v += Pick(1, 3);
        }
        if (Chance(15)) values.push_back(values.front());
        return Arr(values);
    }

    // A set domain of one to three elements, a value listed twice now and then.
    E SetValues() {
        std::vector<E> values;
        const int n = Pick(1, 3);
        for (int i = 0; i < n; ++i)
            values.push_back(Int(Pick(-1, 3)));
        if (Chance(30)) values.push_back(Int(values.front()->GetInt()));
        return Arr(values);
    }

    void Declare(Problem& p) {
        const int ints = m_shape == Shape::Sets ? Pick(1, 2) : Pick(1, 3);
        const int sets = m_shape == Shape::Sets ? Pick(1, 2) : (Chance(15) ? 1 : 0);
        int made = 0;
        for (int i = 0; i < ints; ++i, ++made) {
            auto d = MakeR<RawDom>(RawType::IntDom, "d" + std::to_string(made), IntValues());
            p.csp.AddDomain(d);
            m_ints.push_back(p.IntVar("v" + std::to_string(made), d));
        }
        if (made < 4 && Chance(30)) {
            m_ints.push_back(p.BoolVar("b"));
            ++made;
        }
        for (int i = 0; i < sets && made < 4; ++i, ++made) {
            auto d = MakeR<RawDom>(RawType::SetDom, "sd" + std::to_string(made), SetValues());
            p.csp.AddDomain(d);
            m_sets.push_back(p.SetVar("s" + std::to_string(made), d));
        }
        if (m_shape == Shape::General && made < 4 && Chance(10)) {
            auto d = p.StrDom("w", {"red", "blue"});
            m_strings.push_back(p.Var(RawType::StrVar, "c" + std::to_string(made), d));
            ++made;
        }
    }

    E IntConstant() { return Int(Pick(-3, 3)); }

    // A constant set of zero to three elements, each once, as the parser makes a set literal.
    E SetConstant() {
        auto set = MakeR<RawSet>();
        std::vector<int> elements;
        const int n = Pick(0, 3);
        for (int i = 0; i < n; ++i)
            elements.push_back(Pick(-1, 3));
        std::sort(elements.begin(), elements.end());
        elements.erase(std::unique(elements.begin(), elements.end()), elements.end());
        for (int element : elements)
            set->AddElement(Int(element));
        return set;
    }

    E Values() {
        std::vector<E> items;
        const int n = Pick(1, 4);
        for (int i = 0; i < n; ++i)
            items.push_back(IntConstant());
        return Arr(items);
    }

    // An integer expression: a variable, a constant, an operator of the table, or a comparison
    // or logical expression used as a 0/1 value.
    E IntExpr(int depth) {
        if (depth <= 0 || Chance(35)) {
            if (!m_ints.empty() && Chance(75)) return OneOf(m_ints);
            return IntConstant();
        }
        if (Chance(15)) return Constraint(depth - 1);
        const RawKind* kind = OneOf(m_intOperators);
        while (m_sets.empty() && TakesSets(*kind))
            kind = OneOf(m_intOperators);
        switch (kind->type) {
        case RawType::Minus:
            if (Chance(30)) return Op(RawType::Minus, IntExpr(depth - 1));
            return Op(RawType::Minus, IntExpr(depth - 1), IntExpr(depth - 1));
        case RawType::Power:
            return Op(RawType::Power, IntExpr(depth - 1), Int(Pick(-1, 3)));
        case RawType::Index:
            return E(new RawOp(RawType::Index, IntExpr(depth - 1), Values()));
        case RawType::Count: {
            E list = CountList(depth - 1);
            const bool sets = list->GetSize() > 0 && list->GetElement(0)->IsSetValued();
            return E(new RawOp(sets ? RawType::CountSets : RawType::Count, list, Values()));
        }
        case RawType::ScalProd: {
            // A coefficient for each term.
            std::vector<E> terms;
            std::vector<E> coefficients;
            const int n = Pick(1, 3);
            for (int i = 0; i < n; ++i) {
                terms.push_back(IntExpr(depth - 1));
                coefficients.push_back(IntConstant());
            }
            return E(new RawOp(RawType::ScalProd, Arr(terms), Arr(coefficients)));
        }
        default:
            return Node(*kind, depth);
        }
    }

    // A set expression: mostly a set variable (complete search takes set expressions over
    // variables only), now and then a constant or a union or intersection.
    E SetExpr(int depth) {
        if (depth <= 0 || Chance(75)) {
            if (!m_sets.empty() && Chance(85)) return OneOf(m_sets);
            return SetConstant();
        }
        return Node(*OneOf(m_setOperators), depth);
    }

    // Whether a kind takes a set anywhere among its arguments.
    static bool TakesSets(const RawKind& kind) {
        for (int i = 0; i < 3; ++i)
            if (ArgSort(kind, i) == RawSort::Set || ArgSort(kind, i) == RawSort::SetList) return true;
        return false;
    }

    E List(RawSort member, int depth) {
        std::vector<E> items;
        const int n = Pick(1, 3);
        for (int i = 0; i < n; ++i)
            items.push_back(Operand(member, depth));
        return Arr(items);
    }

    // What a Count counts: mostly integer terms, now and then (when the model has sets) sets,
    // whose count is of the sets holding a counted value.
    E CountList(int depth) {
        if (!m_sets.empty() && Chance(m_shape == Shape::SetCounts ? 70 : 35))
            return List(RawSort::Set, depth);
        return List(RawSort::Int, depth);
    }

    E Operand(RawSort sort, int depth) {
        switch (sort) {
        case RawSort::Set:
            return SetExpr(depth);
        case RawSort::Cond:
            return Chance(85) ? Constraint(depth) : IntExpr(depth);
        case RawSort::IntList:
            return List(RawSort::Int, depth);
        case RawSort::SetList:
            return List(RawSort::Set, depth);
        case RawSort::CondList:
            return List(RawSort::Cond, depth);
        case RawSort::Values:
            return Values();
        case RawSort::IntConst:
            return IntConstant();
        case RawSort::Int:
        case RawSort::Scalar:
        case RawSort::None:
            break;
        }
        return IntExpr(depth);
    }

    // A node of a kind with operands of its arguments' sorts, one level less deep.
    E Node(const RawKind& kind, int depth) {
        std::vector<E> args;
        int count = std::max(kind.minArgs, std::min(kind.maxArgs, 2));
        if (kind.maxArgs > 2) count = Pick(2, 3);
        for (int i = 0; i < count; ++i)
            args.push_back(Operand(ArgSort(kind, i), depth - 1));
        if (kind.family == RawFamily::Constraint) return E(new RawCon(kind.type, std::move(args)));
        return E(new RawOp(kind.type, std::move(args)));
    }

    // A constraint of the table with operands of its sorts; comparisons of scalars compare two
    // integers, two sets or two strings.
    E Constraint(int depth) {
        const RawKind* kind = OneOf(m_constraints);
        while (m_sets.empty() && TakesSets(*kind))
            kind = OneOf(m_constraints);
        const RawType type = kind->type;
        if (type == RawType::Equal || type == RawType::NotEqual) {
            const int sort = Pick(0, 9);
            if (sort == 0 && !m_strings.empty())
                return E(Con(type, OneOf(m_strings), Chance(50) ? OneOf(m_strings) : Str("red")));
            if (sort <= 2 && !m_sets.empty()) return E(Con(type, SetExpr(depth - 1), SetExpr(depth - 1)));
            return E(Con(type, IntExpr(depth - 1), IntExpr(depth - 1)));
        }
        if (depth <= 0 && (type == RawType::And || type == RawType::Or || type == RawType::Implies ||
                           type == RawType::Iff || type == RawType::Xor || type == RawType::Not))
            return E(Con(RawType::LessEqual, IntExpr(0), IntExpr(0)));
        if ((type == RawType::And || type == RawType::Or) && Chance(30))
            return E(Con(type, List(RawSort::Cond, depth - 1)));
        if (type == RawType::Element) return E(Con(type, {IntExpr(depth - 1), Values(), IntExpr(depth - 1)}));
        return Node(*kind, depth);
    }

    std::mt19937 m_random;
    Shape m_shape;
    std::vector<const RawKind*> m_constraints;
    std::vector<const RawKind*> m_intOperators;
    std::vector<const RawKind*> m_setOperators;
    std::vector<E> m_ints;
    std::vector<E> m_sets;
    std::vector<E> m_strings;
};

} // namespace OracleModels
