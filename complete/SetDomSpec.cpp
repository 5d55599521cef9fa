#include "complete/SetDomSpec.hpp"

#include "complete/Registry.hpp"

#include <algorithm>
#include <numeric>

namespace GFCLib {

namespace {
// The values in their order, each at its first place only. Sorted positions find the repeats,
// so that a universe of a million values takes a moment, not hours.
std::vector<Value> WithoutRepeats(const std::vector<Value>& values) {
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    std::vector<bool> repeat(values.size(), false);
    for (std::size_t i = 1; i < order.size(); ++i)
        if (values[order[i]] == values[order[i - 1]]) repeat[order[i]] = true;
    std::vector<Value> result;
    result.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!repeat[i]) result.push_back(values[i]);
    return result;
}
} // namespace

SetDomSpec::SetDomSpec(std::string name, std::vector<Value> universe)
    : m_name(std::move(name)), m_universe(std::move(universe)) {}

SetDomSpec* SetDomSpec::Create(const char* name, const std::vector<Value>& universe) {
    return Registry::Current().AddSet(
        std::make_unique<SetDomSpec>(name != nullptr ? name : "", WithoutRepeats(universe)));
}

std::unique_ptr<SetDomSpec> SetDomSpec::MakeAnonymous(const std::vector<Value>& universe) {
    return std::make_unique<SetDomSpec>("", WithoutRepeats(universe));
}

SetDomSpec* SetDomSpec::Find(const char* name) {
    if (name == nullptr) return nullptr;
    return Registry::Current().FindSet(name);
}

} // namespace GFCLib
