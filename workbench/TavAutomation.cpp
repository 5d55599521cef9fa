#include "workbench/TavAutomation.hpp"

#include "language/RawParser.hpp"
#include "workbench/ConstantRefusal.hpp"
#include "workbench/SolverRun.hpp"
#include "workbench/Validation.hpp"
#include "workbench/model/CIntDomain.hpp"
#include "workbench/model/ModelHelpers.hpp"

#include <climits>
#include <utility>

using namespace TavLanguage;

namespace TavWorkbench {

namespace {

// Passes every box and question on to the document's receiver, and keeps the failures shown
// while it is installed (between its making and its end).
class KeptFailures : public DocMessages {
public:
    explicit KeptFailures(CTavDoc& doc) : m_doc(doc), m_next(doc.SetMessages(this)) {}
    ~KeptFailures() override { m_doc.SetMessages(m_next); }
    KeptFailures(const KeptFailures&) = delete;
    KeptFailures& operator=(const KeptFailures&) = delete;

    void Show(const std::string& text) override { m_next->Show(text); }
    void ShowError(const std::string& text) override {
        m_last = text;
        m_next->ShowError(text);
    }
    bool Ask(const std::string& question) override { return m_next->Ask(question); }
    // The last failure shown, its lines joined by ": "; empty when none was.
    std::string Last() const {
        std::string text;
        std::size_t start = 0;
        while (start < m_last.size()) {
            std::size_t end = m_last.find('\n', start);
            if (end == std::string::npos) end = m_last.size();
            std::string line = m_last.substr(start, end - start);
            while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
                line.pop_back();
            if (!line.empty()) text += (text.empty() ? "" : ": ") + line;
            start = end + 1;
        }
        return text;
    }

private:
    CTavDoc& m_doc;
    DocMessages* m_next;
    std::string m_last;
};

} // namespace

bool TavAutomation::Changeable() {
    if (ServerFinished()) return true;
    m_doc.Messages().ShowError(
        "A solve is going on: the problem cannot change under it (StopSearch, then wait "
        "for ServerFinished)");
    return false;
}

bool TavAutomation::ValidName(const std::string& name) {
    if (!Changeable()) return false;
    return ValidateIdentifier(name, m_doc.GetKeyWords(), m_doc.GetDomains(), m_doc.GetVariables(),
                              m_doc.GetConstraints(), m_doc.GetConstants(), ElementKind::Domain, -1,
                              m_doc.Messages());
}

bool TavAutomation::AddLongDomainMinMax(const std::string& name, int min, int max) {
    if (!ValidName(name)) return false;
    if (!ValidateRangeConstants(min, max, m_doc.GetConstants(), "", "", m_doc.Messages())) return false;
    m_doc.GetDomains().AddIntDomain(name, "", "", "", min, max, {}, 0, 0);
    return true;
}

std::string TavAutomation::GetLongDomain(int index) const {
    const CDomainArray& domains = std::as_const(m_doc).GetDomains();
    if (index < 0 || index >= domains.GetSize()) return {};
    return domains[index]->GetID();
}

bool TavAutomation::AddLongVariable(const std::string& name, const std::string& domain, int size,
                                    bool array) {
    if (!ValidName(name)) return false;
    if (!ValidateVariable(domain, m_doc.GetDomains(), size, array, m_doc.Messages())) return false;
    m_doc.GetVariables().AddVariable(name, CVariable::Type::IntVar, domain, array ? 1 : 0, "",
                                     array ? std::vector<int>{size} : std::vector<int>{});
    return true;
}

bool TavAutomation::AddConstraint(const std::string& name, const std::string& constraint) {
    if (!ValidName(name)) return false;
    m_doc.GetConstraints().Add(std::make_unique<CConstraint>(name, constraint));
    return true;
}

bool TavAutomation::SolveIt(short count, std::string* why) {
    // As tav-solve's --solutions: a count of none would find nothing and say it succeeded.
    if (count == 0 || count < -1) {
        const std::string reason =
            "The number of solutions must be a positive number or -1 for all, not " + std::to_string(count);
        m_doc.Messages().ShowError(reason);
        if (why != nullptr) *why = reason;
        return false;
    }
    const KeptFailures failures(m_doc);
    // The problem is read and built on the solve's own thread, so that this thread answers the
    // client meanwhile (a poll, a stop). Parsing is quick: it is done here first as well, so
    // that a problem that cannot be read is refused with its reason. What no solver can take is
    // found while building: that run ends at once, its reason on the message sink.
    if (m_doc.IsSolving()) m_doc.EndSolve(false);
    if (!m_doc.ProblemTextParses()) {
        if (why != nullptr) *why = failures.Last().empty() ? "The solve did not start" : failures.Last();
        return false;
    }
    // A client polling for solutions must not read the last solve's while this one builds.
    m_doc.ClearSolutions();
    m_doc.StartSolveInBackground(nullptr, count);
    return true;
}

int TavAutomation::GetNumberOfVariables() const {
    const auto lock = m_doc.LockSolutions();
    return m_doc.GetSolutions().GetSize();
}

std::string TavAutomation::GetSolutionVarName(short index) const {
    const auto lock = m_doc.LockSolutions();
    const CSolutionArray& store = m_doc.GetSolutions();
    if (index < 0 || index >= store.GetSize()) return {};
    return store[index]->GetID();
}

AutomationValue TavAutomation::GetSolution(const std::string& name, short index, std::string* why) const {
    // The run thread may still be recording: the store is read under its lock.
    const auto lock = m_doc.LockSolutions();
    const CSolutionArray& store = m_doc.GetSolutions();
    const auto refuse = [why](std::string reason) {
        if (why != nullptr) *why = std::move(reason);
        return AutomationValue{};
    };
    // An empty text is a value too (a problem without variables): a script must tell a missing
    // one from it.
    const int count = store.GetSolutionCount();
    if (count == 0) return refuse("No solution yet");
    int found = -1;
    for (int i = 0; i < store.GetSize() && found < 0; ++i)
        if (EqualsNoCase(store[i]->GetID(), name)) found = i;
    if (found < 0)
        return refuse("No column named '" + name.substr(0, 100) + "' (GetSolutionVarName names them)");
    if (index < 0 || index >= store[found]->GetCount())
        return refuse("No solution " + std::to_string(index) + ": there " +
                      (count == 1 ? "is 1" : "are " + std::to_string(count)) + ", numbered from 0");
    return store.GetValue(name, index);
}

bool TavAutomation::AddLongConstant(const std::string& name, int value) {
    if (!ValidName(name)) return false;
    m_doc.GetConstants().Add(std::make_unique<CConstant>(name, value));
    return true;
}

bool TavAutomation::AddLongDomainWithLongArray(const std::string& name, const AutomationValue& values) {
    if (!ValidName(name)) return false;
    DocMessages& messages = m_doc.Messages();
    const auto* array = std::get_if<AutomationArray>(&values);
    if (array == nullptr) {
        messages.Show("Array of long integers required");
        return false;
    }
    if (array->dimensions != 1) {
        messages.Show("A single array required");
        return false;
    }
    if (!array->lowerBound) {
        messages.Show("Error with lower bound");
        return false;
    }
    if (!array->upperBound) {
        messages.Show("Error with Upper bound");
        return false;
    }
    std::vector<int> list;
    // Bounded by the elements actually held, whatever the bounds claim.
    for (long long i = *array->lowerBound; i <= *array->upperBound; ++i) {
        const long long at = i - *array->lowerBound;
        if (at >= static_cast<long long>(array->elements.size()) ||
            !array->elements[static_cast<std::size_t>(at)]) {
            messages.Show("A data error occured");
            return false;
        }
        list.push_back(*array->elements[static_cast<std::size_t>(at)]);
    }
    if (!ValidateListConstant(m_doc.GetConstants(), list, "", messages)) return false;
    m_doc.GetDomains().AddIntDomain(name, "", "", "", 0, 0, list, 0, 0);
    return true;
}

bool TavAutomation::AddBooleanVariable(const std::string& name, int size, bool array) {
    if (!ValidName(name)) return false;
    if (!ValidateBooleanVariable(m_doc.GetDomains(), size, array, m_doc.Messages())) return false;
    m_doc.GetVariables().AddVariable(name, CVariable::Type::BoolVar, "TrueFalse", array ? 1 : 0, "",
                                     array ? std::vector<int>{size} : std::vector<int>{});
    return true;
}

bool TavAutomation::IsUsingGFCServer() const {
    return m_doc.GetSolverSetting() == SolverSetting::CompleteSearch;
}

bool TavAutomation::IsUsingGLSServer() const {
    return m_doc.GetSolverSetting() == SolverSetting::GuidedLocalSearch;
}

bool TavAutomation::UseGFCServer() {
    m_doc.SetSolverSetting(SolverSetting::CompleteSearch);
    return true;
}

bool TavAutomation::UseGLSServer() {
    m_doc.SetSolverSetting(SolverSetting::GuidedLocalSearch);
    return true;
}

bool TavAutomation::AddListOrSetConstant(const std::string& name, const std::string& values,
                                         CConstant::Type type) {
    if (!ValidName(name)) return false;
    const bool set = type == CConstant::Type::Set;
    if (!CheckListSyntax(values, set, nullptr, m_doc.Messages())) return false;
    auto constant = std::make_unique<CConstant>(name, values, type);
    // A constant the problem's parser does not take would make every later SolveIt fail.
    if (const std::string refusal = ConstantRefusal(m_doc.GetConstants(), *constant); !refusal.empty()) {
        m_doc.Messages().ShowError(
            std::string(set ? "Not a set" : "Not a list") +
            " the problem can hold (the values without their brackets, as \"1, 2\"): " + refusal);
        return false;
    }
    m_doc.GetConstants().Add(std::move(constant));
    return true;
}

bool TavAutomation::AddSetConstant(const std::string& name, const std::string& values) {
    return AddListOrSetConstant(name, values, CConstant::Type::Set);
}

bool TavAutomation::AddListConstant(const std::string& name, const std::string& values) {
    return AddListOrSetConstant(name, values, CConstant::Type::List);
}

bool TavAutomation::AddLongArrayVariable(const std::string& name, const std::string& domain,
                                         const std::string& dimensions) {
    if (!ValidName(name)) return false;
    std::vector<int> sizes;
    if (!ParseIntegerList(sizes, dimensions)) {
        // The list reader says nothing itself; a caller would get a bare false.
        m_doc.Messages().Show(
            "Dimensions must be whole numbers separated by commas or blanks (\"2,2\"), not \"" +
            dimensions.substr(0, 100) + (dimensions.size() > 100 ? "...\"" : "\""));
        return false;
    }
    long long elements = sizes.empty() ? 0 : 1;
    for (int size : sizes)
        elements = std::min<long long>(elements * size, INT_MAX);
    if (!ValidateVariable(domain, m_doc.GetDomains(), static_cast<int>(elements), true, m_doc.Messages()))
        return false;
    // The dimensions are written one bracket pair each ("[3][4]"): the dimension text itself
    // ("3,4") is no array size the modelling language reads.
    m_doc.GetVariables().AddVariable(name, CVariable::Type::IntVar, domain, 1, "", sizes);
    return true;
}

bool TavAutomation::SetOptimisation(const std::string& target) {
    if (!Changeable()) return false;
    m_doc.GetOptimisation() = {target};
    return true;
}

void TavAutomation::StopSearch() {
    m_doc.StopRun();
}

bool TavAutomation::ServerFinished() const {
    // The run's end, not the bridge's own flag: the bridge says it has finished before the run
    // thread has recorded the solution, and a run may end without a search or with a failed one.
    // A client that polls for the end then reads complete results; one that polls after a
    // solve that did not start is not kept waiting.
    SolverRun* run = m_doc.GetRun();
    return run == nullptr || run->HasEnded();
}

bool TavAutomation::DeleteConstraint(const std::string& name) {
    if (!Changeable()) return false;
    const int index = m_doc.GetConstraints().FindConstraint(name);
    if (index < 0) return false;
    m_doc.GetConstraints().RemoveAt(index);
    return true;
}

bool TavAutomation::HasGotSolution() const {
    // The store, not the solver: a solver that was stopped, or whose last search found nothing
    // more, says it is not solved while the solutions it found can be read.
    const auto lock = m_doc.LockSolutions();
    const CSolutionArray& store = m_doc.GetSolutions();
    return store.GetSize() > 0 && !store[0]->GetValues().empty();
}

} // namespace TavWorkbench
