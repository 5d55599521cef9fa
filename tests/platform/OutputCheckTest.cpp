// A checked output notes the first write or flush its target refuses, with the system's reason
// at that moment, and drops what comes after.

#include "platform/OutputCheck.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>

using Platform::CheckedOutput;

namespace {

// Takes `room` characters, then fails as a full disk does; a flush fails once anything was refused.
class FullDisk : public std::streambuf {
public:
    explicit FullDisk(std::size_t room) : m_room(room) {}
    std::string taken;

protected:
    int_type overflow(int_type c) override {
        if (taken.size() >= m_room) return Refuse();
        taken.push_back(traits_type::to_char_type(c));
        return c;
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        std::streamsize n = 0;
        for (; n < count && taken.size() < m_room; ++n)
            taken.push_back(text[n]);
        if (n < count) Refuse();
        return n;
    }
    int sync() override {
        if (!m_refused) return 0;
        errno = ENOSPC;
        return -1;
    }

private:
    int_type Refuse() {
        m_refused = true;
        errno = ENOSPC;
        return traits_type::eof();
    }
    std::size_t m_room;
    bool m_refused = false;
};

} // namespace

TEST(CheckedOutput, KeepsTheFirstFailureAndDropsWhatFollows) {
    FullDisk disk(8);
    std::ostream target(&disk);
    CheckedOutput output(target);
    output.Stream() << "solution";
    EXPECT_TRUE(output.Flush());
    EXPECT_EQ(output.Reason(), "");
    output.Stream() << " 1: x=1\n";
    // Whatever errno holds by the time the program looks, the reason is the write's.
    errno = EINTR;
    EXPECT_FALSE(output.Flush());
    EXPECT_TRUE(output.Failed());
    EXPECT_EQ(output.Reason(), "No space left on device");
    output.Stream() << "solutions: 1\n";
    EXPECT_EQ(disk.taken, "solution");

    std::ostringstream fine;
    CheckedOutput written(fine);
    written.Stream() << "status: all\n";
    EXPECT_TRUE(written.Flush());
    EXPECT_EQ(fine.str(), "status: all\n");
}
