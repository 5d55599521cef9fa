// The "Schedule Nurses (uses Sets)" template built through Use Template, as the workbench builds
// it, and solved by complete search and by guided local search. Every schedule a solver gives
// is checked here, and what complete search finds (its solutions, or that there is none) is
// compared with a count of the schedules made here day by day, apart from the solvers and from
// the problem's own check.
#include "WizardScript.hpp"

#include "workbench/CTavDoc.hpp"
#include "workbench/HeadlessSolveDriver.hpp"
#include "workbench/dialogs/templates/UseTemplateCommand.hpp"

#include "language/raw/RawSolution.hpp"

#include "RecordingMessages.hpp"
#include "TempFolder.hpp"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <regex>
#include <set>
#include <string>
#include <vector>

using namespace TavDialogs;
using TavWorkbench::CTavDoc;
using TavWorkbench::SolverSetting;

namespace {

// A schedule as the dialogs give it: S staff members, K shifts a day, D days, each member free on
// at least M days; demand[k - 1][t] members on shift k of day t.
struct Schedule {
    int staff, shifts, days, minFree;
    std::vector<std::vector<int>> demand;
};

Schedule Uniform(int staff, int shifts, int days, int minFree, int demand) {
    return {staff, shifts, days, minFree,
            std::vector<std::vector<int>>(static_cast<std::size_t>(shifts),
                                          std::vector<int>(static_cast<std::size_t>(days), demand))};
}

// How many schedules there are: each day every member works one shift or is free, shift k
// taking exactly its demand; over the days no member works more than D - M of them. The days are
// walked one by one, keeping how many schedules lead to each tally of days worked so far.
long long CountSchedules(const Schedule& s) {
    const int most = s.days - s.minFree;
    std::map<std::vector<int>, long long> ways = {
        {std::vector<int>(static_cast<std::size_t>(s.staff), 0), 1}};
    for (int t = 0; t < s.days; ++t) {
        // Every way of giving each member a shift (0: free) that meets the day's demands.
        std::vector<std::vector<int>> patterns;
        std::vector<int> shiftOf(static_cast<std::size_t>(s.staff), 0);
        for (;;) {
            std::vector<int> taken(static_cast<std::size_t>(s.shifts) + 1, 0);
            for (int k : shiftOf)
                ++taken[static_cast<std::size_t>(k)];
            bool meets = true;
            for (int k = 1; k <= s.shifts; ++k)
                meets = meets && taken[static_cast<std::size_t>(k)] ==
                                     s.demand[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(t)];
            if (meets) patterns.push_back(shiftOf);
            std::size_t i = 0;
            while (i < shiftOf.size() && ++shiftOf[i] > s.shifts)
                shiftOf[i++] = 0;
            if (i == shiftOf.size()) break;
        }
        std::map<std::vector<int>, long long> next;
        for (const auto& [worked, n] : ways)
            for (const std::vector<int>& pattern : patterns) {
                std::vector<int> after = worked;
                bool within = true;
                for (std::size_t m = 0; m < after.size(); ++m) {
                    after[m] += pattern[m] > 0 ? 1 : 0;
                    within = within && after[m] <= most;
                }
                if (within) next[after] += n;
            }
        ways.swap(next);
    }
    long long total = 0;
    for (const auto& [worked, n] : ways)
        total += n;
    return total;
}

// A solution's sets by (shift, day), read from its labels "ShiftK[t]".
using Sets = std::map<std::pair<int, int>, std::set<long long>>;

Sets ReadSets(const TavLanguage::RawSolution& solution) {
    static const std::regex name(R"(shift(\d+)\[(\d+)\])", std::regex::icase);
    Sets sets;
    for (const TavLanguage::RawLabel& label : solution.GetLabels()) {
        std::smatch m;
        const std::string id = label.GetName();
        if (!std::regex_match(id, m, name)) continue;
        std::set<long long>& members = sets[{std::stoi(m[1]), std::stoi(m[2])}];
        const auto& value = label.GetValue();
        for (int i = 0; i < value->GetSize(); ++i)
            members.insert(value->GetElement(i)->GetInt());
    }
    return sets;
}

// What the sets break of the schedule; empty when they meet it.
std::string Fault(const Schedule& s, const Sets& sets) {
    std::map<long long, int> worked;
    if (sets.size() != static_cast<std::size_t>(s.shifts * s.days)) return "not one set per shift and day";
    for (int t = 0; t < s.days; ++t) {
        std::set<long long> today;
        for (int k = 1; k <= s.shifts; ++k) {
            const auto found = sets.find({k, t});
            if (found == sets.end())
                return "no set for shift " + std::to_string(k) + " of day " + std::to_string(t);
            const std::set<long long>& members = found->second;
            if (static_cast<int>(members.size()) !=
                s.demand[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(t)])
                return "shift " + std::to_string(k) + " of day " + std::to_string(t) + " misses its demand";
            for (long long member : members) {
                if (member < 1 || member > s.staff) return "no staff member " + std::to_string(member);
                if (!today.insert(member).second)
                    return "member " + std::to_string(member) + " on two shifts of day " + std::to_string(t);
                ++worked[member];
            }
        }
    }
    for (const auto& [member, days] : worked)
        if (days > s.days - s.minFree)
            return "member " + std::to_string(member) + " works " + std::to_string(days) + " days";
    return "";
}

class NurseSetsTemplate : public ::testing::Test {
protected:
    NurseSetsTemplate() : doc(&messages, folder.Path()) {
        doc.OnNewDocument();
        doc.SetSolutionListener([this](const TavLanguage::RawSolution& solution, int) {
            const std::lock_guard lock(m_found);
            found.push_back(ReadSets(solution));
        });
    }

