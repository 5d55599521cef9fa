/*
 * Reads a serialized archive held in memory, from front to back starting at m_offset:
 * little-endian integers and doubles, length-prefixed texts, counted arrays, and objects
 * introduced by class tags. Every read first checks that enough bytes remain, and every fault
 * throws TavFileError naming the file, the format and the offset reached. m_entries and
 * m_classNames form parallel tables, numbered the way the file numbers its references: index 0 is
 * the null object, each new class and each object read takes the next index, and later tags name a
 * class by that index. Long arrays check the stop flag from time to time.
 */
#include "workbench/archive/TavArchiveReader.hpp"

#include "workbench/archive/TavFileError.hpp"

#include "platform/Cancelled.hpp"

#include <cstring>
#include <limits>

namespace TavWorkbench {

namespace {

constexpr std::uint16_t kNullTag = 0;
constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kClassTag = 0x8000;
constexpr std::uint16_t kBigObjectTag = 0x7FFF;
constexpr std::uint32_t kBigClassTag = 0x80000000u;
// The framework keeps class names in a buffer of 64 characters.
constexpr std::size_t kMaxClassName = 63;
// Marks a table slot that holds an object; a class slot holds its index in the `allowed` list
// instead.
constexpr std::size_t kObjectEntry = std::numeric_limits<std::size_t>::max();

// A class name as it can be shown: printable ASCII, others as '?', at most 40 characters.
std::string Shown(const std::string& name) {
    std::string shown;
    for (char c : name.substr(0, 40)) {
        const auto byte = static_cast<unsigned char>(c);
        shown += byte < 0x20 || byte >= 0x7f ? '?' : c;
    }
    if (name.size() > 40) shown += "...";
    return shown;
}

} // namespace

TavArchiveReader::TavArchiveReader(std::string_view bytes, std::string fileName, std::string format)
    : m_bytes(bytes), m_fileName(std::move(fileName)), m_format(std::move(format)) {
    // Reserving slot 0 for null makes the first class in the file number 1.
    m_entries.push_back(kObjectEntry); // index 0 is the null object
    m_classNames.emplace_back();
}

// Fail always throws, so callers need no return after it; ClassAt relies on this.
void TavArchiveReader::Fail(const std::string& message) const {
    throw TavFileError("\"" + m_fileName + "\" is not a valid " + m_format + ": " + message + " (at byte " +
                       std::to_string(m_offset) + ")");
}

void TavArchiveReader::Need(std::size_t count, const char* what) const {
    // Comparing against Remaining() cannot overflow, even when `count` comes from the file and is
    // close to its maximum.
    if (count > Remaining()) Fail("the file ends within " + std::string(what));
}

std::uint8_t TavArchiveReader::Byte(const char* what) {
    Need(1, what);
    return static_cast<std::uint8_t>(m_bytes[m_offset++]);
}

std::uint16_t TavArchiveReader::Word(const char* what) {
    Need(2, what);
    const auto lo = static_cast<std::uint8_t>(m_bytes[m_offset]);
    const auto hi = static_cast<std::uint8_t>(m_bytes[m_offset + 1]);
    m_offset += 2;
    // The low byte comes first: bytes 34 12 give 0x1234.
    return static_cast<std::uint16_t>(lo | (hi << 8));
}

std::uint32_t TavArchiveReader::DWord(const char* what) {
    Need(4, what);
    std::uint32_t value = 0;
    // The loop starts from the last of the four bytes, which ends up most significant: bytes 01 00
    // 00 00 give 1.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(m_bytes[m_offset + static_cast<std::size_t>(i)]);
    m_offset += 4;
    return value;
}

std::int32_t TavArchiveReader::Int32(const char* what) {
    return static_cast<std::int32_t>(DWord(what));
}

double TavArchiveReader::Double(const char* what) {
    Need(8, what);
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | static_cast<std::uint8_t>(m_bytes[m_offset + static_cast<std::size_t>(i)]);
    m_offset += 8;
    double value = 0.0;
    // The eight bytes, put together least significant first, are copied bit for bit into the
    // double.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string TavArchiveReader::Text(const char* what) {
    // A single length byte covers short texts. 0xFF escapes to a 16-bit length, in which 0xFFFE
    // marks wide text and 0xFFFF escapes again to 32 bits; for example, bytes FF 2C 01 give a
    // length of 300.
    std::size_t length = Byte(what);
    if (length == 0xFF) {
        length = Word(what);
        if (length == 0xFFFE) Fail(std::string(what) + " is a wide-character text, which is not supported");
        if (length == 0xFFFF) length = DWord(what);
    }
    Need(length, what);
    std::string text(m_bytes.substr(m_offset, length));
    m_offset += length;
    return text;
}

std::size_t TavArchiveReader::Count(const char* what, std::size_t minBytesPerItem) {
    std::size_t count = Word(what);
    if (count == 0xFFFF) count = DWord(what);
    // Dividing the remaining bytes instead of multiplying the count cannot overflow, and it
    // rejects an impossible count before reserve allocates: 1000 ints with 100 bytes left fail,
    // since 100 / 4 is only 25. A minimum of 0 skips this check.
    if (minBytesPerItem > 0 && count > Remaining() / minBytesPerItem)
        Fail("the count of " + std::string(what) + " (" + std::to_string(count) +
             ") is more than the rest of the file can hold");
    return count;
}

namespace {

// Elements read between two looks at the stop request.
constexpr std::size_t kReadsPerStopCheck = 65536;

} // namespace

void TavArchiveReader::StopIfAsked() const {
    // With a null flag, reading is never cancelled.
    if (m_stop != nullptr && m_stop->load(std::memory_order_relaxed)) throw Platform::Cancelled();
}

std::vector<int> TavArchiveReader::IntArray(const char* what) {
    const std::size_t count = Count(what, 4);
    std::vector<int> values;
    values.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The flag is read at elements 65535, 131071 and so on, so arrays shorter than
        // kReadsPerStopCheck never check it.
        if (i % kReadsPerStopCheck == kReadsPerStopCheck - 1) StopIfAsked();
        values.push_back(Int32(what));
    }
    return values;
}

