// The wire format against byte fixtures written by hand from the format, and the decoder fed
// as a stream arrives: whole, several messages in one piece, one byte at a time.

#include "protocol/CMessage.hpp"
#include "protocol/MemoryHold.hpp"
#include "protocol/MessageDecoder.hpp"
#include "protocol/MessageEncoder.hpp"
#include "protocol/MessageError.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace TavNet;

namespace {

// Joins byte pieces in order, so a fixture can be a hand-written head followed by a long run of
// characters.
Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Gives count copies of one byte, for string bodies too long to spell out.
Bytes Chars(std::size_t count, std::uint8_t ch = 'a') {
    return Bytes(count, ch);
}

// Feeds every byte in one call and then drains all complete messages. Checking afterwards that the
// decoder is not mid-message requires the caller's bytes to end on a message boundary.
std::vector<CMessage> DecodeWhole(const Bytes& bytes) {
    MessageDecoder decoder;
    decoder.Feed(bytes);
    std::vector<CMessage> out;
    for (CMessage m; decoder.Next(m);)
        out.push_back(m);
    EXPECT_FALSE(decoder.MidMessage());
    return out;
}

// Feeds one byte per call and drains after each. A message must come out as soon as its last byte
// lands, and partial state must carry over between calls.
std::vector<CMessage> DecodeByteByByte(const Bytes& bytes) {
    MessageDecoder decoder;
    std::vector<CMessage> out;
    for (std::uint8_t b : bytes) {
        decoder.Feed(&b, 1);
        for (CMessage m; decoder.Next(m);)
            out.push_back(m);
    }
    EXPECT_FALSE(decoder.MidMessage());
    return out;
}

// A message paired with its encoding, written by hand. The encoding is a 4-byte little-endian type
// code, a 4-byte item count, then a kind byte and its payload for each item.
struct Fixture {
    const char* name;
    CMessage message;
    Bytes bytes;
};

// Builds a one-string message of `length` 'a's, used for the string-length prefix boundaries.
CMessage WithString(MessageType type, std::size_t length) {
    CMessage m(type);
    m.SetString(0, std::string(length, 'a'));
    return m;
}

std::vector<Fixture> Fixtures() {
    std::vector<Fixture> fixtures;
    CMessage connected(MessageType::UserConnected);
    connected.SetInt(0, 3);
    // Kind 1 carries an 8-byte slot, so the number 3 is 03 followed by seven zeros.
    fixtures.push_back(
        {"type 6 with number 3", connected, {6, 0, 0, 0, 1, 0, 0, 0, 1, 3, 0, 0, 0, 0, 0, 0, 0}});
    CMessage request(MessageType::RequestProblem);
    request.SetString(0, "");
    // An empty string still has its kind byte 2 and a one-byte length of 0.
    fixtures.push_back({"type 0 with an empty string", request, {0, 0, 0, 0, 1, 0, 0, 0, 2, 0}});
    // With no items the message is just the two 4-byte fields, 8 bytes in all.
    fixtures.push_back({"no items", CMessage(MessageType::Disconnect), {7, 0, 0, 0, 0, 0, 0, 0}});
    // Up to 254 characters the length fits in one byte, here 0xFE.
    fixtures.push_back({"254 characters", WithString(MessageType::Broadcast, 254),
                        Concat({{4, 0, 0, 0, 1, 0, 0, 0, 2, 0xFE}, Chars(254)})});
    // A length of 255 can't be one byte because 0xFF marks a longer prefix, so 0xFF is followed by
    // a 16-bit little-endian 0x00FF.
    fixtures.push_back({"255 characters", WithString(MessageType::Broadcast, 255),
                        Concat({{4, 0, 0, 0, 1, 0, 0, 0, 2, 0xFF, 0xFF, 0x00}, Chars(255)})});
    fixtures.push_back({"65533 characters", WithString(MessageType::Broadcast, 65533),
                        Concat({{4, 0, 0, 0, 1, 0, 0, 0, 2, 0xFF, 0xFD, 0xFF}, Chars(65533)})});
    // In the 16-bit field 0xFFFE marks a wide string (see the wide-string test), so 65534 can't
    // use it. It takes 0xFF, then 0xFFFF, then the 32-bit length 0x0000FFFE.
    fixtures.push_back(
        {"65534 characters", WithString(MessageType::Problem, 65534),
         Concat({{2, 0, 0, 0, 1, 0, 0, 0, 2, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}, Chars(65534)})});
    // Setting only item 2 makes the count 3, and items 0 and 1 go out as kind byte 0 with no
    // payload.
    CMessage gaps(MessageType::Role);
    gaps.SetString(2, "ab");
    fixtures.push_back({"item 2 of an empty message", gaps, {10, 0, 0, 0, 3, 0, 0, 0, 0, 0, 2, 2, 'a', 'b'}});
    // A code no type has travels as any other.
    CMessage kinds = CMessage::OfCode(-2);
    // A double, a short and a char all travel as kind 1 in the 8-byte slot. 1.5 is six zeros then
    // F8 3F, a short of -2 is FE FF then zeros, and char 0x80 is 80 then zeros. The buffer is kind
    // 3 with a 4-byte length of 3.
    kinds.SetDouble(0, 1.5);
    kinds.SetShort(1, std::int16_t{-2});
    const std::uint8_t raw[3] = {0x00, 0xFF, 0x10};
    kinds.SetBuffer(2, raw, 3);
    kinds.SetChar(3, static_cast<unsigned char>(0x80));
    fixtures.push_back(
        {"every kind, negative type", kinds, {0xFE, 0xFF, 0xFF, 0xFF, 4,    0,    0, 0, 1, 0, 0, 0, 0, 0, 0,
                                              0xF8, 0x3F, 1,    0xFE, 0xFF, 0,    0, 0, 0, 0, 0, 3, 3, 0, 0,
                                              0,    0,    0xFF, 0x10, 1,    0x80, 0, 0, 0, 0, 0, 0, 0}});
    return fixtures;
}

// The encoder must reproduce each fixture byte for byte.
TEST(MessageFormat, EncodesEachFixtureExactly) {
    for (const Fixture& f : Fixtures())
        EXPECT_EQ(MessageEncoder::Encode(f.message), f.bytes) << f.name;
}

TEST(MessageFormat, EncodedSizeAndATextHeadAgreeWithTheEncoding) {
    for (const Fixture& f : Fixtures())
        EXPECT_EQ(MessageEncoder::EncodedSize(f.message), f.bytes.size()) << f.name;
    // A text's head, then its characters as they are, is the message's encoding, on each side
    // of the length prefix's three widths.
    for (const std::size_t length : {0, 254, 255, 65533, 65534, 70000}) {
        CMessage whole(MessageType::Broadcast);
        whole.SetString(0, std::string(length, 't'));
        Bytes pieces;
        // EncodeTextHead appends everything before the characters: the header, the kind byte, and
        // the length prefix in whichever width the length needs. A length of 70000 takes the
        // 32-bit form.
        MessageEncoder::EncodeTextHead(MessageType::Broadcast, length, pieces);
        EXPECT_EQ(pieces.size(), MessageEncoder::TextHeadSize(length)) << length;
        pieces.insert(pieces.end(), length, 't');
        EXPECT_EQ(pieces, MessageEncoder::Encode(whole)) << length;
    }
}

TEST(MessageFormat, DecodesEachFixtureWholeAndByteByByte) {
    for (const Fixture& f : Fixtures()) {
        // Each fixture must decode to one message equal to its source, and feeding it byte by byte
        // must give the same list.
        const auto whole = DecodeWhole(f.bytes);
        ASSERT_EQ(whole.size(), 1u) << f.name;
        EXPECT_EQ(whole[0], f.message) << f.name;
        EXPECT_EQ(DecodeByteByByte(f.bytes), whole) << f.name;
    }
}

TEST(MessageFormat, SeveralMessagesInOneReadComeOutInOrder) {
    Bytes all;
    std::vector<CMessage> expected;
    for (const Fixture& f : Fixtures()) {
        // With every fixture back to back, the boundaries between messages can only come from each
        // message's own counts and lengths.
        all.insert(all.end(), f.bytes.begin(), f.bytes.end());
        expected.push_back(f.message);
    }
    EXPECT_EQ(DecodeWhole(all), expected);
    EXPECT_EQ(DecodeByteByByte(all), expected);
}

TEST(MessageFormat, OnlyTheCodesOfTypesNameATypeAndEveryCodeIsKept) {
    // The codes include both int32 extremes and the first codes past each end of 0..10.
    for (std::int32_t code : {-2147483647 - 1, -1, 0, 5, 10, 11, 2147483647}) {
        const CMessage m = CMessage::OfCode(code);
        EXPECT_EQ(m.GetTypeCode(), code);
        // Only codes 0 through 10 name a MessageType; any other code keeps its value but has no
        // type.
        ASSERT_EQ(m.GetType().has_value(), code >= 0 && code <= 10) << code;
        if (m.GetType()) {
            EXPECT_EQ(ToInt(*m.GetType()), code);
        }
    }
    EXPECT_EQ(CMessage(MessageType::Role).GetTypeCode(), 10);
    // A default message has type code 0, which is RequestProblem.
    EXPECT_EQ(CMessage().GetType(), MessageType::RequestProblem);
}

TEST(MessageFormat, WideStringMarkerIsReadAsSingleByteCharacters) {
    // 0xFF, 0xFFFE: 16-bit characters follow, counted by a second prefix.
    const Bytes wide = {2, 0, 0, 0, 1, 0, 0, 0, 2, 0xFF, 0xFE, 0xFF, 3, 'G', 0, 0xE9, 0, 0x34, 0x12};
    // The pairs 'G',0 and 0xE9,0 fit in one byte each, but 0x1234 does not, so it comes out as
    // '?'.
    const auto messages = DecodeWhole(wide);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Text(), std::string("G\xE9?"));
    EXPECT_EQ(DecodeByteByByte(wide), messages);

