#pragma once
// The built-in constraints (AllDifferent, Sequence, Element, Member, NotMember, SubsetOf,
// StrictSubsetOf, AllDisjoint) and functions (Sum, Minimum, Maximum, Count, ScalProd, Abs, Power,
// Union, Intersection), named by their token. List arguments become one RawArr argument; value
// lists (of Sequence, Element, Count, ScalProd) become a RawArr of integer constants. Calls over
// constants only fold to their value. Count over a list of sets counts the sets that hold one of
// the values; a list that mixes sets and integers is refused.

#include "language/ParseCode.hpp"
#include "language/tree/GenObj.hpp"

namespace TavLanguage {

class GenNary : public GenObj {
public:
    GenNary(int line, int token, GenList args) : GenObj(line), m_token(token), m_args(std::move(args)) {}
    [[nodiscard]] bool Check(ParseContext& ctx) override;
    RPtr<RawExpr> Gen(ParseContext& ctx) override;
    std::string GetName() const override;
    int GetToken() const override { return m_token; }
    void Print(std::ostream& out) const override;
    void ReleaseChildren(std::vector<GenObj*>& out) override { Release(m_args, out); }

private:
    [[noreturn]] void Fail(ParseCode code) const;
    // Checks that argument i is a list whose elements pass `test`; `code` otherwise.
    template <class Test> void CheckList(std::size_t i, ParseCode code, Test test) const;
    void CheckIntegral(std::size_t i) const;
    void CheckValueList(std::size_t i) const;
    bool ElementsAreVariables(std::size_t i) const;

    // The steps of Gen: the arguments generated, a list argument as a RawArr (code 23 for
    // another value), a list of integer constants (code 34 otherwise), and the calls that fold
    // constants to their value.
    using Args = std::vector<RPtr<RawExpr>>;
    Args GenArgs(ParseContext& ctx) const;
    RPtr<RawArr> List(const RPtr<RawExpr>& arg) const;
    RPtr<RawArr> Values(const RPtr<RawExpr>& arg) const;
    RPtr<RawExpr> GenAllDifferent(const RPtr<RawExpr>& arg) const;
    RPtr<RawExpr> GenElement(const Args& a) const;
    RPtr<RawExpr> GenMember(const Args& a) const;
    RPtr<RawExpr> GenSubset(const Args& a) const;
    RPtr<RawExpr> GenCount(const Args& a) const;
    RPtr<RawExpr> GenUnionOrIntersection(const RPtr<RawExpr>& arg) const;

    int m_token;
    GenList m_args;
};

} // namespace TavLanguage
