/*
 * Gathers identifier texts per constraint statement: items go to the last list, and AddList closes
 * it under the token's printed name and opens a new one, so there is always one more list than
 * names. Print writes only the named lists, so the list being filled is never shown.
 */
#include "language/ParserInfo.hpp"

#include "language/TokenCodes.hpp"

#include <ostream>

namespace TavLanguage {

// Starts with the one open list that AddItem and AddItems write into.
ParserInfo::ParserInfo() : m_lists(1) {}

void ParserInfo::AddList(int token) {
    m_names.push_back(TokenName(token));
    m_lists.emplace_back();
}

void ParserInfo::AddItem(std::string text) {
    m_lists.back().push_back(std::move(text));
}

void ParserInfo::ReserveItems(std::size_t count) {
    m_lists.back().reserve(m_lists.back().size() + count);
}

void ParserInfo::AddItems(std::vector<std::string>& texts) {
    std::vector<std::string>& list = m_lists.back();
    if (list.empty()) {
        // An empty list takes the texts whole by swap, with no copy; the caller gets the empty
        // list back.
        list.swap(texts);
        return;
    }
    list.reserve(list.size() + texts.size());
    for (auto& text : texts)
        list.push_back(std::move(text));
}

void ParserInfo::Clear() {
    m_names.clear();
    // Keeps the rule of one open list after clearing.
    m_lists.assign(1, {});
}

std::ostream& ParserInfo::Print(std::ostream& out) const {
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        out << m_names[i] << ": {";
        for (std::size_t k = 0; k < m_lists[i].size(); ++k)
            out << (k ? "," : "") << m_lists[i][k];
        out << "}\n";
    }
    return out;
}

std::ostream& operator<<(std::ostream& out, const ParserInfo& info) {
    return info.Print(out);
}

} // namespace TavLanguage
