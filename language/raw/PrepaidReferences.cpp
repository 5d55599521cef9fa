/*
 * Gives each slot's unused prepaid references back to its node, deleting nodes left with no
 * reference.
 */
#include "language/raw/PrepaidReferences.hpp"

namespace TavLanguage {

void PrepaidReferences::ReturnAll() {
    if (!m_slots) return;
    for (std::size_t k = 0; k < kSlots; ++k) {
        Slot& slot = m_slots[k];
        if (slot.node != nullptr && slot.prepaid > 0 && slot.node->RemoveReferences(slot.prepaid))
            slot.node->DeleteObject();
        // Emptied, so a second call returns nothing twice and a later Take starts fresh batches.
        slot = Slot{};
    }
}

} // namespace TavLanguage
