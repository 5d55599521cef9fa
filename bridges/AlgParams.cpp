/*
 * Builds parameter records and hands them to engines. A record is built from its family's
 * defaults, and each read or write checks the id against the record's fixed array. ApplyParameters
 * reads each id in a range in turn and passes it to the engine's setter. When the setter refuses a
 * value, it throws the refusal again with the parameter's id and value added.
 */
#include "bridges/AlgParams.hpp"

#include "platform/FatalError.hpp"

#include <initializer_list>
#include <string>

namespace TavBridges {

namespace {

// Defaults of ids 1, 2, 3, ... in order.
AlgParams FromList(std::initializer_list<int> values) {
    AlgParams params;
    // Values go to ids 1, 2, 3 and on, so id 0 keeps its 0: TabuSearch's {5, 1, 0, 1, 2} fills ids
    // 1 to 5, and ids 6 to 14 stay 0.
    int id = 1;
    for (int value : values)
        params.SetParameter(id++, value);
    return params;
}

void CheckId(int id) {
    // The record is a fixed array: an id outside it is a caller's error, not a read past the end.
    if (id < 0 || id >= AlgParams::kCount) throw Platform::ParameterError("Invalid Parameter\n");
}

} // namespace

AlgParams AlgParams::Defaults(Family family) {
    switch (family) {
    case Family::CompleteSearch:
        return FromList({1, 1, 1});
    case Family::GuidedLocalSearch:
        return FromList({1, 0, 1, 1, 1000, 2});
    case Family::GeneticAlgorithm:
        return FromList({100, 80, 30, 25, 100, 3, 1, 1, 2});
    case Family::TabuSearch:
        return FromList({5, 1, 0, 1, 2});
    }
    // Reached only for a Family value outside the four enumerators, such as one cast from a stored
    // 4.
    throw Platform::ParameterError("Invalid Parameter\n");
}

int AlgParams::GetParameter(int id) const {
    CheckId(id);
    return m_values[static_cast<std::size_t>(id)];
}

void AlgParams::SetParameter(int id, int value) {
    CheckId(id);
    m_values[static_cast<std::size_t>(id)] = value;
}

void ApplyParameters(const AlgParams& params, int first, int last, const std::function<void(int, int)>& set) {
    for (int id = first; id <= last; ++id) {
        // Read outside the try, so an id past 14 throws plain "Invalid Parameter" with no id
        // appended.
        const int value = params.GetParameter(id);
        try {
            set(id, value);
        } catch (const Platform::ParameterError& e) {
            std::string text = e.what();
            // Trailing line ends are cut so the note joins the message: "Invalid Parameter\n" for
            // id 4 and value 2 becomes "Invalid Parameter (parameter 4 = 2)\n".
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
                text.pop_back();
            throw Platform::ParameterError(text + " (parameter " + std::to_string(id) + " = " +
                                           std::to_string(value) + ")\n");
        }
    }
}

} // namespace TavBridges
