// The propagation queue's wakes: a change wakes the constraints registered for its strength and
// for every weaker one (a hole wakes only those that read values, a moved bound also those that
// read bounds, a last value every one), over constraints of two variables and of more; and a
// constraint marked entailed is passed over until the search undoes the level that marked it.

#include "complete/PropagationQueue.hpp"
#include "complete/GeneralConstraint.hpp"
#include "complete/IntVar.hpp"
#include "complete/ReleaseGlobals.hpp"
#include "complete/Trail.hpp"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace GFCLib;

namespace {

// Woken by changes of its first variable from `wake` up; counts its runs.
class Probe : public GeneralConstraint {
public:
    Probe(const std::vector<CPObject*>& args, DomainEvent wake) : GeneralConstraint(args), m_wake(wake) {}
    DomainEvent WakeOn(int i) const override { return i == 0 ? m_wake : DomainEvent::None; }
    bool Propagate() override {
        ++runs;
        return true;
    }
    bool IsSatisfied() const override { return true; }
    int runs = 0;

private:
    DomainEvent m_wake;
};

} // namespace

TEST(PropagationQueueTest, AChangeWakesWhatReadsItsStrengthAndPassesOverTheEntailed) {
    ReleaseGlobals();
    Trail trail;
    PropagationQueue queue(trail);
    IntVar x, y, z;
    for (IntVar* v : {&x, &y, &z}) {
        v->SetRange(0, 20);
        v->AttachTrail(&trail);
    }
    // Values, bounds, fixed; over x and y (a pair), then over x, y and z.
    std::vector<std::unique_ptr<Probe>> probes;
    for (const bool pair : {true, false})
        for (const DomainEvent wake : {DomainEvent::Values, DomainEvent::Bounds, DomainEvent::Fixed}) {
            std::vector<CPObject*> args{&x, &y};
            if (!pair) args.push_back(&z);
            probes.push_back(std::make_unique<Probe>(args, wake));
            probes.back()->Attach();
        }
    const auto runs = [&] {
        EXPECT_TRUE(queue.Run());
        std::array<int, 6> counts{};
        for (std::size_t k = 0; k < probes.size(); ++k) {
            counts[k] = probes[k]->runs;
            probes[k]->runs = 0;
        }
        return counts;
    };
    trail.PushLevel();
    ASSERT_TRUE(x.RemoveInt(5)); // a hole
    EXPECT_EQ(runs(), (std::array<int, 6>{1, 0, 0, 1, 0, 0}));
    ASSERT_TRUE(x.KeepRange(1, 20)); // a bound
    EXPECT_EQ(runs(), (std::array<int, 6>{1, 1, 0, 1, 1, 0}));
    ASSERT_TRUE(x.KeepInt(7)); // the last value
    EXPECT_EQ(runs(), (std::array<int, 6>{1, 1, 1, 1, 1, 1}));

    trail.PopLevel();

    // Marked entailed in a level, the bounds readers sleep there and wake once it is undone.
    trail.PushLevel();
    probes[1]->SetEntailed(&trail);
    probes[4]->SetEntailed(&trail);
    ASSERT_TRUE(x.KeepRange(1, 20));
    EXPECT_EQ(runs(), (std::array<int, 6>{1, 0, 0, 1, 0, 0}));
    ASSERT_TRUE(x.KeepInt(7));
    EXPECT_EQ(runs(), (std::array<int, 6>{1, 0, 1, 1, 0, 1}));
    trail.UndoLevel();
    EXPECT_FALSE(probes[1]->IsEntailed());
    ASSERT_TRUE(x.KeepRange(1, 20));
    EXPECT_EQ(runs(), (std::array<int, 6>{1, 1, 0, 1, 1, 0}));
    trail.PopLevel();
    // Outside every level nothing is marked (nothing could undo the mark).
    probes[4]->SetEntailed(&trail);
    EXPECT_FALSE(probes[4]->IsEntailed());
}
