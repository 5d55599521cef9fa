/*
 * Holds one solution's labels in the order they were added, plus a cost and a soft-cost label
 * whose values stay null until set, and prints them.
 */
#include "language/raw/RawSolution.hpp"

#include "language/Bug.hpp"
#include "platform/Names.hpp"

#include <ostream>

namespace TavLanguage {

RawSolution::RawSolution(int number)
    : m_number(number), m_cost("nocost", nullptr), m_softCost("nosoftcost", nullptr) {}

const RawLabel& RawSolution::GetLabel(int index) const {
    if (index < 0 || index >= GetSize()) throw Bug("RawSolution.cpp", 10);
    return m_labels[static_cast<std::size_t>(index)];
}

const RawLabel* RawSolution::FindLabel(const std::string& name) const {
    // Linear scan: when several labels match under SameName, the first one added wins.
    for (const auto& label : m_labels) {
        if (Platform::SameName(label.GetName(), name)) return &label;
    }
    return nullptr;
}

void RawSolution::SetCost(RPtr<RawExpr> value) {
    // Replaces the whole label, so the name changes from "nocost" as well as the value.
    m_cost = RawLabel("cost", std::move(value));
}

void RawSolution::SetSoftCost(RPtr<RawExpr> value) {
    m_softCost = RawLabel("soft cost", std::move(value));
}

std::ostream& RawSolution::Print(std::ostream& out) const {
    out << "Solution " << m_number << "\n";
    for (const auto& label : m_labels) {
        out << "  " << label.GetName() << " = ";
        if (label.GetValue()) out << *label.GetValue();
        out << "\n";
    }
    // Cost and soft cost come after the labels and appear only once a value is set.
    for (const RawLabel* label : {&m_cost, &m_softCost}) {
        if (label->GetValue()) out << "  " << label->GetName() << " = " << *label->GetValue() << "\n";
    }
    return out;
}

} // namespace TavLanguage
