/*
 * Builds complete constraint problems into a CTavDoc: N-queens, travelling salesman, two nurse
 * schedules and two bin packings. Each builder holds a model Batch for its whole run and empties
 * the document with DeleteContents. It then adds constants, domains, array variables and
 * constraints whose text is written out in the problem language. Distances and demands come from
 * the document's GridMap and are read after DeleteContents has run.
 */
#include "workbench/dialogs/templates/ProblemTemplates.hpp"

#include "workbench/model/CConstant.hpp"
#include "workbench/model/CIntDomain.hpp"
#include "workbench/model/CSetDomain.hpp"

#include <memory>
#include <string>
#include <vector>

namespace TavDialogs {

using TavWorkbench::CConstant;
using TavWorkbench::CConstraint;
using TavWorkbench::CTavDoc;
using TavWorkbench::CVariable;

namespace {

constexpr const char* kEol = "\r\n";

std::string N(int value) {
    return std::to_string(value);
}

void AddConstraint(CTavDoc& doc, const std::string& id, const std::string& text,
                   const std::vector<std::string>& involved = {}) {
    auto constraint = std::make_unique<CConstraint>(id, text);
    if (!involved.empty()) constraint->SetReferencedIDs(involved);
    doc.GetConstraints().Add(std::move(constraint));
}

void AddArray(CTavDoc& doc, const std::string& id, CVariable::Type type, const std::string& domain,
              int length) {
    doc.GetVariables().AddVariable(id, type, domain, 1, "", {length});
}

void AddIntRange(CTavDoc& doc, const std::string& id, int lower, int upper) {
    auto domain = std::make_unique<TavWorkbench::CIntDomain>(id);
    domain->SetRange(lower, upper);
    doc.GetDomains().Add(std::move(domain));
}

void AddSetRange(CTavDoc& doc, const std::string& id, int low, int high) {
    auto domain = std::make_unique<TavWorkbench::CSetDomain>(id);
    domain->SetRange(low, high, 1);
    doc.GetDomains().Add(std::move(domain));
}

std::string Lines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) {
        text += line;
        text += kEol;
    }
    return text;
}

std::string StaffSpan(int s) {
    return "Staff" + N(s) + "Span";
}

// "Staff<s>Span[<first>],...,Staff<s>Span[<last>]".
std::string SpanItems(int s, int first, int last) {
    std::string items;
    for (int day = first; day <= last; ++day) {
        if (day > first) items += ",";
        items += StaffSpan(s) + "[" + N(day) + "]";
    }
    return items;
}

int Distance(const TavWorkbench::GridMap& distances, int a, int b) {
    int value = 0;
    // A pair with no stored distance counts as 0, both in the route limit and in the salesman
    // constraints.
    if (!distances.LookupDistance(static_cast<unsigned>(a), static_cast<unsigned>(b), value)) return 0;
    return value;
}

} // namespace

void BuildQueensProblem(CTavDoc& doc, int queens) {
    const TavWorkbench::TavModel::Batch batch(doc.GetModel());
    doc.DeleteContents();
    doc.GetConstants().Add(std::make_unique<CConstant>("Queens", queens));
    // The Column domain and the Row array refer to the constant Queens by name rather than by its
    // value.
    doc.GetDomains().AddIntDomain("Column", "", "", "Queens", 0, 0, {}, 0, -1);
    doc.GetVariables().AddVariable("Row", CVariable::Type::IntVar, "Column", 1, "Queens", {});
    // Every pair i < j must differ in row and on both diagonals, where the row difference equals
    // plus or minus (i - j). The text loops over i and j, so its work grows with the square of
    // Queens.
    AddConstraint(doc, "Straints",
                  Lines({"Forall (i in [0 .. Queens - 1], j in [0 .. Queens - 1] , i < j)", "{",
                         "Row[i] <> Row[j];", "Row[i] - Row[j] <> i - j;", "Row[i] - Row[j] <> j - i;", "}"}),
                  {"Row"});
    doc.SetTitle("Queens Problem");
}

