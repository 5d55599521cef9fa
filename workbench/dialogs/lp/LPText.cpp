/*
 * Writes coefficient lists as terms of x[0] .. x[n-1] and builds constraint and objective lines
 * from them. Display text keeps each number as typed. Model text sends each number through
 * LanguageNumber and puts "*" before each variable. IsNumericCell decides what the grids accept,
 * and QuantityText writes a double with at most eight decimals.
 */
#include "workbench/dialogs/lp/LPText.hpp"

#include "workbench/Validation.hpp"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace TavDialogs {

namespace {

// Only space and tab count as blanks; other white space stays in the text.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string Trim(const std::string& text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

bool AllDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

struct Term {
    bool negative = false;
    std::string magnitude;
};

// Every leading '-' and blank is skipped, and the term is negative when any '-' is among them, so
// "--3" and "- 3" both give a negative "3"; a leading '+' stays in the magnitude.
Term SplitSign(const std::string& typed) {
    const std::string text = Trim(typed);
    std::size_t i = 0;
    while (i < text.size() && (text[i] == '-' || IsBlank(text[i])))
        ++i;
    Term term;
    term.negative = text.find('-') < i;
    term.magnitude = text.substr(i);
    return term;
}

// The first term has no "+ " and its minus sits against the number, while later terms are joined
// with "+ " or "- "; every term ends in a blank, e.g. {"3", "-2"} gives "3*x[0] - 2*x[1] " in the
// model.
std::string Terms(const std::vector<std::string>& coefficients, bool model) {
    std::string text;
    for (std::size_t i = 0; i < coefficients.size(); ++i) {
        const Term term = SplitSign(coefficients[i]);
        const std::string number = model ? LanguageNumber(term.magnitude) : term.magnitude;
        const std::string variable = (model ? "*x[" : "x[") + std::to_string(i) + "] ";
        if (term.negative)
            text += (i == 0 ? "-" : "- ") + number + variable;
        else
            text += (i == 0 ? "" : "+ ") + number + variable;
    }
    return text;
}

std::string Direction(int direction) {
    return direction != 0 ? "Minimise(" : "Maximise(";
}

} // namespace

// Traces: "-.5" gives whole "0" and fraction "5", so "-0.5"; "5." gives "5.0"; "1E5" gives
// "1.0e5".
std::string LanguageNumber(const std::string& typed) {
    std::string text = Trim(typed);
    std::string sign;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        if (text[0] == '-') sign = "-";
        text.erase(0, 1);
    }
    const std::size_t e = text.find_first_of("eE");
    std::string mantissa = text.substr(0, e);
    std::string exponent;
    if (e != std::string::npos) {
        exponent = text.substr(e + 1);
        std::string digits = exponent;
        if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.erase(0, 1);
        // An exponent with no digits, as in "1e", or with any other character sends the whole text
        // back as typed.
        if (!AllDigits(digits)) return Trim(typed);
    }
    const std::size_t point = mantissa.find('.');
    std::string whole = mantissa.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : mantissa.substr(point + 1);
    // An empty text, a lone sign or a lone point has neither part and goes back as typed.
    if (whole.empty() && fraction.empty()) return Trim(typed);
    if ((!whole.empty() && !AllDigits(whole)) || (!fraction.empty() && !AllDigits(fraction)))
        return Trim(typed);
    if (whole.empty()) whole = "0";
    // A plain integer keeps its digits as they are, leading zeros too, so "-007" stays "-007".
    if (point == std::string::npos && exponent.empty()) return sign + whole;
    if (fraction.empty()) fraction = "0";
    std::string number = sign + whole + "." + fraction;
    // The exponent is written with a lowercase "e" whatever case was typed.
    if (!exponent.empty()) number += "e" + exponent;
    return number;
}

std::string DisplayTerms(const std::vector<std::string>& coefficients) {
    return Terms(coefficients, false);
}

std::string ModelTerms(const std::vector<std::string>& coefficients) {
    return Terms(coefficients, true);
}

std::string ConstraintDisplayText(const CConDetails& constraint) {
    return DisplayTerms(constraint.coefficients) + " " + constraint.op + " " + constraint.rhs;
}

// Only the right-hand side goes through LanguageNumber; the operator is copied as chosen.
std::string ConstraintModelText(const CConDetails& constraint) {
    return ModelTerms(constraint.coefficients) + " " + constraint.op + " " + LanguageNumber(constraint.rhs) +
           ";";
}

std::string ObjectiveDisplayText(const std::vector<std::string>& coefficients, int direction) {
    return Direction(direction) + DisplayTerms(coefficients) + ")";
}

std::string ObjectiveModelText(const std::vector<std::string>& coefficients, int direction) {
    return Direction(direction) + ModelTerms(coefficients) + ");";
}

// A value the parse accepts but that is not finite, an infinity or NaN, is refused too.
bool IsNumericCell(const std::string& text) {
    double value = 0.0;
    return TavWorkbench::SimpleFloatParse(text, value) && std::isfinite(value);
}

std::string NonNumericMessage(const std::string& field) {
    return "Non-numeric Data in " + field;
}

// The 512-byte buffer holds even the widest finite double in "%.8f", which runs to a little over
// 300 characters.
std::string QuantityText(double value) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.8f", value);
    std::string text = buffer;
    const std::size_t point = text.find('.');
    // Output with no point, such as an infinity or NaN, is returned unchanged.
    if (point == std::string::npos) return text;
    while (text.size() > point + 1 && text.back() == '0')
        text.pop_back();
    if (text.size() == point + 1) text.pop_back();
    // A small negative value rounds to "-0.00000000" and strips to "-0", which is shown as "0",
    // e.g. -1e-9.
    if (text == "-0") text = "0";
    return text;
}

} // namespace TavDialogs
