#pragma once
// The events one run thread posts for the user-interface thread: the newest progress count,
// the newest best cost and the newest count of solutions shown (older ones are replaced), the
// stages and the engine events in order, and the one finished event. Posting
// never waits for the receiver; after each post the host's waker (if any) is called on the
// posting thread so that it can schedule the delivery on its own thread.

#include "workbench/RunReport.hpp"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace TavWorkbench {

class RunMailbox {
public:
    enum class EngineEvent { Started, Solved };
    // A stage the run entered, and when (on the run's own clock, as it posted it).
    struct StageMark {
        RunStage stage;
        std::chrono::steady_clock::time_point at;
    };

    struct Batch {
        // The run read its problem and built its solvers (a run that does so), before any other
        // event of the run.
        bool built = false;
        std::vector<StageMark> stages;
        std::vector<std::pair<EngineEvent, int>> engineEvents;
        std::optional<int> progress;
        std::optional<std::string> bestCost;
        // The solutions the results show now: those recorded and the one a search is still
        // improving.
        std::optional<int> shown;
        std::optional<int> finished;
        bool Empty() const {
            return !built && stages.empty() && engineEvents.empty() && !progress && !bestCost && !shown &&
                   !finished;
        }
    };

    // `waker` may be empty; it is called on the posting thread and must be thread-safe.
    explicit RunMailbox(std::function<void()> waker = {}) : m_waker(std::move(waker)) {}

    void PostBuilt();
    // The run enters `stage` now.
    void PostStage(RunStage stage);
    void PostShown(int count);
    void PostProgress(int found);
    // The best cost found so far, as the results show it.
    void PostBestCost(std::string cost);
    void PostFinished(int found);
    void PostEngineStarted(int position);
    void PostEngineSolved(int position);

    // Takes everything pending.
    Batch Take();
    // Waits until something is pending, Wake is called or `timeout` passed; true when something
    // is pending.
    bool Wait(std::chrono::milliseconds timeout);
    // Ends the Wait in progress, or else the next one, at once: the host has news of its own (a
    // stop request). Thread-safe.
    void Wake();

private:
    void Posted(std::unique_lock<std::mutex>& lock);

    std::mutex m_mutex;
    std::condition_variable m_posted;
    Batch m_pending;
    bool m_woken = false;
    std::function<void()> m_waker;
};

} // namespace TavWorkbench
