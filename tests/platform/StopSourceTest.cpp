// A stop source: the first reason holds, waiters and subscribers hear of it at once, Finished
// only wakes; a deadline requests it when its time comes and ends with its owner. No test
// waits for a length of time: each waits for the request it means.

#include "platform/StopSource.hpp"
#include "platform/StopDeadline.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

using Platform::StopDeadline;
using Platform::StopReason;
using Platform::StopSource;

namespace {

using Clock = std::chrono::steady_clock;

TEST(StopSource, TheFirstReasonHoldsAndOnlyAStopSetsTheFlagAndCallsTheSubscribers) {
    struct Case {
        StopReason first;
        bool stops;
    };
    for (const Case c : {Case{StopReason::Signal, true}, Case{StopReason::Deadline, true},
                         Case{StopReason::Stop, true}, Case{StopReason::Finished, false}}) {
        SCOPED_TRACE(static_cast<int>(c.first));
        StopSource source;
        int calls = 0;
        const StopSource::Subscription subscription = source.OnStop([&calls](StopReason) { ++calls; });
        EXPECT_FALSE(source.Request(StopReason::None));
        EXPECT_FALSE(source.IsRequested());
        EXPECT_TRUE(source.Request(c.first));
        EXPECT_FALSE(source.Request(StopReason::Signal));
        EXPECT_EQ(source.Reason(), c.first);
        EXPECT_EQ(source.Flag().load(), c.stops);
        EXPECT_EQ(calls, c.stops ? 1 : 0);
        EXPECT_EQ(source.WaitUntil(Clock::now()), c.first);
        source.Reset();
        EXPECT_EQ(source.Reason(), StopReason::None);
        EXPECT_FALSE(source.Flag().load());
    }
}

TEST(StopSource, AWaiterIsWokenByARequestFromAnotherThread) {
    StopSource source;
    StopReason seen = StopReason::None;
    std::thread waiter([&] { seen = source.Wait(); });
    source.Request(StopReason::Signal);
    waiter.join();
    EXPECT_EQ(seen, StopReason::Signal);
    // A time that has come ends a wait with no request.
    StopSource quiet;
    EXPECT_EQ(quiet.WaitUntil(Clock::now()), StopReason::None);
}

TEST(StopSource, ASubscriberIsCalledOnceAtTheRequestOrAtOnceWhenItCameBefore) {
    StopSource source;
    std::vector<int> calls;
    StopSource::Subscription kept = source.OnStop([&calls](StopReason) { calls.push_back(1); });
    StopSource::Subscription released = source.OnStop([&calls](StopReason) { calls.push_back(2); });
    released.Release();
    // Moved, it still holds its callback; the one moved from holds nothing.
    StopSource::Subscription moved = std::move(kept);
    kept.Release();
    source.Request(StopReason::Stop);
    source.Request(StopReason::Signal);
    EXPECT_EQ(calls, std::vector<int>{1});
    const StopSource::Subscription late = source.OnStop([&calls](StopReason) { calls.push_back(3); });
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));

    // A subscriber may request another source: a program's interrupt passed on to a run.
    StopSource program;
    StopSource run;
    const StopSource::Subscription forward =
        program.OnStop([&run](StopReason reason) { run.Request(reason); });
    std::thread signal([&] { program.Request(StopReason::Signal); });
    EXPECT_EQ(run.Wait(), StopReason::Signal);
    signal.join();
}

TEST(StopDeadline, RequestsTheDeadlineWhenItsTimeComesAndEndsWithItsOwner) {
    {
        StopSource source;
        const StopDeadline passed(source, Clock::now() - std::chrono::seconds(1));
        EXPECT_EQ(source.Reason(), StopReason::Deadline);
    }
    {
        StopSource source;
        const StopDeadline soon(source, Clock::now() + std::chrono::milliseconds(1));
        EXPECT_EQ(source.Wait(), StopReason::Deadline);
        EXPECT_TRUE(source.Flag().load());
    }
    {
        // Dismissed before its time: the run finished, nothing was stopped.
        StopSource source;
        { const StopDeadline later(source, Clock::now() + std::chrono::hours(1)); }
        EXPECT_EQ(source.Reason(), StopReason::Finished);
        EXPECT_FALSE(source.Flag().load());
    }
    {
        // Another reason first: it holds, and the deadline's thread ends with it.
        StopSource source;
        const StopDeadline later(source, Clock::now() + std::chrono::hours(1));
        source.Request(StopReason::Signal);
        EXPECT_EQ(source.Reason(), StopReason::Signal);
    }
    {
        // No time to watch, but an outer source whose requests are passed on while it lives.
        StopSource outer;
        StopSource source;
        {
            const StopDeadline none(source, std::nullopt, &outer);
            EXPECT_FALSE(source.IsRequested());
            outer.Request(StopReason::Stop);
            EXPECT_EQ(source.Reason(), StopReason::Stop);
        }
        StopSource after;
        { const StopDeadline dismissed(after, std::nullopt, &outer); }
        EXPECT_EQ(after.Reason(), StopReason::Stop) << "an outer request made before is passed on at once";
    }
}

} // namespace
