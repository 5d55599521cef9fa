#pragma once
// The limits of one stage of work: requests a stop source for the Deadline reason when the
// steady clock reaches a time (at once when it has passed), from a thread of its own that
// sleeps on the source until then or until the source is requested for another reason, and
// passes on to it each request of an outer source (the program's interrupt) with its reason.
// Destroying it ends both: the thread is ended by a request of Finished (nothing when the
// source was requested before), so an owner that means to use the source again resets it.

#include "platform/StopSource.hpp"

#include <chrono>
#include <optional>
#include <thread>

namespace Platform {

class StopDeadline {
public:
    // `source` and `outer` (may be null) must outlive the deadline; with no deadline no time
    // is watched.
    StopDeadline(StopSource& source, std::optional<std::chrono::steady_clock::time_point> deadline,
                 StopSource* outer = nullptr);
    StopDeadline(const StopDeadline&) = delete;
    StopDeadline& operator=(const StopDeadline&) = delete;
    ~StopDeadline();

private:
    StopSource& m_source;
    StopSource::Subscription m_outer;
    std::thread m_thread;
};

} // namespace Platform
