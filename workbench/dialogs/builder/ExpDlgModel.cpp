/*
 * Models the constraint expression dialog. A category tree fills a list of insertable entries, and
 * entries and buttons give snippets that are spliced into the text at the selection. OK checks the
 * ID and phrasing, then parses the candidate inside a whole problem text. Load or LoadOptimisation
 * sets the mode first, and OnSelectNode must run before rows go to OnSelectEntry or
 * OnActivateEntry, since rows index m_list. CheckProblem maps parser errors back to candidate
 * lines; after an OK it records the referenced IDs that Store attaches. Optimisation mode skips
 * the ID and "For all" checks and parses the candidate in an Optimisation section.
 */
#include "workbench/dialogs/builder/ExpDlgModel.hpp"

#include "workbench/dialogs/NameRule.hpp"

#include "workbench/model/CAvailCon.hpp"
#include "workbench/model/CDomain.hpp"
#include "workbench/model/ModelHelpers.hpp"
#include "workbench/model/ProblemText.hpp"

#include "language/ParserInfo.hpp"
#include "language/RawParser.hpp"
#include "language/raw/RawCSP.hpp"

#include <algorithm>
#include <cctype>
#include <exception>
#include <optional>
#include <sstream>

using namespace TavLanguage;

namespace TavDialogs {

namespace {

// These are the line ends of the built problem text; CountLineFeeds counts only the '\n' of each.
constexpr const char* kEol = "\r\n";

// Each list is built once, on first use, and handed out by reference.
const std::vector<std::string>& ArithmeticEntries() {
    static const std::vector<std::string> entries{"+", "-", "*", "/", "%"};
    return entries;
}
const std::vector<std::string>& ComparisonEntries() {
    static const std::vector<std::string> entries{"<", "<=", "<>", "=", ">=", ">"};
    return entries;
}
const std::vector<std::string>& LogicalEntries() {
    static const std::vector<std::string> entries{"And", "Or", "Not", "Xor", "Implies", "IFF"};
    return entries;
}
const std::vector<std::string>& FunctionEntries() {
    static const std::vector<std::string> entries{
        "Abs(\xABIntVar\xBB)",
        "Power(\xABIntVar\xBB,\xABIntVar\xBB)",
        "Sum(\xABList of IntVars\xBB)",
        "ScalProd(\xABList of IntVars\xBB , \xABList of IntVars\xBB)",
        "Count(\xABList of Vars\xBB ,\xABValue List\xBB)",
        "Union(\xABList of SetVars\xBB)",
        "Intersection(\xABList of SetVars\xBB)",
        "Maximum([\xABList of IntVars\xBB])",
        "Maximum(\xAB"
        "Array Variable\xBB)",
        "Minimum([\xABList of IntVars\xBB])",
        "Minimum(\xAB"
        "Array Variable\xBB)",
    };
    return entries;
}
const std::vector<std::string>& OtherEntries() {
    static const std::vector<std::string> entries{"[ ]", "++", "#"};
    return entries;
}

// Only '\n' is counted, so "a\r\nb" gives 1 line feed, and callers add 1 to get 2 lines.
std::size_t CountLineFeeds(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The message with its line number made relative to the candidate: "... (line 2 )", or with a
// column and what was found there: "Syntax error (line 2, column 9): unexpected ';'". What the
// message says after its line (the cause of a refusal) is kept when no cause is given. A
// message that names no line is shown as it is.
std::string RelativeMessage(const std::string& first, int line, int column, const std::string& cause) {
    if (first.empty()) return "Error";
    // The last "(line" in the message is the one rewritten.
    const std::size_t at = first.rfind("(line");
    if (at == std::string::npos) return first;
    std::string shown = first.substr(0, at + 5) + " " + std::to_string(line);
    shown += column > 0 ? ", column " + std::to_string(column) + ")" : cause.empty() ? " )" : ")";
    if (!cause.empty()) {
        shown += ": " + cause;
    } else if (const std::size_t close = first.find(')', at); close != std::string::npos) {
        shown += first.substr(close + 1);
    }
    return shown;
}

// What stands at `column` (from 1) of `line`: a name or a number whole, an operator of two
// characters, or one character.
std::string TokenAt(const std::string& line, int column) {
    // The column counts from 1; a column before the start or past the end gives an empty token,
    // and CheckProblem then drops the column.
    const std::size_t at = static_cast<std::size_t>(column - 1);
    if (column < 1 || at >= line.size()) return {};
    // '.' counts as a word character, so a number such as 3.5 is taken whole.
    const auto word = [](unsigned char c) { return std::isalnum(c) != 0 || c == '_' || c == '.'; };
    if (word(static_cast<unsigned char>(line[at]))) {
        std::size_t end = at;
        while (end < line.size() && word(static_cast<unsigned char>(line[end])))
            ++end;
        return line.substr(at, end - at);
    }
    // Two-character operators are tried before single characters, so column 3 of "x <= 5;" gives
    // "<=" rather than "<".
    static const char* const kPairs[] = {"<>", "<=", ">=", "==", "!=", "..", "&&", "||", "=>", "->"};
    for (const char* pair : kPairs)
        if (line.compare(at, 2, pair) == 0) return pair;
    return line.substr(at, 1);
}

} // namespace

// Any other number gives an empty text.
std::string ExpDlgModel::ForallTemplate(int number) {
    switch (number) {
    case 0:
        return "Forall ( i in [0 .. \xABmax\xBB] )";
    case 1:
        return "Forall ( i in [0 .. \xABmax\xBB], j in [0 .. \xABmax\xBB], i < j )";
    case 2:
        return "Forall ( i in [0 .. \xABmax\xBB], j in [0 .. \xABmax\xBB], i <> j )";
    default:
        return {};
    }
}

std::string ExpDlgModel::ReplaceNote() {
    return "Replace \xABinstructions\xBB \nwith desired values";
}

// Loads an existing constraint; m_index is the position where Store puts it back.
void ExpDlgModel::Load(const TavWorkbench::CConstraint& constraint, int index, DialogMode mode) {
    m_mode = mode;
    m_index = index;
    m_optimisation = false;
    id = constraint.GetID();
    text = constraint.GetText();
}

void ExpDlgModel::LoadOptimisation(const std::string& current) {
    // New mode with index -1 makes Store append; only the given text is carried in.
    m_mode = DialogMode::New;
    m_index = -1;
    m_optimisation = true;
    id.clear();
    text = current;
}

std::vector<ExpDlgModel::TreeNode> ExpDlgModel::TreeRoots() const {
    std::vector<TreeNode> roots{
        {"Variables", {"Single Variables", "Array Elements", "Set Variables", "Array Variables"}},
        {"Operators", {"All", "Arithmetic", "Comparison", "Logical", "Functions", "Others"}},
        {"Constraints", {"All Constraints", "Comparisons", "Set Constraints"}},
        {"Constants",
         {"All Constants", "Integer Constants", "Set Constants", "List Constants", "String Constants"}},
    };
    // The Optimisation root, with its "All Optimisation" list, appears only in optimisation mode.
    if (m_optimisation) roots.push_back({"Optimisation", {"All Optimisation"}});
    return roots;
}

void ExpDlgModel::OnSelectNode(const std::string& node) {
    // Each selection rebuilds the list and turns help off; a node with no list of its own, such as
    // a root, leaves it empty.
    m_list.clear();
    m_helpEnabled = false;
    // Plain entries carry templateIndex -1; only template entries keep their position in
    // m_templates, which help and insertion use.
    const auto plain = [&](const std::vector<std::string>& entries) {
        for (const std::string& entry : entries)
            m_list.push_back({entry, kPlain, -1});
    };
    using Category = TavWorkbench::CAvailCon::Category;
    using ConstantType = TavWorkbench::CConstant::Type;
    // Empty: all of them.
    const auto templatesOf = [&](std::optional<Category> category) {
        for (int i = 0; i < m_templates.GetSize(); ++i)
            if (!category || m_templates[i]->GetCategory() == *category)
                m_list.push_back({m_templates[i]->GetName(), kTemplate, i});
    };
    const auto constantsOf = [&](std::optional<ConstantType> type) {
        for (const auto& constant : m_refs.constants)
            if (!type || constant->GetType() == *type) m_list.push_back({constant->GetID(), kPlain, -1});
    };
    if (node == "Arithmetic") {
        plain(ArithmeticEntries());
    } else if (node == "Comparison") {
        plain(ComparisonEntries());
    } else if (node == "Logical") {
        plain(LogicalEntries());
    } else if (node == "Functions") {
        plain(FunctionEntries());
    } else if (node == "Others") {
        plain(OtherEntries());
    } else if (node == "All") {
        plain(ArithmeticEntries());
        plain(ComparisonEntries());
        plain(LogicalEntries());
        plain(FunctionEntries());
        plain(OtherEntries());
    } else if (node == "Single Variables" || node == "Array Elements" || node == "Array Variables" ||
               node == "Set Variables") {
        // An array variable shows under "Array Elements" (with "[   ]" appended) and also under
        // "Array Variables"; a set variable that is no array also shows under "Single Variables".
        for (const auto& variable : m_refs.variables) {
            if (node == "Single Variables" && !variable->IsArray())
                m_list.push_back({variable->GetID(), kPlain, -1});
            if (node == "Array Elements" && variable->IsArray())
                m_list.push_back({variable->GetID() + "[   ]", kPlain, -1});
            if (node == "Array Variables" && variable->IsArray())
                m_list.push_back({variable->GetID(), kPlain, -1});
            if (node == "Set Variables" && variable->GetType() == TavWorkbench::CVariable::Type::SetVar)
                m_list.push_back({variable->GetID(), kPlain, -1});
        }
    } else if (node == "All Constraints") {
        templatesOf(std::nullopt);
    } else if (node == "Comparisons") {
        templatesOf(Category::Comparison);
    } else if (node == "Set Constraints") {
        templatesOf(Category::SetConstraint);
    } else if (node == "All Constants") {
        constantsOf(std::nullopt);
    } else if (node == "Integer Constants") {
        constantsOf(ConstantType::Integer);
    } else if (node == "Set Constants") {
        constantsOf(ConstantType::Set);
    } else if (node == "List Constants") {
        constantsOf(ConstantType::List);
    } else if (node == "String Constants") {
        constantsOf(ConstantType::StringList);
    } else if (node == "All Optimisation") {
        m_list.push_back({"Maximise", kOptimisation, -1});
        m_list.push_back({"Minimise", kOptimisation, -1});
    }
}

std::string ExpDlgModel::OnSelectEntry(int row) {
    m_helpEnabled = false;
    // An out-of-range row or a non-template entry returns empty text and leaves help off.
    if (row < 0 || row >= static_cast<int>(m_list.size())) return {};
    const ListEntry& entry = m_list[static_cast<std::size_t>(row)];
    if (entry.kind != kTemplate || entry.templateIndex < 0 || entry.templateIndex >= m_templates.GetSize())
        return {};
    m_helpEnabled = true;
    const TavWorkbench::CAvailCon& pattern = *m_templates[entry.templateIndex];
    std::string help = TavWorkbench::CAvailCon::GetHelpText(pattern.GetHelpID());
    // A template without help text shows the template itself.
    return help.empty() ? pattern.GetTemplate() : help;
}

ExpDlgModel::Insertion ExpDlgModel::OnActivateEntry(int row) const {
    if (row < 0 || row >= static_cast<int>(m_list.size())) return {};
    const ListEntry& entry = m_list[static_cast<std::size_t>(row)];
    switch (entry.kind) {
    case kTemplate:
        if (entry.templateIndex < 0 || entry.templateIndex >= m_templates.GetSize()) return {};
        // The flag is true for templates and optimisation calls and false for plain entries, which
        // are inserted as they stand.
        return {m_templates[entry.templateIndex]->GetTemplate(), true};
    case kOptimisation:
        // "Maximise" or "Minimise" becomes a call with an argument for the user to fill in, ending
        // in ';'.
        return {entry.text + "(\xABinteger variable or integer expression\xBB);", true};
    default:
        return {entry.text, false};
    }
}

// Only the Abs, Pwr and Sum captions expand to a call with the flag set; any other caption is
// inserted as it reads.
ExpDlgModel::Insertion ExpDlgModel::ButtonInsertion(const std::string& caption) {
    if (caption == "Abs") return {"Abs(\xABIntVar\xBB)", true};
    if (caption == "Pwr") return {"Power(\xABIntVar\xBB,\xABIntVar\xBB)", true};
    if (caption == "Sum") return {"Sum(\xABList of IntVars\xBB)", true};
    return {caption, false};
}

std::string ExpDlgModel::InsertAt(const std::string& original, int selStart, int selEnd,
                                  const std::string& what, int* caret) {
    const int size = static_cast<int>(original.size());
    // The ends are ordered and clamped into the text, so a reversed selection such as (5, 2), or a
    // -1 end, still gives a valid cut.
    const int start = std::clamp(std::min(selStart, selEnd), 0, size);
    const int end = std::clamp(std::max(selStart, selEnd), 0, size);
    // A space follows each insertion: "ab" with selection 1..1 and "+" gives "a+ b" and caret 3.
    const std::string inserted = what + " ";
    if (caret != nullptr) *caret = start + static_cast<int>(inserted.size());
    return original.substr(0, static_cast<std::size_t>(start)) + inserted +
           original.substr(static_cast<std::size_t>(end));
}

void ExpDlgModel::Select(std::size_t start, std::size_t end) {
    m_selStart = static_cast<int>(start);
    m_selEnd = static_cast<int>(end);
}

bool ExpDlgModel::CheckPhrasing(DialogMessages& messages) {
    m_focus = Field::Text;
    // A leftover kPlaceholderOpen means an instruction was not replaced; it is selected for the
    // user before the refusal.
    if (const std::size_t at = text.find(kPlaceholderOpen); at != std::string::npos) {
        Select(at, at + 1);
        messages.ShowBox("Please remove any \xAB characters\nand any instructions", {});
        return false;
    }
    if (const std::size_t at = text.find(kPlaceholderClose); at != std::string::npos) {
        Select(at, at + 1);
        messages.ShowBox("Please remove any \xBB characters\nand any instructions", {});
        return false;
    }
    if (m_optimisation) return true;
    // Only the first spelling found is rewritten per call. Each spelling is 7 characters and is
    // replaced by the 6 of "Forall", which is then selected. Returning false keeps the dialog open
    // for another press.
    for (const char* spelling : {"For All", "For all", "for All", "for all"}) {
        const std::size_t at = text.find(spelling);
        if (at == std::string::npos) continue;
        Select(at, at + 7);
        messages.ShowBox(std::string("Replace ") + spelling + " with Forall", {});
        text.replace(at, 7, "Forall");
        Select(at, at + 6);
        return false;
    }
    return true;
}

std::string ExpDlgModel::CheckText(int* linesBefore) const {
    // The sections before "Constraints" are those of the wizard's check text.
    int headLines = 0;
    // The problem head is built without constraints; headLines tells how many of its lines come
    // before the Constraints section.
    const std::string whole = TavWorkbench::BuildProblemText(
        m_refs.constants, m_refs.domains, m_refs.variables, TavWorkbench::CConArray(), &headLines);
    std::size_t cut = 0;
    // The cut falls after headLines line feeds; if the head has fewer, cut ends as npos and the
    // whole text is kept.
    for (int line = 0; line < headLines && cut != std::string::npos; ++line) {
        cut = whole.find('\n', cut);
        if (cut != std::string::npos) ++cut;
    }
    std::string problem = cut == std::string::npos ? whole : whole.substr(0, cut);
    problem += "Constraints";
    problem += kEol;
    problem += "{";
    problem += kEol;
    // In optimisation mode the stored constraints fill the Constraints section, and the candidate
    // goes into the Optimisation section that follows.
    if (m_optimisation) {
        for (const auto& constraint : m_refs.constraints) {
            problem += constraint->GetText();
            problem += kEol;
        }
        problem += kEol;
        problem += "}";
        problem += kEol;
        problem += "Optimisation";
        problem += kEol;
        problem += "{";
        problem += kEol;
    }
    // This counts the line feeds before the candidate, so parser line linesBefore + 1 is the
    // candidate's first line.
    if (linesBefore != nullptr) *linesBefore = static_cast<int>(CountLineFeeds(problem));
    problem += text;
    problem += kEol;
    problem += "}";
    problem += kEol;
    problem += kEol;
    problem += "}";
    return problem;
}

bool ExpDlgModel::CheckProblem(DialogMessages& messages, bool forOK) {
    int linesBefore = 0;
    const std::string problem = CheckText(&linesBefore);
    auto raw = std::make_unique<RawCSP>();
    ParserInfo info;
    ParserErr error;
    try {
        // Any exception from the parser becomes a syntax ParserErr, so every failure takes the
        // error path below.
        error = ParseCSPText(problem, &info, raw.get());
    } catch (const ParserErr& e) {
        error = e;
    } catch (const std::exception& e) {
        error = ParserErr(ParseCode::kSyntax, e.what());
    }
    m_errorLines.clear();
    if (!error.IsOk()) {
        m_focus = Field::Text;
        std::istringstream lines(error.Message());
        for (std::string line; std::getline(lines, line);)
            m_errorLines.push_back(line);
        // The parser may name a line outside the candidate (a closing brace it missed): the
        // user is shown the nearest line of the candidate.
        const int candidateLines = static_cast<int>(CountLineFeeds(text)) + 1;
        const int line = error.GetLine() - linesBefore;
        m_errorLine = std::clamp(line, 1, candidateLines);
        std::size_t start = 0;
        // m_errorLine never exceeds candidateLines, so each find here meets a line feed.
        for (int l = 1; l < m_errorLine; ++l)
            start = text.find('\n', start) + 1;
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // The '\r' of a "\r\n" ending is dropped so the selection covers only the line's text.
        if (end > start && text[end - 1] == '\r') --end;
        // A syntax error names the column of what the parser could not take there; one past the
        // candidate's end means the candidate stopped short.
        int column = 0;
        std::string cause;
        // A syntax error after the candidate's last line means the parser ran past the end of the
        // candidate.
        if (error.Is(ParseCode::kSyntax) && line > candidateLines) {
            cause = "the text ends too early (a missing ';' or '}'?)";
        } else if (error.Is(ParseCode::kSyntax) && line == m_errorLine) {
            // This runs only when the line was not clamped, so the column lies in the shown line.
            const std::string found = TokenAt(text.substr(start, end - start), error.GetColumn());
            if (!found.empty()) {
                column = error.GetColumn();
                cause = "unexpected '" + found + "'";
            }
        }
        if (!m_errorLines.empty())
            messages.ShowBox(RelativeMessage(m_errorLines.front(), m_errorLine, column, cause), {});
        // The faulty line is selected for the user.
        Select(start, end);
        return false;
    }
    // Referenced IDs are gathered only for OK outside optimisation mode, so a Check leaves
    // m_usedIDs as the last OK left them.
    if (forOK && !m_optimisation) {
        m_usedIDs.clear();
        for (const auto& list : info.GetLists())
            for (const std::string& name : list) {
                // Element references are reduced to their name, so "q[3]" becomes "q"; each name
                // is kept once, in first-seen order.
                const std::string bare = name.substr(0, name.find('['));
                if (std::find(m_usedIDs.begin(), m_usedIDs.end(), bare) == m_usedIDs.end())
                    m_usedIDs.push_back(bare);
            }
    }
    return true;
}

bool ExpDlgModel::OnCheck(DialogMessages& messages) {
    // No selection is requested unless a check below sets one.
    m_selStart = m_selEnd = -1;
    if (!CheckPhrasing(messages)) return false;
    if (!CheckProblem(messages, false)) return false;
    messages.ShowInfo("Constraint OK", {});
    return true;
}

bool ExpDlgModel::CheckID(DialogMessages& messages) {
    m_focus = Field::ID;
    // The checks run in order and stop at the first refusal; CheckNameCharacters shows its own
    // message, so it returns at once.
    std::string refusal;
    // m_index is passed only to the constraint list; the domain, variable and constant lists are
    // given -1.
    if (id.empty())
        refusal = "An ID is required";
    else if (!CheckNameCharacters(id, messages))
        return false;
    else if (m_refs.constraints.IsIDUsedElsewhere(id, m_index))
        refusal = id + " already used\n Please Change";
    else if (m_refs.domains.IsIDUsedElsewhere(id, -1))
        refusal = "ID is used as a Domain ID - Please Change";
    else if (m_refs.variables.IsIDUsedElsewhere(id, -1))
        refusal = "ID is used as a Variable ID - Please Change";
    else if (m_refs.keyWords.IsKeyWord(id))
        refusal = "ID is used as a Key Word - Please Change";
    else if (m_refs.constants.IsIDUsedElsewhere(id, -1))
        refusal = "ID is used as a Constant ID - Please Change";
    if (refusal.empty()) return true;
    messages.ShowBox(refusal, {});
    return false;
}

bool ExpDlgModel::OnOK(DialogMessages& messages) {
    m_focus = Field::Text;
    m_selStart = m_selEnd = -1;
    if (text.empty()) {
        messages.ShowBox("No Constraint", {});
        return false;
    }
    // An optimisation has no ID, so its ID check is skipped.
    if (!m_optimisation && !CheckID(messages)) return false;
    if (!CheckPhrasing(messages)) return false;
    // forOK true makes the parse also record the IDs that Store attaches.
    return CheckProblem(messages, true);
}

void ExpDlgModel::Store(TavWorkbench::CConArray& constraints) const {
    // m_usedIDs holds what the last successful OnOK parse found, so Store is meant to follow it.
    auto constraint = std::make_unique<TavWorkbench::CConstraint>(id, text);
    constraint->SetReferencedIDs(m_usedIDs);
    // An index outside the array, such as the -1 set by LoadOptimisation, appends instead of
    // replacing.
    if (m_index >= 0 && m_index < constraints.GetSize())
        constraints.ReplaceAt(m_index, std::move(constraint));
    else
        constraints.Add(std::move(constraint));
}

} // namespace TavDialogs