    // A second prefix past 254 characters takes the 16-bit form.
    Bytes longWide = {2, 0, 0, 0, 1, 0, 0, 0, 2, 0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01};
    // The second prefix is 0xFF then 0x012C, which is 300. Each character is two bytes: 'x' then
    // 0.
    for (int i = 0; i < 300; ++i) {
        longWide.push_back('x');
        longWide.push_back(0);
    }
    const auto longMessages = DecodeWhole(longWide);
    ASSERT_EQ(longMessages.size(), 1u);
    EXPECT_EQ(longMessages[0].Text(), std::string(300, 'x'));
}

TEST(MessageFormat, CountBelowOneGivesNoItemsAndNothingStale) {
    CMessage first(MessageType::Problem);
    first.SetString(0, "old text");
    Bytes bytes = MessageEncoder::Encode(first);
    // A count of 0xFFFFFFFF reads as -1, which must give zero items rather than reuse the previous
    // message's string.
    const Bytes negative = {9, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    bytes.insert(bytes.end(), negative.begin(), negative.end());
    const auto messages = DecodeWhole(bytes);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].GetType(), MessageType::Solutions);
    EXPECT_EQ(messages[1].GetItemCount(), 0);
    EXPECT_EQ(messages[1].Text(), "");
}

TEST(MessageFormat, UnknownKindIsAnItemWithoutPayload) {
    // Kind 0x7F has no payload, so the next byte, 2, is the following item's kind: a string of
    // length 1 holding 'z'. The unknown kind must survive re-encoding unchanged.
    const Bytes bytes = {4, 0, 0, 0, 2, 0, 0, 0, 0x7F, 2, 1, 'z'};
    const auto messages = DecodeWhole(bytes);
    ASSERT_EQ(messages.size(), 1u);
    ASSERT_EQ(messages[0].GetItemCount(), 2);
    EXPECT_EQ(messages[0].Items()[0].kind, 0x7F);
    EXPECT_EQ(messages[0].Items()[1].string, "z");
    EXPECT_EQ(MessageEncoder::Encode(messages[0]), bytes);
}

