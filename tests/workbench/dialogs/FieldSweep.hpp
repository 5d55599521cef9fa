#pragma once
// The check each sweep of a dialog family's boxes makes of one bad text typed into one box:
// refused, with one box, the focus on the box typed into, and the text kept.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

inline void ExpectRefusedAndKept(const std::string& box, const std::string& typed, bool accepted,
                                 std::size_t boxesShown, const std::string& after, bool focused) {
    EXPECT_FALSE(accepted) << box << " took '" << typed << "'";
    EXPECT_EQ(boxesShown, 1u) << box << " '" << typed << "'";
    EXPECT_EQ(after, typed) << box << ": what was typed is kept";
    EXPECT_TRUE(focused) << box << " '" << typed << "': the focus goes to the box";
}
