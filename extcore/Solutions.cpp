#include "extcore/Solutions.hpp"

#include <ostream>

namespace Melvane {

void Solutions::WriteText(std::ostream& out) const {
    out << m_solutions.size() << "\n";
    for (const Solution& solution : m_solutions) {
        out << "<S>\n";
        solution.WriteText(out);
        out << "\n";
    }
}

void Solutions::WriteReport(std::ostream& out) const {
    if (m_solutions.empty()) {
        out << "No solutions\n";
        return;
    }
    // Numbered by their place in the list, not by the run that found them: runs that found
    // nothing would leave gaps a reader takes for lost solutions.
    std::size_t number = 0;
    for (const Solution& solution : m_solutions) {
        out << "Solution\t" << number++ << ":";
        solution.WriteValues(out);
        out << "\n";
    }
}

} // namespace Melvane