TEST(MessageFormat, MessageEndingMidWayIsNotDelivered) {
    CMessage m(MessageType::Problem);
    m.SetString(0, "problem text");
    const Bytes bytes = MessageEncoder::Encode(m);
    // Every cut, from 1 byte up to all but the last, must yield no message and leave the decoder
    // mid-message.
    for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
        MessageDecoder decoder;
        decoder.Feed(bytes.data(), cut);
        CMessage out;
        EXPECT_FALSE(decoder.Next(out)) << "cut at " << cut;
        EXPECT_TRUE(decoder.MidMessage()) << "cut at " << cut;
    }
}

TEST(MessageFormat, LimitsFailTheReadBeforeTheBytesArrive) {
    // Each case breaks one limit. An item count of 5 is over 4, a 16-bit string length of 101 is
    // over 100, and a buffer length of 51 is over 50; the huge cases use 0xFFFFFFFF in their
    // widest form.
    MessageLimits limits;
    limits.maxItems = 4;
    limits.maxStringLength = 100;
    limits.maxBufferLength = 50;
    limits.maxMessageBytes = 150;
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const std::vector<Case> cases = {
        {"item count", {0, 0, 0, 0, 5, 0, 0, 0}},
        {"huge item count", {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F}},
        {"string length", {0, 0, 0, 0, 1, 0, 0, 0, 2, 0xFF, 101, 0}},
        {"huge string length", {0, 0, 0, 0, 1, 0, 0, 0, 2, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"wide string length",
         {0, 0, 0, 0, 1, 0, 0, 0, 2, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"buffer length", {0, 0, 0, 0, 1, 0, 0, 0, 3, 51, 0, 0, 0}},
        {"message bytes", {0, 0, 0, 0, 2, 0, 0, 0, 2, 100, 'x'}},
    };
    for (const Case& c : cases) {
        MessageDecoder decoder(limits);
        Bytes bytes = c.bytes;
        // The message-bytes case is built out here: its leading 'x' plus 99 more make the first
        // string's 100 characters.
        if (std::string(c.name) == "message bytes") {
            // 100 characters, then a second string of 60 that passes the total.
            bytes.insert(bytes.end(), 99, 'x');
            bytes.insert(bytes.end(), {2, 60});
        }
        // Feed must throw as soon as a count or length breaks its limit; no case sends the
        // announced payload.
        EXPECT_THROW(decoder.Feed(bytes), MessageError) << c.name;
        EXPECT_TRUE(decoder.Failed()) << c.name;
        // A failed decoder keeps refusing, even a single later byte.
        EXPECT_THROW(decoder.Feed(Bytes{0}), MessageError) << c.name;
    }
}

TEST(MessageFormat, ReadersSharingABudgetHoldWhatArrivedAndTheOneThatWouldPassItFails) {
    // In a budget of 900000, a's 400000 and b's 200000 fit together (600000). c's 400000-byte wide
    // string would bring the total near 1000000.
    MemoryBudget budget(900000);
    // Announced strings (narrow, wide) and a buffer, each sent but for its last byte.
    CMessage narrow(MessageType::TextLine);
    narrow.SetString(0, std::string(400000, 'n'));
    const Bytes narrowBytes = MessageEncoder::Encode(narrow);
    const Bytes wideBytes =
        Concat({{3, 0, 0, 0, 1, 0, 0, 0, 2, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x40, 0x0D, 0x03, 0},
                Chars(2 * 200000, 'w')});
    // 0x40,0x0D,0x03,0 is 200000. It is the buffer's length here and the wide string's character
    // count, which makes 400000 bytes at two per character.
    const Bytes bufferBytes = Concat({{3, 0, 0, 0, 1, 0, 0, 0, 3, 0x40, 0x0D, 0x03, 0}, Chars(200000, 'b')});
    {
        MessageDecoder a(MessageLimits{}, &budget);
        MessageDecoder b(MessageLimits{}, &budget);
        MessageDecoder c(MessageLimits{}, &budget);
        // An announced length costs nothing until its bytes arrive.
        a.Feed(narrowBytes.data(), 20);
        EXPECT_LT(budget.Used(), 70000u);
        a.Feed(narrowBytes.data() + 20, narrowBytes.size() - 21);
        // All but the last byte gives 399999 characters, and the bounds allow a little slack
        // around that.
        EXPECT_GE(a.HeldBytes(), 399980u);
        EXPECT_LE(a.HeldBytes(), 400001u);
        b.Feed(bufferBytes.data(), bufferBytes.size() - 1);
        EXPECT_EQ(budget.Used(), a.HeldBytes() + b.HeldBytes());
        // The wide string's 400,000 bytes would pass the budget: that reader fails, the others
        // go on.
        EXPECT_THROW(c.Feed(wideBytes.data(), wideBytes.size() - 1), MessageError);
        EXPECT_TRUE(c.OverBudget());
        EXPECT_EQ(c.FailureText(),
                  "unfinished messages of all connections would hold more than 900000 bytes");
        // Even after failing, c's held bytes stay counted until c is destroyed.
        EXPECT_EQ(budget.Used(), a.HeldBytes() + b.HeldBytes() + c.HeldBytes());
        a.Feed(narrowBytes.data() + narrowBytes.size() - 1, 1);
        b.Feed(bufferBytes.data() + bufferBytes.size() - 1, 1);
        CMessage out;
        ASSERT_TRUE(a.Next(out));
        EXPECT_EQ(out, narrow);
        ASSERT_TRUE(b.Next(out));
        EXPECT_EQ(out.Items()[0].buffer.GetLength(), 200000u);
        // Delivering a message returns its bytes to the budget.
        EXPECT_EQ(a.HeldBytes() + b.HeldBytes(), 0u);
        EXPECT_FALSE(a.OverBudget());
    }
    // Leaving the scope destroys all three decoders, including the failed c, so nothing stays
    // charged.
    EXPECT_EQ(budget.Used(), 0u);
    // Alone, the wide string fits, and is held as two bytes a character until it ends.
    MessageDecoder wide(MessageLimits{}, &budget);
    wide.Feed(wideBytes.data(), wideBytes.size() - 1);
    // About 399999 bytes are held: two per character until the last byte arrives.
    EXPECT_GE(budget.Used(), 399990u);
    wide.Feed(wideBytes.data() + wideBytes.size() - 1, 1);
    CMessage out;
    ASSERT_TRUE(wide.Next(out));
    // Each 'w','w' pair reads as 0x7777, which is not a one-byte character, so it becomes '?'.
    EXPECT_EQ(out.Text(), std::string(200000, '?'));
    EXPECT_EQ(budget.Used(), 0u);
}

TEST(MessageFormat, APartOfABudgetHasItsOwnBoundWithinTheWhole) {
    MemoryBudget whole(1000);
    // The part has its own bound of 600 and also charges each take to the whole.
    MemoryBudget part(600, &whole);
    int reclaimed = 0;
    // When the whole lacks room, the first call gives back 300 and reports success; later calls
    // report failure.
    whole.reclaim = [&](std::uint64_t) {
        if (reclaimed++ > 0) return false;
        whole.Give(300);
        return true;
    };
    ASSERT_TRUE(whole.Take(500));
    // The whole's 500 plus the part's 400 makes 900 on the whole.
    EXPECT_TRUE(part.Take(400));
    EXPECT_EQ(whole.Used(), 900u);
    // Past the part's own bound: refused, whatever the whole has.
    EXPECT_FALSE(part.Take(300));
    // Within it, but past the whole's: the whole's reclaim makes room once, then not again.
    EXPECT_TRUE(part.Take(150));
    // The part reaches 550, within 600. The whole would reach 1050, so reclaim drops it to 600 and
    // the take then leaves it at 750.
    EXPECT_EQ(whole.Used(), 750u);
    ASSERT_TRUE(whole.Take(240));
    // The whole is at 990, so 20 more needs reclaim again, which refuses; the part stays at 550.
    EXPECT_FALSE(part.Take(20));
    EXPECT_EQ(part.Used(), 550u);
    whole.Give(240);
    {
        // 550 + 51 = 601 is over the part's 600, so this hold takes nothing.
        MemoryHold hold = MemoryHold::Take(part, 51);
        EXPECT_FALSE(hold.Held());
        // Adopt takes charge of the 550 already taken without taking it again. ShrinkTo then gives
        // 450 back to both the part and the whole (750 → 300).
        MemoryHold kept = MemoryHold::Adopt(part, 550);
        kept.ShrinkTo(100);
        EXPECT_EQ(part.Used(), 100u);
        EXPECT_EQ(whole.Used(), 300u);
    }
    // The remaining 100 are released at scope end, leaving the whole's own 200 (500 less the
    // reclaimed 300).
    EXPECT_EQ(part.Used(), 0u);
    EXPECT_EQ(whole.Used(), 200u);
}

TEST(MessageFormat, MessagesBeforeAFaultCanStillBeTaken) {
    MessageLimits limits;
    limits.maxItems = 2;
    Bytes bytes = MessageEncoder::Encode(CMessage(MessageType::Disconnect));
    // This head announces 3 items, over the limit of 2, right after a complete Disconnect.
    const Bytes bad = {0, 0, 0, 0, 3, 0, 0, 0};
    bytes.insert(bytes.end(), bad.begin(), bad.end());
    MessageDecoder decoder(limits);
    EXPECT_THROW(decoder.Feed(bytes), MessageError);
    CMessage out;
    // Messages completed before the throw can still be taken from Next.
    ASSERT_TRUE(decoder.Next(out));
    EXPECT_EQ(out.GetType(), MessageType::Disconnect);
}

TEST(MessageItems, GettersCopyTheSlotAndLeaveMissingItemsAlone) {
    CMessage m;
    m.SetInt(0, -5);
    m.SetString(1, "name");
    const std::uint8_t bytes[5] = {1, 2, 3, 4, 5};
    m.SetBuffer(2, bytes, 5);

    std::int32_t i = 0;
    m.GetInt(0, i);
    EXPECT_EQ(i, -5);
    std::uint32_t u = 0;
    // Reading the same slot unsigned gives -5's two's complement.
    m.GetInt(0, u);
    EXPECT_EQ(u, 0xFFFFFFFBu);
    std::int16_t s = 0;
    m.GetShort(0, s);
    EXPECT_EQ(s, -5);

    std::uint8_t copy[8] = {};
    // GetBuffer copies at most the count asked for (3 of the 5 bytes) and returns how many it
    // copied; copy[3] is untouched.
    EXPECT_EQ(m.GetBuffer(2, copy, 3), 3u);
    EXPECT_EQ(copy[2], 3);
    EXPECT_EQ(copy[3], 0);

    std::string text = "unchanged";
    i = 42;
    // Getters on a missing or negative index leave their output as it was.
    m.GetString(3, text);
    m.GetInt(-1, i);
    m.GetInt(7, i);
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(i, 42);
    // On a missing item, GetBuffer reports 0 bytes copied.
    EXPECT_EQ(m.GetBuffer(9, copy, 8), 0u);

    double d = 0;
    m.SetDouble(0, -0.25);
    m.GetDouble(0, d);
    EXPECT_EQ(d, -0.25);
    // Setters accept indexes 0 to kMaxItems − 1 and throw InternalError outside that range.
    EXPECT_THROW(m.SetInt(-1, 1), Platform::InternalError);
    EXPECT_THROW(m.SetInt(CMessage::kMaxItems, 1), Platform::InternalError);
}

} // namespace
