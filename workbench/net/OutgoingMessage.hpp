#pragma once
// One encoded message on its way to one or more connections: its bytes exist once, and the
// server's memory budget holds them once, until the last send queue that waits for them lets
// them go. The bytes are `head` followed by `body`: a line sent round keeps the text it was
// read into as its body, so that it is never copied.

#include "protocol/MemoryHold.hpp"
#include "protocol/MessageEncoder.hpp"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace TavNet {

struct OutgoingMessage {
    Bytes head;
    std::string body;
    // The budget's shares of head and of body.
    MemoryHold held;
    MemoryHold bodyHeld;

    std::uint64_t Size() const { return head.size() + body.size(); }
    // The bytes from offset on that lie together in memory, at most `most` of them (none at
    // or past the end).
    std::string_view Piece(std::uint64_t offset, std::uint64_t most) const {
        std::string_view rest;
        if (offset < head.size())
            rest =
                std::string_view(reinterpret_cast<const char*>(head.data()) + offset, head.size() - offset);
        else if (offset - head.size() < body.size())
            rest = std::string_view(body).substr(offset - head.size());
        return rest.substr(0, static_cast<std::size_t>(std::min<std::uint64_t>(most, rest.size())));
    }
};

using SharedMessage = std::shared_ptr<const OutgoingMessage>;

} // namespace TavNet