    // Use Template with "Schedule Nurses (uses Sets)": the schedule dialog as `shed` leaves it,
    // the demand grid as `grid` leaves it, both closed with OK.
    void Build(const std::function<void(ShedDlgModel&)>& shed,
               const std::function<void(GridDlgModel&)>& grid) {
        host.onTemplate = [this, chosen = false](TemplateDlgModel& m) mutable {
            if (chosen) return DialogEnd::Cancel;
            chosen = true;
            m.selected = TemplateDlgModel::kNurseSets;
            return OkWith(m, host.messages);
        };
        host.onShed = [this, shed](ShedDlgModel& m) {
            shed(m);
            return OkWith(m, host.messages);
        };
        host.onGrid = [grid](GridDlgModel& m) {
            grid(m);
            return DialogEnd::Ok;
        };
        UseTemplateCommand command(doc, host, [] {});
        ASSERT_EQ(command.Run(), 1);
    }

    // Solves with a solver setting for `count` solutions (-1: all); complete search runs without
    // its thrashing stop, so that what it finds is all there is.
    TavWorkbench::HeadlessSolveDriver::Outcome Solve(SolverSetting setting, int count) {
        found.clear();
        doc.SetSolverSetting(setting);
        doc.GetParameterBlock(0).SetParameter(2, 0);
        TavWorkbench::HeadlessSolveDriver driver(doc);
        TavWorkbench::SolveSettings settings = doc.GetSolveSettings(count);
        // Five minutes: a guard against a hang, however slow the machine.
        settings.timeLimit = std::chrono::minutes(5);
        return driver.Run(settings);
    }

    // Complete search gives exactly the schedules there are (all of them, each once, when there
    // are at most `all`; one otherwise, or none when there is none), and guided local search one
    // of them when there is one.
    void ExpectSolved(const Schedule& s, long long all) {
        const long long schedules = CountSchedules(s);
        const bool listAll = schedules <= all;
        const auto complete = Solve(SolverSetting::CompleteSearch, listAll ? -1 : 1);
        ASSERT_TRUE(complete.started) << doc.GetLastParseError();
        EXPECT_FALSE(complete.timedOut);
        EXPECT_EQ(complete.found, listAll ? schedules : 1);
        EXPECT_EQ(found.size(), static_cast<std::size_t>(complete.found));
        std::set<Sets> distinct;
        for (const Sets& sets : found) {
            EXPECT_EQ(Fault(s, sets), "");
            distinct.insert(sets);
        }
        EXPECT_EQ(distinct.size(), found.size()) << "a schedule given twice";
        if (schedules == 0) return;
        const auto local = Solve(SolverSetting::GuidedLocalSearch, 1);
        ASSERT_TRUE(local.started) << doc.GetLastParseError();
        ASSERT_EQ(local.found, 1);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(Fault(s, found[0]), "");
    }

    TempFolder folder;
    RecordingMessages messages;
    CTavDoc doc;
    WizardScript host;
    std::vector<Sets> found;

private:
    std::mutex m_found;
};

void Fill(ShedDlgModel& m, int staff, int shifts, int days, int minFree, int demand) {
    m.staffText = std::to_string(staff);
    m.slotsText = std::to_string(shifts);
    m.daysText = std::to_string(days);
    m.minFreeText = std::to_string(minFree);
    m.demandText = std::to_string(demand);
}

TEST_F(NurseSetsTemplate, TheDialogsDefaultValuesGiveTheOneSchedule) {
    Build([](ShedDlgModel&) {}, [](GridDlgModel&) {});
    ExpectSolved(Uniform(1, 1, 1, 0, 1), 10);
    EXPECT_EQ(CountSchedules(Uniform(1, 1, 1, 0, 1)), 1);
}

TEST_F(NurseSetsTemplate, FourStaffTwoShiftsAWeekTwoDaysFree) {
    Build([](ShedDlgModel& m) { Fill(m, 4, 2, 7, 2, 1); }, [](GridDlgModel&) {});
    ExpectSolved(Uniform(4, 2, 7, 2, 1), 0);
}

TEST_F(NurseSetsTemplate, AnEditedDemandGivesEverySchedule) {
    // Three staff, two shifts, three days, one free day; the second shift of day 1 needs nobody.
    Build([](ShedDlgModel& m) { Fill(m, 3, 2, 3, 1, 1); }, [](GridDlgModel& m) { m.SetCell(2, 2, "0"); });
    Schedule s = Uniform(3, 2, 3, 1, 1);
    s.demand[1][1] = 0;
    ASSERT_GT(CountSchedules(s), 10);
    ExpectSolved(s, 1000);
}

TEST_F(NurseSetsTemplate, DemandsThatCannotBeMetAreProvedSo) {
    // Fourteen shifts a week for three members who may work four days each; and a day whose two
    // shifts need four of three members.
    Build([](ShedDlgModel& m) { Fill(m, 3, 2, 7, 3, 1); }, [](GridDlgModel&) {});
    ExpectSolved(Uniform(3, 2, 7, 3, 1), 10);
    EXPECT_EQ(CountSchedules(Uniform(3, 2, 7, 3, 1)), 0);
    Build([](ShedDlgModel& m) { Fill(m, 3, 2, 2, 0, 1); }, [](GridDlgModel& m) { m.SetCell(1, 2, "3"); });
    Schedule crowded = Uniform(3, 2, 2, 0, 1);
    crowded.demand[0][1] = 3;
    EXPECT_EQ(CountSchedules(crowded), 0);
    ExpectSolved(crowded, 10);
}

} // namespace
