/*
 * Parses the text of dialog number boxes strictly and reports each refusal in one message box.
 * Whole numbers go through ReadWhole, which trims blanks, allows a sign only where asked, and
 * sorts the text into no number, a readable value, or one past the 32-bit unsigned range. The int,
 * unsigned and range checks build their messages from that result with RangeMessage. Real numbers
 * go through strtod on the trimmed text.
 */
#include "workbench/dialogs/NumberFields.hpp"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace TavDialogs {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The text without blanks around it; false when nothing is left.
bool Trimmed(const std::string& text, std::string& out) {
    // For example, "  12 \t" yields "12"; a text of blanks only yields an empty string and false.
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    out = text.substr(first, last - first);
    return !out.empty();
}

// NotOne means no whole number at all; TooLarge means a magnitude past 0xFFFFFFFF.
enum class Whole { NotOne, Read, TooLarge };

// An optional sign (when allowed) and at least one digit, nothing else. A number of more than
// ten digits is told apart (TooLarge) rather than read.
Whole ReadWhole(const std::string& text, bool allowSign, long long& value) {
    std::string t;
    if (!Trimmed(text, t)) return Whole::NotOne;
    std::size_t i = 0;
    bool negative = false;
    if (allowSign && (t[0] == '+' || t[0] == '-')) {
        negative = t[0] == '-';
        ++i;
    }
    // A lone "+" or "-" is no number.
    if (i == t.size()) return Whole::NotOne;
    long long magnitude = 0;
    bool tooLarge = false;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') return Whole::NotOne;
        if (!tooLarge) magnitude = magnitude * 10 + (t[i] - '0');
        // Once the magnitude passes 4294967295 it stops growing, so "99999999999999999999" cannot
        // overflow long long; later characters are still checked, so "99999999999x" is NotOne
        // rather than TooLarge.
        if (magnitude > 0xFFFFFFFFLL) tooLarge = true;
    }
    if (tooLarge) return Whole::TooLarge;
    value = negative ? -magnitude : magnitude;
    return Whole::Read;
}

} // namespace

std::string RangeMessage(long long minimum, long long maximum) {
    return "Please enter an integer between " + std::to_string(minimum) + " and " + std::to_string(maximum) +
           ".";
}

bool ReadIntField(const std::string& text, int& value, DialogMessages& messages) {
    long long v = 0;
    const Whole read = ReadWhole(text, true, v);
    if (read == Whole::NotOne) {
        messages.ShowBox(kEnterInteger, {});
        return false;
    }
    // A whole number the box cannot hold is a number all the same: the box says what it takes.
    if (read == Whole::TooLarge || v < INT_MIN || v > INT_MAX) {
        // For example, "-2147483649" is read as a value but lies below INT_MIN, so the range
        // -2147483648..2147483647 is shown.
        messages.ShowBox(RangeMessage(INT_MIN, INT_MAX), {});
        return false;
    }
    value = static_cast<int>(v);
    return true;
}

bool ReadUIntField(const std::string& text, unsigned& value, DialogMessages& messages, unsigned least) {
    long long v = 0;
    const Whole read = ReadWhole(text, false, v);
    // No sign is allowed, so "-1" lands here; least only chooses the message and is not compared
    // with the value.
    if (read == Whole::NotOne) {
        messages.ShowBox(least == 0 ? kEnterWholeNumber : kEnterPositiveInteger, {});
        return false;
    }
    if (read == Whole::TooLarge || v > UINT_MAX) {
        messages.ShowBox(RangeMessage(0, UINT_MAX), {});
        return false;
    }
    value = static_cast<unsigned>(v);
    return true;
}

bool CheckCountBounds(const std::string& text, long long minimum, long long maximum,
                      DialogMessages& messages) {
    // The check is against 0 and maximum while the message gives minimum..maximum, so "-3" or
    // "70000" is refused here; a text that is no whole number returns true and is left to the
    // box's own read.
    if (!WholeNumberOutside(text, 0, maximum)) return true;
    messages.ShowBox(RangeMessage(minimum, maximum), {});
    return false;
}

std::optional<std::string> WholeNumberOutside(const std::string& text, long long minimum, long long maximum) {
    long long v = 0;
    const Whole read = ReadWhole(text, true, v);
    // A text that is no whole number yields nothing; TooLarge falls through to the range text.
    if (read == Whole::NotOne || (read == Whole::Read && v >= minimum && v <= maximum)) return std::nullopt;
    return RangeMessage(minimum, maximum);
}

std::optional<std::string> WholeNumberRefusal(const std::string& text, long long minimum, long long maximum) {
    long long v = 0;
    const Whole read = ReadWhole(text, true, v);
    if (read == Whole::NotOne) return std::string(kEnterInteger);
    if (read == Whole::TooLarge || v < minimum || v > maximum) return RangeMessage(minimum, maximum);
    return std::nullopt;
}

bool ReadDoubleField(const std::string& text, double& value, DialogMessages& messages) {
    std::string t;
    if (Trimmed(text, t)) {
        char* end = nullptr;
        errno = 0;
        const double v = std::strtod(t.c_str(), &end);
        // strtod must consume the whole trimmed text; ERANGE refuses an overflow such as "1e999",
        // and isfinite refuses "inf" and "nan", which strtod otherwise accepts.
        if (end == t.c_str() + t.size() && errno != ERANGE && std::isfinite(v)) {
            value = v;
            return true;
        }
    }
    messages.ShowBox(kEnterNumber, {});
    return false;
}

bool CheckIntRange(long long value, long long minimum, long long maximum, DialogMessages& messages) {
    if (value >= minimum && value <= maximum) return true;
    messages.ShowBox(RangeMessage(minimum, maximum), {});
    return false;
}

std::string DoubleText(double value) {
    char buffer[64];
    // With %.15g, 0.1 shows as "0.1" and 1e20 shows as "1e+20".
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

} // namespace TavDialogs
