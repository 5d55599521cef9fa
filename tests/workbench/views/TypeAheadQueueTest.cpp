// Keys typed while a dialog opens: held while the toolkit would drop them, handed on in the
// order typed once the dialog has the focus, and given up when it never gets it.

#include "workbench/views/TypeAheadQueue.hpp"

#include <gtest/gtest.h>

using namespace TavWorkbench;
using namespace std::chrono_literals;
using Verdict = TypeAheadQueue::Verdict;

namespace {

TypeAheadQueue::Event Key(std::uint8_t code) {
    TypeAheadQueue::Event event{};
    event[1] = code;
    return event;
}

std::vector<std::uint8_t> Codes(const std::vector<TypeAheadQueue::Event>& events) {
    std::vector<std::uint8_t> codes;
    for (const auto& event : events)
        codes.push_back(event[1]);
    return codes;
}

} // namespace

TEST(TypeAheadQueue, KeysWaitInOrderUntilTheDialogHasTheFocus) {
    TypeAheadQueue queue;
    const auto t = TypeAheadQueue::Clock::now();
    EXPECT_EQ(queue.Arrived(Key(1), false, false, t), Verdict::Pass) << "no dialog opening: nothing held";
    EXPECT_EQ(queue.Arrived(Key(2), false, true, t), Verdict::Hold);
    EXPECT_EQ(queue.Arrived(Key(3), false, true, t), Verdict::Hold);
    // The dialog has the focus now, but the earlier keys are not sent yet: this one waits.
    EXPECT_EQ(queue.Arrived(Key(4), false, false, t), Verdict::Hold);
    EXPECT_EQ(Codes(queue.Release(t)), (std::vector<std::uint8_t>{2, 3, 4}));
    EXPECT_FALSE(queue.Holding());
    // A key typed before the sent ones came back waits behind them.
    EXPECT_EQ(queue.Arrived(Key(5), false, false, t), Verdict::Hold);
    EXPECT_TRUE(queue.Release(t).empty()) << "not before the sent keys are back";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(queue.Arrived(Key(9), true, false, t), Verdict::Pass);
    EXPECT_EQ(Codes(queue.Release(t)), (std::vector<std::uint8_t>{5}));
    EXPECT_EQ(queue.Arrived(Key(9), true, false, t), Verdict::Pass);
    EXPECT_EQ(queue.Arrived(Key(6), false, false, t), Verdict::Pass) << "all back: keys go straight on";
}

TEST(TypeAheadQueue, ADialogThatNeverGetsTheFocusDoesNotKeepTheKeys) {
    TypeAheadQueue queue;
    const auto t = TypeAheadQueue::Clock::now();
    ASSERT_EQ(queue.Arrived(Key(1), false, true, t), Verdict::Hold);
    queue.GiveUpAfter(3s, t + 1s);
    EXPECT_TRUE(queue.Holding());
    queue.GiveUpAfter(3s, t + 4s);
    EXPECT_FALSE(queue.Holding());
    EXPECT_EQ(queue.Arrived(Key(2), false, false, t + 4s), Verdict::Pass);
    // Sent keys that never come back (the dialog went) stop holding the rest after a while.
    ASSERT_EQ(queue.Arrived(Key(3), false, true, t + 5s), Verdict::Hold);
    ASSERT_EQ(queue.Release(t + 5s).size(), 1u);
    EXPECT_EQ(queue.Arrived(Key(4), false, false, t + 6s), Verdict::Hold);
    queue.GiveUpAfter(3s, t + 9s);
    EXPECT_EQ(queue.Outstanding(), 0u);
    EXPECT_EQ(Codes(queue.Release(t + 9s)), (std::vector<std::uint8_t>{4}));
}