int DefaultRouteLimit(const TavWorkbench::GridMap& distances, int cities) {
    // The limit sums the distances from city 1 to each other city. With 1–2 = 5 and 1–3 = 7, three
    // cities give 12.
    int limit = 0;
    for (int city = 2; city <= cities; ++city)
        limit += Distance(distances, 1, city);
    return limit;
}

void BuildSalesmanProblem(CTavDoc& doc, int cities, const TSPOptions& options) {
    const TavWorkbench::GridMap& distances = doc.GetDistances();
    const TavWorkbench::TavModel::Batch batch(doc.GetModel());
    doc.DeleteContents();
    AddIntRange(doc, "DCity", 1, cities);
    AddIntRange(doc, "DDist", 1, 1000);
    AddArray(doc, "City", CVariable::Type::IntVar, "DCity", cities);
    AddArray(doc, "Dist", CVariable::Type::IntVar, "DDist", cities);
    if (options.specifyStartCity)
        AddConstraint(doc, "StartCity", "City[0] = " + N(options.startCity) + " ;", {"City"});
    AddConstraint(doc, "Different", "AllDifferent(City);", {"City"});
    int made = 0;
    for (int p = 0; p < cities; ++p) {
        // q is the next position in the tour and wraps from the last back to 0, so the tour
        // closes. With four cities, p = 3 pairs with q = 0.
        const int q = p + 1 < cities ? p + 1 : 0;
        std::string text;
        // Each ordered pair of different cities gives one implication. If position p holds i and
        // position q holds j, leg p has their distance. n cities give n·(n−1) lines per
        // constraint.
        for (int i = 1; i <= cities; ++i)
            for (int j = 1; j <= cities; ++j) {
                if (i == j) continue;
                text += "(city[" + N(p) + "] = " + N(i) + ") And (city[" + N(q) + "] = " + N(j) +
                        ") Implies (Dist[" + N(p) + "] = " + N(Distance(distances, i, j)) + ");" + kEol;
            }
        // The text is empty only when cities is 1. made counts only the constraints actually
        // added, so their names run Distances1, Distances2 and so on without gaps.
        if (!text.empty()) AddConstraint(doc, "Distances" + N(++made), text, {"City", "Dist"});
    }
    // The route total must be strictly less than the limit.
    AddConstraint(doc, "Limits", "sum(Dist) < " + N(options.routeLimit) + ";", {"Dist"});
    doc.SetTitle("Travelling Salesman");
}

int TemplateDemand(const TavWorkbench::GridMap& map, int shift, int dayColumn) {
    // value starts at 3 and the lookup's result is ignored, so 3 stands whenever the lookup leaves
    // value unchanged.
    int value = 3;
    map.LookupDemand(static_cast<unsigned>(shift), static_cast<unsigned>(dayColumn), value);
    return value;
}

