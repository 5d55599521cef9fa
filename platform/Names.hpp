#pragma once
// Names of the modelling language ignore the case of ASCII letters: the same name may be
// written "Take" where it is declared and "take" where it is used. Shown, a name keeps the
// spelling of its declaration; compared, these say whether two spellings are one name.

#include <cstddef>
#include <string>
#include <string_view>

namespace Platform {

inline char LowerNameCharacter(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// True when `a` and `b` are one name, ignoring the case of ASCII letters.
inline bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerNameCharacter(a[i]) != LowerNameCharacter(b[i])) return false;
    return true;
}

// The name with its ASCII letters lower-cased, as the language reads it.
inline std::string LowerName(std::string_view name) {
    std::string lower(name);
    for (char& c : lower)
        c = LowerNameCharacter(c);
    return lower;
}

// Orders names ignoring the case of ASCII letters: a map with it finds "take" under "Take".
struct NameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
        const std::size_t n = a.size() < b.size() ? a.size() : b.size();
        for (std::size_t i = 0; i < n; ++i) {
            const char x = LowerNameCharacter(a[i]);
            const char y = LowerNameCharacter(b[i]);
            if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        }
        return a.size() < b.size();
    }
};

// Hashes names ignoring the case of ASCII letters (FNV-1a): "take" and "Take" hash alike, so
// that a table of names finds one under the other without comparing whole names in order.
struct NameHash {
    std::size_t operator()(std::string_view name) const {
        std::size_t h = 14695981039346656037ull;
        for (const char c : name)
            h = (h ^ static_cast<unsigned char>(LowerNameCharacter(c))) * 1099511628211ull;
        return h;
    }
};

} // namespace Platform