std::vector<std::string> TavArchiveReader::StringArray(const char* what) {
    const std::size_t count = Count(what, 1);
    std::vector<std::string> texts;
    texts.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (i % kReadsPerStopCheck == kReadsPerStopCheck - 1) StopIfAsked();
        texts.push_back(Text(what));
    }
    return texts;
}

std::size_t TavArchiveReader::ClassAt(std::uint32_t index, std::span<const ArchiveClass> allowed,
                                      const char* what) const {
    // Only a slot that holds a class will do: slot 0 is the null object, and object slots cannot
    // be named as classes.
    if (index == 0 || index >= m_entries.size() || m_entries[index] == kObjectEntry)
        Fail(std::string(what) + " refers to class number " + std::to_string(index) +
             ", which is not in the file");
    for (std::size_t i = 0; i < allowed.size(); ++i)
        if (m_classNames[index] == allowed[i].name) return i;
    Fail(std::string(what) + " is of class " + Shown(m_classNames[index]) + ", which does not belong there");
}

// Returns the index in `allowed` of the object's class and reads no fields of the object itself.
std::size_t TavArchiveReader::ObjectClass(std::span<const ArchiveClass> allowed, const char* what) {
    const std::uint16_t tag = Word(what);
    std::size_t position = 0;
    // The new-class tag also has the class bit set, so it must be tested first. The big-object tag
    // has that bit clear, so it must be tested before the class-bit branch.
    if (tag == kNewClassTag) {
        const std::uint16_t schema = Word("a class schema");
        const std::uint16_t length = Word("a class name");
        // A name longer than kMaxClassName is rejected before its bytes are read.
        if (length > kMaxClassName) Fail("a class name is " + std::to_string(length) + " characters long");
        Need(length, "a class name");
        const std::string name(m_bytes.substr(m_offset, length));
        m_offset += length;
        position = allowed.size();
        for (std::size_t i = 0; i < allowed.size(); ++i)
            if (name == allowed[i].name) position = i;
        if (position == allowed.size())
            Fail(std::string(what) + " is of class " + Shown(name) + ", which does not belong there");
        if (schema != allowed[position].schema)
            Fail("class " + name + " has schema " + std::to_string(schema) + ", not " +
                 std::to_string(allowed[position].schema));
        // A new class takes a slot for itself, and the object takes the next one below. So a
        // file's first object gets class number 1 and object slot 2, and a later object of that
        // class carries tag 0x8001.
        m_entries.push_back(position);
        m_classNames.push_back(name);
    } else if (tag == kBigObjectTag) {
        const std::uint32_t big = DWord(what);
        // With the big class flag clear, the 32-bit value names an earlier object, which is
        // refused just like the short form.
        if ((big & kBigClassTag) == 0)
            Fail(std::string(what) + " is a second reference to an earlier element");
        position = ClassAt(big & ~kBigClassTag, allowed, what);
    } else if ((tag & kClassTag) != 0) {
        position = ClassAt(tag & ~kClassTag, allowed, what);
    } else if (tag == kNullTag) {
        Fail(std::string(what) + " is missing (a null element)");
    } else {
        Fail(std::string(what) + " is a second reference to an earlier element");
    }
    // Every accepted object gets its slot here, whichever tag introduced it, which keeps the
    // numbering in step with the file.
    m_entries.push_back(kObjectEntry);
    m_classNames.emplace_back();
    return position;
}

} // namespace TavWorkbench