void BuildNurseProblem(CTavDoc& doc, const CSchedule& schedule) {
    const int S = schedule.staff;
    const int K = schedule.shifts;
    const int D = schedule.days;
    const TavWorkbench::TavModel::Batch batch(doc.GetModel());
    doc.DeleteContents();
    // Shift value 0 is a day off: the Restrictions constraint counts zeros as free days.
    AddIntRange(doc, "Shifts", 0, K);
    std::vector<std::string> staff;
    for (int s = 1; s <= S; ++s) {
        // Each staff member gets one array with one entry per day, holding the shift worked that
        // day.
        AddArray(doc, StaffSpan(s), CVariable::Type::IntVar, "Shifts", D);
        staff.push_back(StaffSpan(s));
    }

    std::string text;
    for (int s = 1; s <= S; ++s)
        text += "Count (" + StaffSpan(s) + ", [0]) >= " + N(schedule.minFreeDays) + ";" + kEol;
    AddConstraint(doc, "Restrictions", text, staff);

    std::vector<std::string> everyVariable;
    for (const auto& variable : doc.GetVariables())
        everyVariable.push_back(variable->GetID());
    // On day t, each shift k must be worked by exactly its demand. The demand comes from grid
    // column t + 1, because the grid's day columns start at 1 for Day 0.
    for (int t = 0; t < D; ++t) {
        text.clear();
        for (int k = 1; k <= K; ++k) {
            text += "Count([";
            for (std::size_t v = 0; v < everyVariable.size(); ++v) {
                if (v > 0) text += ",";
                text += everyVariable[v] + "[" + N(t) + "]";
            }
            text += "],[" + N(k) + "])=" + N(TemplateDemand(doc.GetDistances(), k, t + 1)) + ";" + kEol;
        }
        AddConstraint(doc, "Demand" + N(t), text, everyVariable);
    }

    text.clear();
    // Any five consecutive days may hold at most four night shifts (shift 3). With D = 7 the
    // windows start on days 0, 1 and 2. When D < 5 the text is empty, but the constraint is still
    // added.
    for (int s = 1; s <= S; ++s)
        if (D >= 5)
            for (int w = 5; w <= D; ++w)
                text += "Count([" + SpanItems(s, w - 5, w - 1) + "],[3]) <= 4;" + kEol;
    AddConstraint(doc, "Nights", text, staff);

    text.clear();
    // After four nights on days w−4 to w−1, day w must be off, and so must day w+1 when it exists.
    // With D = 6, w runs over 4 and 5, and w = 5 has no second day.
    for (int s = 1; s <= S; ++s)
        if (D > 4)
            for (int w = 4; w <= D - 1; ++w) {
                text += "Count([" + SpanItems(s, w - 4, w - 1) + "],[3]) = 4 implies " + StaffSpan(s) + "[" +
                        N(w) + "] = 0";
                if (w + 1 < D) text += " and " + StaffSpan(s) + "[" + N(w + 1) + "] = 0";
                text += std::string(";") + kEol;
            }
    AddConstraint(doc, "NightsDayOff", text, staff);

    for (int s = 1; s <= S; ++s) {
        text.clear();
        const std::string span = StaffSpan(s);
        // A shift-2 day may not be followed by shift 1, and a shift-3 day may not be followed by
        // shift 1 or shift 2.
        for (int t = 0; t + 1 < D; ++t) {
            const std::string today = span + "[" + N(t) + "]";
            const std::string tomorrow = span + "[" + N(t + 1) + "]";
            text += today + " = 2 implies " + tomorrow + " <> 1;" + kEol;
            text += today + " = 3 implies " + tomorrow + " <> 1 and " + tomorrow + " <> 2;" + kEol;
        }
        // Names count from 0, so staff member 1's constraint is NextShift0.
        AddConstraint(doc, "NextShift" + N(s - 1), text, staff);
    }
    doc.SetTitle("Scheduling");
}

void BuildNurseSetProblem(CTavDoc& doc, const CSchedule& schedule) {
    const int S = schedule.staff;
    const int K = schedule.shifts;
    const int D = schedule.days;
    const TavWorkbench::TavModel::Batch batch(doc.GetModel());
    doc.DeleteContents();
    // In the set model, staff are the elements 1 to S. Shift<k>[t] is the set of staff working
    // shift k on day t.
    AddSetRange(doc, "sdom", 1, S);
    for (int k = 1; k <= K; ++k)
        AddArray(doc, "Shift" + N(k), CVariable::Type::SetVar, "sdom", D);

    std::string text;
    for (int t = 0; t < D; ++t) {
        // The shifts of each day are pairwise disjoint, so no one works two shifts on one day.
        text += "AllDisjoint([";
        for (int k = 1; k <= K; ++k) {
            if (k > 1) text += ",";
            text += "Shift" + N(k) + "[" + N(t) + "]";
        }
        text += std::string("]);") + kEol;
    }
    AddConstraint(doc, "ShiftDay", text);

    text.clear();
    for (int k = 1; k <= K; ++k)
        for (int t = 0; t < D; ++t)
            text += "#Shift" + N(k) + "[" + N(t) + "] = " + N(TemplateDemand(doc.GetDistances(), k, t + 1)) +
                    " ;" + kEol;
    AddConstraint(doc, "ShiftDemand", text);

    // ++ joins all the shift arrays, and each person i may appear at most D − minFreeDays times.
    // With 7 days and 2 free days that is at most 5.
    text = "ForAll(i = [1.." + N(S) + "])" + kEol + "{" + kEol + "Count(";
    for (int k = 1; k <= K; ++k) {
        if (k > 1) text += "++";
        text += "Shift" + N(k);
    }
    text += ",[i]) <= " + N(D - schedule.minFreeDays) + ";" + kEol + "}" + kEol;
    AddConstraint(doc, "DaysOff", text);
}

