/*
 * Turns a CMessage, or just the head of a one-string text message, into little-endian wire bytes
 * appended to a caller's buffer. Encode writes the type code and item count, then each item's kind
 * byte and payload. EncodedSize counts the same bytes without writing them, which lets the
 * returning Encode reserve once. PutStringLength and StringLengthSize hold the same length
 * thresholds and must change together.
 */
#include "protocol/MessageEncoder.hpp"

#include "protocol/LittleEndian.hpp"
#include "protocol/MessageError.hpp"

#include <limits>

namespace TavNet {

namespace {

// Copies the value's sizeof(T) bytes, little-endian, through a stack buffer, so each width needs
// only one insert.
template <class T> void Put(Bytes& out, T value) {
    std::uint8_t bytes[sizeof(T)];
    StoreLittleEndian(value, bytes);
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

void Put16(Bytes& out, std::uint16_t v) {
    Put(out, v);
}

void Put32(Bytes& out, std::uint32_t v) {
    Put(out, v);
}

// Refuses to narrow silently: a size above 4294967295 throws a MessageError naming `what` instead
// of being truncated.
std::uint32_t Length32(std::size_t size, const char* what) {
    if (size > std::numeric_limits<std::uint32_t>::max())
        throw MessageError(std::string(what) + " too long to send (" + std::to_string(size) + " bytes)");
    return static_cast<std::uint32_t>(size);
}

// 0..254 take one byte; 255..65533 take 0xFF then 16 bits; larger take 0xFF, 0xFFFF, then 32 bits.
// Example: 300 (0x012C) becomes FF 2C 01.
void PutStringLength(Bytes& out, std::uint32_t length) {
    if (length < 0xFF) {
        out.push_back(static_cast<std::uint8_t>(length));
    } else if (length < 0xFFFE) {
        out.push_back(0xFF);
        Put16(out, static_cast<std::uint16_t>(length));
    } else {
        // 0xFFFE after the first 0xFF marks a wide string, so 65534 already takes 32 bits.
        out.push_back(0xFF);
        Put16(out, 0xFFFF);
        Put32(out, length);
    }
}

std::uint64_t StringLengthSize(std::uint64_t length) {
    return length < 0xFF ? 1 : length < 0xFFFE ? 3 : 7;
}

} // namespace

// Number items copy their stored value bytes as they are. A kind matching no branch gets only its
// kind byte. A throw from Length32 leaves out holding the bytes already appended.
void MessageEncoder::Encode(const CMessage& message, Bytes& out) {
    Put32(out, static_cast<std::uint32_t>(message.GetTypeCode()));
    Put32(out, static_cast<std::uint32_t>(message.GetItemCount()));
    for (const CMessageData& item : message.Items()) {
        out.push_back(item.kind);
        if (item.Is(ItemKind::Number)) {
            out.insert(out.end(), item.value.begin(), item.value.end());
        } else if (item.Is(ItemKind::String)) {
            PutStringLength(out, Length32(item.string.size(), "string"));
            out.insert(out.end(), item.string.begin(), item.string.end());
        } else if (item.Is(ItemKind::Buffer)) {
            const auto& bytes = item.buffer.Bytes();
            Put32(out, Length32(bytes.size(), "buffer"));
            out.insert(out.end(), bytes.begin(), bytes.end());
        }
    }
}

Bytes MessageEncoder::Encode(const CMessage& message) {
    Bytes out;
    // EncodedSize is exact, so Encode never reallocates here.
    out.reserve(static_cast<std::size_t>(EncodedSize(message)));
    Encode(message, out);
    return out;
}

std::uint64_t MessageEncoder::EncodedSize(const CMessage& message) {
    // 8 is the 32-bit type code plus the 32-bit item count.
    std::uint64_t size = 8;
    for (const CMessageData& item : message.Items()) {
        size += 1;
        if (item.Is(ItemKind::Number))
            size += item.value.size();
        else if (item.Is(ItemKind::String))
            size += StringLengthSize(item.string.size()) + item.string.size();
        else if (item.Is(ItemKind::Buffer))
            size += 4 + item.buffer.Bytes().size();
    }
    return size;
}

std::uint64_t MessageEncoder::TextHeadSize(std::uint64_t length) {
    // 9 is the type code, the count and the string kind byte.
    return 9 + StringLengthSize(length);
}

void MessageEncoder::EncodeTextHead(MessageType type, std::uint64_t length, Bytes& out) {
    // Checked before anything is appended, so out is unchanged when this throws.
    if (length > std::numeric_limits<std::uint32_t>::max())
        throw MessageError("string too long to send (" + std::to_string(length) + " bytes)");
    Put32(out, static_cast<std::uint32_t>(ToInt(type)));
    Put32(out, 1);
    out.push_back(static_cast<std::uint8_t>(ItemKind::String));
    PutStringLength(out, static_cast<std::uint32_t>(length));
}

} // namespace TavNet
