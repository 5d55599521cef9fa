#include "complete/FiniteDomainSpec.hpp"

#include "complete/Registry.hpp"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace GFCLib {

FiniteDomainSpec::FiniteDomainSpec(std::string name, std::vector<Value> universe)
    : m_name(std::move(name)), m_universe(std::move(universe)) {
    for (std::size_t i = 0; i < m_universe.size(); ++i)
        if (m_universe[i].GetTag() == Value::kString)
            m_stringIndex.emplace(m_universe[i].GetString(), static_cast<int>(i));
}

FiniteDomainSpec* FiniteDomainSpec::Create(const char* name, const std::vector<Value>& values) {
    // Repeated values would make two positions for one value; keep the first. Strings and
    // numbers are looked up by hashing (a universe of a million names); the rest are rare and
    // compared with those of their kind.
    std::vector<Value> universe;
    universe.reserve(values.size());
    std::unordered_set<std::string_view> strings;
    std::unordered_set<double> numbers;
    std::vector<std::size_t> others;
    for (const Value& v : values) {
        bool fresh = false;
        switch (v.GetTag()) {
        case Value::kString:
            fresh = strings.insert(v.GetString()).second;
            break;
        case Value::kBool:
        case Value::kInt:
        case Value::kDouble:
            // Numbers equal by value: the int 2 and the real 2.0 are one value.
            fresh = v.GetDouble() != v.GetDouble() || numbers.insert(v.GetDouble()).second;
            break;
        default:
            fresh = std::none_of(others.begin(), others.end(), [&](std::size_t k) { return values[k] == v; });
            if (fresh) others.push_back(static_cast<std::size_t>(&v - values.data()));
            break;
        }
        if (fresh) universe.push_back(v);
    }
    return Registry::Current().AddFinite(
        std::make_unique<FiniteDomainSpec>(name != nullptr ? name : "", std::move(universe)));
}

FiniteDomainSpec* FiniteDomainSpec::Find(const char* name) {
    if (name == nullptr) return nullptr;
    return Registry::Current().FindFinite(name);
}

int FiniteDomainSpec::IndexOf(const Value& value) const {
    if (value.GetTag() == Value::kString) {
        auto it = m_stringIndex.find(value.GetString());
        return it != m_stringIndex.end() ? it->second : -1;
    }
    for (std::size_t i = 0; i < m_universe.size(); ++i)
        if (m_universe[i] == value) return static_cast<int>(i);
    return -1;
}

} // namespace GFCLib
