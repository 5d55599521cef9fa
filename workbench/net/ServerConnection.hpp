#pragma once
// One accepted connection as the server's core sees it: bytes go out through Write, and Close
// ends it. The socket layer that made it releases the socket later, outside any handler.

#include "protocol/MessageEncoder.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

namespace TavNet {

class ServerConnection {
public:
    virtual ~ServerConnection() = default;
    // Queues the bytes for sending (copying them); false when the connection cannot take them
    // (closed). Calls back into the server's core for nothing: the socket layer reports what
    // happens later, from its event loop.
    virtual bool Write(const std::uint8_t* data, std::size_t size) = 0;
    // Bytes written that have not left yet.
    virtual std::uint64_t QueuedBytes() const = 0;
    // Bytes written that the peer has not taken yet: those that have not left and, where the
    // system tells, those in its own send queue. Bytes leave for the system's queue only once it
    // has room for a good part of itself, which a peer that reads slowly takes seconds to make;
    // what the peer takes from the system's queue shows at once that it reads.
    virtual std::uint64_t UnreadBytes() const { return QueuedBytes(); }
    // Ends the connection: what was written still leaves, nothing more is read.
    virtual void Close() = 0;
    // Ends the connection at once: what was written and has not left is thrown away, and its
    // memory given back now.
    virtual void Abort() { Close(); }
    // Stops (false) or resumes (true) taking what the peer sends: while stopped, its bytes wait
    // in the system's buffers and its sends then wait too. On resuming, what waits is handed to
    // the server's core later, from the event loop, never inside this call.
    virtual void SetReading(bool reading) { (void)reading; }
};

// Starts and stops listening for the server's core.
class ServerListener {
public:
    virtual ~ServerListener() = default;
    // Binds to port on every local address and listens; false with the reason in error.
    virtual bool Start(int port, std::string& error) = 0;
    virtual void Stop() = 0;
    // Calls the core's OnTick about every CServerObj::kTick while on, from the event loop.
    virtual void SetTicking(bool on) { (void)on; }
    // Arranges for the core's Flush to be called once, later, from the event loop; false when
    // it does not (the core then writes at once).
    virtual bool ScheduleFlush() { return false; }
};

} // namespace TavNet