void BuildBinProblem(CTavDoc& doc) {
    const TavWorkbench::TavModel::Batch batch(doc.GetModel());
    doc.DeleteContents();
    // Each item gets a bin number from 1 to 4. There are eight items of type 1 and five each of
    // types 2 and 3.
    AddIntRange(doc, "Bins", 1, 4);
    AddArray(doc, "Content1", CVariable::Type::IntVar, "Bins", 8);
    AddArray(doc, "Content2", CVariable::Type::IntVar, "Bins", 5);
    AddArray(doc, "Content3", CVariable::Type::IntVar, "Bins", 5);
    // Type 1 items never share a bin with type 3 items here, nor with type 2 items in NoMix2.
    AddConstraint(doc, "NoMix1",
                  Lines({"Forall ( i= [0..7], j = [0..4])", "{", "Content1[i] <> Content3[j];", "}"}));
    AddConstraint(doc, "NoMix2",
                  Lines({"Forall ( i= [0..7], j = [0..4])", "{", "Content1[i] <> Content2[j];", "}"}));
    // The counts run over all items together: bins 1 and 2 hold at most four items, and bins 3 and
    // 4 at most five.
    AddConstraint(doc, "Capacity",
                  Lines({"Count(Content1++Content2++Content3, [1]) <= 4;",
                         "Count(Content1++Content2++Content3, [2]) <= 4;",
                         "Count(Content1++Content2++Content3, [3]) <= 5;",
                         "Count(Content1++Content2++Content3, [4]) <= 5;"}));
}

void BuildBinSetProblem(CTavDoc& doc) {
    const TavWorkbench::TavModel::Batch batch(doc.GetModel());
    doc.DeleteContents();
    // Items are numbered by type as 11–18, 21–25 and 31–35. Bins<t>[i] is the set of type-t items
    // placed in bin i.
    AddSetRange(doc, "Type1", 11, 18);
    AddSetRange(doc, "Type2", 21, 25);
    AddSetRange(doc, "Type3", 31, 35);
    AddArray(doc, "Bins1", CVariable::Type::SetVar, "Type1", 4);
    AddArray(doc, "Bins2", CVariable::Type::SetVar, "Type2", 4);
    AddArray(doc, "Bins3", CVariable::Type::SetVar, "Type3", 4);
    AddConstraint(doc, "NoMix",
                  Lines({"Forall(i=[0..3])", "{", "#Bins1[i] > 0 Implies #Bins3[i] = 0;",
                         "#Bins3[i] > 0 Implies #Bins1[i] = 0;", "#Bins1[i] > 0 Implies #Bins2[i] = 0;",
                         "#Bins2[i] > 0 Implies #Bins1[i] = 0;", "}"}));
    AddConstraint(
        doc, "Capacity",
        Lines({"#Bins1[0] + #Bins2[0] + #Bins3[0] <= 4;", "#Bins1[1] + #Bins2[1] + #Bins3[1] <= 4;",
               "#Bins1[2] + #Bins2[2] + #Bins3[2] <= 5;", "#Bins1[3] + #Bins2[3] + #Bins3[3] <= 5;"}));
    // The union sizes force every item of each type into some bin.
    AddConstraint(doc, "Allin", Lines({"#Union(Bins1) = 8;", "#Union(Bins2) = 5;", "#Union(Bins3) = 5;"}));
    doc.SetTitle("Scheduling");
}

} // namespace TavDialogs
