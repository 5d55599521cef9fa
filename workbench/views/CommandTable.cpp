/*
 * Defines the workbench's command table as a constexpr array of CommandInfo entries and a What's
 * This table keyed by the same ids. Small rule functions turn a CommandContext snapshot into a
 * CommandState. StateOf finds an id's entry, runs its rule, and then lets the entry's need disable
 * the command and supply the reason. DocumentContext fills the fields that come from the document,
 * reading the solution store under the document's lock. It leaves the view, frame and server
 * fields (gridMode, currentSolution, serverRunning, serverWhy, connectedSolvers, provided) at
 * their defaults.
 */
#include "workbench/views/CommandTable.hpp"

#include "platform/FatalError.hpp"
#include "workbench/CTavDoc.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace TavWorkbench {

namespace {

using C = CommandContext;
using S = CommandState;

// Default state: enabled, unchecked and with no reason, for commands that no document state holds
// back.
S Always(const C&) {
    return {};
}
// Wraps a bool as the enabled flag; checked stays false and why stays empty, so a rule built on it
// never checks its command.
S Enabled(bool enabled) {
    S state;
    state.enabled = enabled;
    return state;
}
// NotRunning and Running are exact complements for the same context: while a solve runs, Stop is
// enabled and every NotRunning command is disabled.
S NotRunning(const C& c) {
    return Enabled(!c.running);
}
S Running(const C& c) {
    return Enabled(c.running);
}
// The solve commands need something to solve and no solve under way.
S Solvable(const C& c) {
    // Either part of the problem is enough: a model with only a Minimise target and no constraints
    // can be solved, while a model with constraints cannot be solved again until the current run
    // ends.
    return Enabled((c.hasConstraints || c.hasOptimisation) && !c.running);
}
// The constraint and optimisation entries use this rule, so they stay disabled on a model with no
// variables.
S NeedsVariables(const C& c) {
    return Enabled(c.hasVariables);
}
// Enables Remove Optimization only when the model has a target to remove.
S HasOptimisation(const C& c) {
    return Enabled(c.hasOptimisation);
}
// Each instantiation gives one Options solver entry its own plain function for the rule pointer.
// It leaves enabled true and checks only the entry whose setting equals the context's, so at most
// one of the six solver entries is checked for any context.
template <SolverSetting setting> S SettingIs(const C& c) {
    S state;
    state.checked = c.solverSetting == setting;
    return state;
}
// ListMode enables the Grid entry and GridMode enables the Normal entry, so each view entry is
// enabled only while the other view is shown.
S ListMode(const C& c) {
    return Enabled(!c.gridMode);
}
S GridMode(const C& c) {
    return Enabled(c.gridMode);
}
// Stepping through solutions needs the list view, no run and at least one column in the solution
// store.
bool CanStep(const C& c) {
    return !c.gridMode && !c.running && c.records >= 1;
}
// For an int, currentSolution > 0 and currentSolution >= 1 are the same test, so First and
// Previous are enabled together.
S CanGoFirst(const C& c) {
    return Enabled(CanStep(c) && c.currentSolution > 0);
}
S CanGoPrevious(const C& c) {
    return Enabled(CanStep(c) && c.currentSolution >= 1);
}
// Next and Last share this rule. With solutions = 5, indices 0 to 3 enable them and index 4
// disables them; with solutions = 0 the bound is -1 and index 0 fails it.
S CanGoOn(const C& c) {
    return Enabled(CanStep(c) && c.currentSolution < c.solutions - 1);
}
// Totals need the grid, no run and at least one column to sum.
S CanAddTotal(const C& c) {
    return Enabled(c.gridMode && !c.running && c.records >= 1);
}
S CanCopy(const C& c) {
    return Enabled(c.gridMode && !c.running);
}
// Printing results works in either view once the store has a column and no run is under way.
S CanPrint(const C& c) {
    return Enabled(!c.running && c.records >= 1);
}
// Set Parameters is enabled only while the document holds no solver object.
S NoSolver(const C& c) {
    return Enabled(!c.solverExists);
}
S HasResults(const C& c) {
    return Enabled(c.records > 0);
}
// Example: a run in progress whose solver reports solved enables the entry. After the run ends and
// the solver object is gone, lastRunSolved keeps it enabled as long as the store still shows the
// run's solutions.
S Solved(const C& c) {
    // The run's solver is gone once it has ended: its solutions in the results still count.
    return Enabled((c.solverExists && c.solverSolved) || c.lastRunSolved);
}
// External results and sending to an external solver need at least one connected program; StateOf
// adds the server's own check on top.
S Connected(const C& c) {
    return Enabled(c.connectedSolvers > 0);
}

// Short names for the needs column of the table below.
constexpr CommandNeeds N = CommandNeeds::Nothing;
constexpr CommandNeeds P = CommandNeeds::Provider;
constexpr CommandNeeds Srv = CommandNeeds::Server;

// The array's element type and count are deduced from its entries, which are in menu order as
// Commands returns them. A text uses '/' between menu levels and '\t' before the shortcut.
// Toolbar-only entries carry "prompt\ntip" instead and an empty prompt field. Entries marked N
// depend on their rule alone, P also on a registered provider, and Srv also on the running result
// server.
constexpr std::array kCommands = {
    CommandInfo{CommandId::FileNew, "&File/&New\tCtrl+N", "Create a new document", N, Always},
    CommandInfo{CommandId::FileOpen, "&File/&Open...\tCtrl+O", "Open an existing document", N, Always},
    CommandInfo{CommandId::FileSave, "&File/&Save\tCtrl+S", "Save the active document", N, Always},
    CommandInfo{CommandId::FileSaveAs, "&File/Save &As...", "Save the active document with a new name", N,
                Always},
    CommandInfo{CommandId::FilePrint, "&File/&Print Results...\tCtrl+P", "Print the results", N, CanPrint},
    CommandInfo{CommandId::FilePrintPreview, "&File/Results Print Pre&view", "Display the results' pages", N,
                CanPrint},
    CommandInfo{CommandId::PrintModel, "&File/Print &Model...", "Print the problem model", P, NotRunning},
    CommandInfo{CommandId::PrintModelPreview, "&File/Model Print Previe&w",
                "Display the problem model's pages", P, NotRunning},
    CommandInfo{CommandId::AppExit, "&File/E&xit\tCtrl+Q", "Quit the application", N, Always},

    CommandInfo{CommandId::EditCopy, "&Edit/&Copy\tCtrl+C", "Copy the selected grid cells", N, CanCopy},
    CommandInfo{CommandId::DeleteUnusedDomains, "&Edit/Delete &Unused Domains", "", P, Always},
    CommandInfo{CommandId::PrinterFont, "&Edit/Printer &Font", "Change font for printing", N, Always},

    CommandInfo{CommandId::ViewNormal, "&View/&Normal", "Normal results display", N, GridMode},
    CommandInfo{CommandId::ViewGrid, "&View/&Grid", "Display results in a grid", N, ListMode},
    CommandInfo{CommandId::ViewStatistics, "&View/&Statistics", "Show the solver's statistics", P, Always},
    CommandInfo{CommandId::ViewExternalResults, "&View/&External Results",
                "Show the solutions of an external solver", Srv, Connected},

    CommandInfo{CommandId::AddVariable, "&Add/&Variable", "", P, Always},
    CommandInfo{CommandId::AddDomain, "&Add/&Domain", "", P, Always},
    CommandInfo{CommandId::AddIntegerConstant, "&Add/&Integer Constant", "", P, Always},
    CommandInfo{CommandId::AddSetListConstant, "&Add/&Set/List Constants", "", P, Always},
    CommandInfo{CommandId::AddConstraint, "&Add/&Constraint", "", P, NeedsVariables},
    CommandInfo{CommandId::AddOptimisation, "&Add/&Optimization", "", P, NeedsVariables},
    CommandInfo{CommandId::RemoveOptimisation, "&Add/&Remove Optimization", "", P, HasOptimisation},
    CommandInfo{CommandId::GetDataFromExcel, "&Add/Get Data from &Excel",
                "Import a block of spreadsheet cells as a list constant", P, NotRunning},

    CommandInfo{CommandId::FirstSolution, "&Tools/&First Solution\tF5", "Solve for one solution", N,
                Solvable},
    CommandInfo{CommandId::AllSolutions, "&Tools/&All Solutions", "Solve for every solution", N, Solvable},
    CommandInfo{CommandId::NumberOfSolutions, "&Tools/&Number of Solutions...",
                "Solve for a number of solutions", P, Solvable},
    CommandInfo{CommandId::StopSolving, "&Tools/&Stop\tShift+F5", "Stop the search", N, Running},
    CommandInfo{CommandId::AddTotal, "&Tools/Add &Total", "Total selected grid columns", P, CanAddTotal},
    CommandInfo{CommandId::ProblemWizard, "&Tools/Tav &Wizard...", "State a new problem step by step", P,
                NotRunning},
    CommandInfo{CommandId::LinearWizard, "&Tools/&LP Wizards/&Linear Wizard", "", P, NotRunning},
    CommandInfo{CommandId::TransportationWizard, "&Tools/&LP Wizards/&Transportation", "", P, NotRunning},
    CommandInfo{CommandId::AssignmentWizard, "&Tools/&LP Wizards/&Assignment", "", P, NotRunning},
    CommandInfo{CommandId::PlayDemo, "&Tools/&Play Demo", "", N, Always},
    CommandInfo{CommandId::UseTemplate, "Select a modifiable problem template\nUse Template", "", P,
                NotRunning},

    CommandInfo{CommandId::GoFirstSolution, "Move to first solution\nFirst Solution", "", N, CanGoFirst},
    CommandInfo{CommandId::GoPreviousSolution, "Move to previous solution\nPrevious Solution", "", N,
                CanGoPrevious},
    CommandInfo{CommandId::GoNextSolution, "Move to next solution\nNext Solution", "", N, CanGoOn},
    CommandInfo{CommandId::GoLastSolution, "Move to last solution\nLastSolution", "", N, CanGoOn},
    CommandInfo{CommandId::SolutionCost, "\nSolution cost", "", N, Solved},

    CommandInfo{CommandId::SolverGFC, "&Options/G&FC Solver", "", N,
                SettingIs<SolverSetting::CompleteSearch>},
    CommandInfo{CommandId::SolverGLS, "&Options/G&LS Solver", "", N,
                SettingIs<SolverSetting::GuidedLocalSearch>},
    CommandInfo{CommandId::SolverGLS2, "&Options/GLS Solver (Ver. &2)", "", N,
                SettingIs<SolverSetting::GuidedLocalSearch2>},
    CommandInfo{CommandId::SolverGA, "&Options/G&A Solver", "", N,
                SettingIs<SolverSetting::GeneticAlgorithm>},
    CommandInfo{CommandId::SolverTabu, "&Options/&Tabu Solver", "", N, SettingIs<SolverSetting::TabuSearch>},
    CommandInfo{CommandId::SolverExpert, "&Options/&Expert Solver", "", N, SettingIs<SolverSetting::Expert>},
    CommandInfo{CommandId::SetParameters, "&Options/Set Para&meters...", "", P, NoSolver},
    CommandInfo{CommandId::SaveParameters, "&Options/Sa&ve Parameters", "", N, Always},
    CommandInfo{CommandId::SearchTime, "&Options/Search T&ime...", "", P, NotRunning},
    CommandInfo{CommandId::SaveResults, "&Options/Save &Results...", "", N, HasResults},
    CommandInfo{CommandId::ExternalSolver, "&Options/E&xternal Solver",
                "Send the problem to an external solver", Srv, Connected},

    CommandInfo{CommandId::HelpTopics, "&Help/&Help Topics\tF1", "List Help topics", N, Always},
    CommandInfo{CommandId::ContextHelp, "&Help/What's &This?\tShift+F1",
                "Display help for clicked on buttons, menus and windows", N, Always},
    CommandInfo{CommandId::About, "&Help/&About Tav...", "Display program information", N, Always},
    // F1 and the guide's start: no menu entry of their own.
    CommandInfo{CommandId::Help, "Display help for current task or command\nHelp", "", N, Always},
    CommandInfo{CommandId::DefaultHelp, "Display the user's guide\nHelp", "", N, Always},

    CommandInfo{CommandId::CloneVariable, "Actions/Clone Variable", "", P, Always},
    CommandInfo{CommandId::EditVariable, "Actions/Edit Variable", "", P, Always},
    CommandInfo{CommandId::DeleteVariable, "Actions/Delete Variable", "", P, Always},
    CommandInfo{CommandId::EditDomain, "Actions/Edit Domain", "", P, Always},
    CommandInfo{CommandId::DeleteDomain, "Actions/Delete Domain", "", P, Always},
    CommandInfo{CommandId::EditConstraint, "Actions/Edit Constraint", "", P, Always},
    CommandInfo{CommandId::DeleteConstraint, "Actions/Delete Constraint", "", P, Always},
    CommandInfo{CommandId::EditConstant, "Actions/Edit Constant", "", P, Always},
    CommandInfo{CommandId::DeleteConstant, "Actions/Delete Constant", "", P, Always},
};

// What's This for each command: what it does, in a line a user reads when asking about it.
constexpr std::array<std::pair<CommandId, const char*>, kCommands.size()> kWhatsThis = {{
    {CommandId::FileNew, "Starts a new, empty problem (asks first whether to save a changed one)."},
    {CommandId::FileOpen, "Opens a problem saved as a .tav document."},
    {CommandId::FileSave, "Saves the problem in its .tav document (asks for a name the first time)."},
    {CommandId::FileSaveAs, "Saves the problem under a new name and goes on with that document."},
    {CommandId::FilePrint, "Prints the solutions found, a block of solutions side by side per page."},
    {CommandId::FilePrintPreview, "Shows the printed pages of the solutions before printing them."},
    {CommandId::PrintModel, "Prints the problem itself: its domains, variables, constants and constraints."},
    {CommandId::PrintModelPreview, "Shows the printed pages of the problem's listing before printing them."},
    {CommandId::AppExit, "Ends Tav (asks first whether to save a changed problem)."},
    {CommandId::EditCopy, "Copies the selected grid cells (or the whole grid) as tab-separated text."},
    {CommandId::DeleteUnusedDomains,
     "Removes every domain that no variable uses (the Boolean domain stays)."},
    {CommandId::PrinterFont, "Chooses the font in which the solutions are printed."},
    {CommandId::ViewNormal, "Shows the solutions one at a time as a list of variables and values."},
    {CommandId::ViewGrid,
     "Shows all solutions at once in a grid: one row per variable, one column per solution."},
    {CommandId::ViewStatistics, "Opens the window with the last solve's statistics (nodes, checks, times)."},
    {CommandId::ViewExternalResults,
     "Lists the solutions external solver programs have sent; pick one set to show it."},
    {CommandId::AddVariable, "Adds a variable (or an array of variables) over one of the domains."},
    {CommandId::AddDomain,
     "Adds a domain: the set of values variables may take (integer, set, enumerated, float)."},
    {CommandId::AddIntegerConstant, "Adds a named whole number that domains and constraints can use."},
    {CommandId::AddSetListConstant,
     "Adds a named set, list or string list of values for constraints to use."},
    {CommandId::AddConstraint, "Opens the constraint builder to write a constraint over the variables."},
    {CommandId::AddOptimisation, "States the expression to minimise or maximise (one per problem)."},
    {CommandId::RemoveOptimisation, "Removes the problem's Minimise or Maximise target."},
    {CommandId::GetDataFromExcel,
     "Imports a block of spreadsheet cells (clipboard or CSV file) as a list constant."},
    {CommandId::FirstSolution, "Solves the problem with the chosen solver until it has one solution."},
    {CommandId::AllSolutions, "Solves the problem until the solver has no more solutions or the time is up."},
    {CommandId::NumberOfSolutions, "Asks how many solutions you want, then solves for that many."},
    {CommandId::StopSolving, "Stops the running solve (after asking); the solutions found so far stay."},
    {CommandId::AddTotal, "Adds a Total row to the grid that sums the rows you choose for each solution."},
    {CommandId::ProblemWizard, "States a new problem step by step: domains, variables, constraints, a name."},
    {CommandId::LinearWizard, "Builds a linear programme from its variables, objective and constraints."},
    {CommandId::TransportationWizard,
     "Builds a transportation problem from supplies, demands and unit costs."},
    {CommandId::AssignmentWizard, "Builds an assignment problem: each candidate to one post at least cost."},
    {CommandId::PlayDemo, "A demonstration is not part of this version: it only says so."},
    {CommandId::UseTemplate,
     "Builds a ready-made problem (queens, salesman, nurses, bins) from a few answers."},
    {CommandId::GoFirstSolution, "Shows the first solution in the list view."},
    {CommandId::GoPreviousSolution, "Shows the solution before the one in the list view."},
    {CommandId::GoNextSolution, "Shows the solution after the one in the list view."},
    {CommandId::GoLastSolution, "Shows the last solution found in the list view."},
    {CommandId::SolutionCost,
     "Lights up when the solver has solved the problem; the cost is in the results."},
    {CommandId::SolverGFC,
     "Solves by complete search (forward checking): finds every solution or proves none."},
    {CommandId::SolverGLS,
     "Solves by guided local search: fast on large problems, proves nothing; with a target it runs "
     "until its search time or Stop, and Stop keeps the best found."},
    {CommandId::SolverGLS2,
     "Solves by the graph-based version of guided local search; with a target it runs until its "
     "search time or Stop, and Stop keeps the best found."},
    {CommandId::SolverGA,
     "Solves by a genetic algorithm: a population of assignments bred over generations."},
    {CommandId::SolverTabu,
     "Solves by tabu search, recent moves forbidden for a while; with a target it runs until its "
     "search time or Stop, and Stop keeps the best found."},
    {CommandId::SolverExpert,
     "Runs complete search first, then the local searches in turn, learning which succeed."},
    {CommandId::SetParameters, "Sets the parameters of the chosen solver (for this session until saved)."},
    {CommandId::SaveParameters, "Writes the solvers' parameters to Params.ini for the next sessions."},
    {CommandId::SearchTime, "Sets how many minutes a solve may run before Tav asks whether to stop it."},
    {CommandId::SaveResults, "Saves the solutions to a comma-separated file, one line per variable."},
    {CommandId::ExternalSolver, "Sends the problem to a connected external solver program such as Melvane."},
    {CommandId::HelpTopics, "Opens the user's guide at its contents."},
    {CommandId::ContextHelp,
     "Turns the pointer into a question mark: click a button, menu item or field to learn what it does."},
    {CommandId::About, "Shows Tav's version."},
    {CommandId::Help, "Opens the user's guide at the section of the window or dialog you are in (F1)."},
    {CommandId::DefaultHelp, "Opens the user's guide at its first page."},
    {CommandId::CloneVariable, "Adds a copy of this variable under a new name."},
    {CommandId::EditVariable, "Changes this variable's name, domain or array dimensions."},
    {CommandId::DeleteVariable, "Removes this variable (after asking; refused while a constraint uses it)."},
    {CommandId::EditDomain, "Changes this domain's name or values."},
    {CommandId::DeleteDomain, "Removes this domain (after asking; refused while a variable uses it)."},
    {CommandId::EditConstraint, "Opens this constraint in the constraint builder."},
    {CommandId::DeleteConstraint, "Removes this constraint (after asking)."},
    {CommandId::EditConstant, "Changes this constant's value."},
    {CommandId::DeleteConstant, "Removes this constant (refused while the problem uses it)."},
}};

} // namespace

// The span views the static array, so it stays valid for the whole program.
std::span<const CommandInfo> Commands() {
    return kCommands;
}

// Linear scan in table order; if two entries shared an id, the first would be the one returned.
const CommandInfo& CommandInfoOf(CommandId id) {
    const auto found = std::find_if(kCommands.begin(), kCommands.end(),
                                    [id](const CommandInfo& info) { return info.id == id; });
    // The message carries the numeric id: an id cast from 12345 gives "no command 12345".
    if (found == kCommands.end())
        throw Platform::InternalError("no command " + std::to_string(static_cast<int>(id)));
    return *found;
}

// A need can only turn a command off, never on, and the rule's checked flag survives it. Example:
// AddVariable's rule gives enabled, but if context.provided lacks AddVariable, the state comes
// back disabled with why set to kNotInThisBuild.
CommandState StateOf(CommandId id, const CommandContext& context) {
    const CommandInfo& info = CommandInfoOf(id);
    CommandState state = info.rule(context);
    // There is no default branch: each of the three needs has its own case.
    switch (info.needs) {
    case CommandNeeds::Nothing:
        break;
    case CommandNeeds::Provider:
        if (!context.provided.contains(id)) {
            state.enabled = false;
            state.why = kNotInThisBuild;
        }
        break;
    case CommandNeeds::Server:
        // Connected programs do not count here: with connectedSolvers = 2 but serverRunning false,
        // ExternalSolver is disabled and why is copied from serverWhy.
        if (!context.serverRunning) {
            state.enabled = false;
            state.why = context.serverWhy;
        }
        break;
    }
    return state;
}

// Matches by id, so kWhatsThis need not follow kCommands' order. Its declared size equals
// kCommands.size(), so it cannot hold more lines than there are commands.
const char* WhatsThisOf(CommandId id) {
    for (const auto& [command, line] : kWhatsThis)
        if (command == id) return line;
    throw Platform::InternalError("no What's This line for command " + std::to_string(static_cast<int>(id)));
}

CommandContext DocumentContext(const CTavDoc& doc) {
    CommandContext context;
    const TavModel& model = doc.GetModel();
    context.running = doc.IsSolving();
    // solverSolved asks the solver only when one exists; a null solver gives false for both
    // fields.
    const TavLanguage::RawSolver* solver = doc.GetSolver();
    context.solverExists = solver != nullptr;
    context.solverSolved = solver != nullptr && solver->IsSolved();
    context.hasVariables = !model.variables.IsEmpty();
    context.hasConstraints = !model.constraints.IsEmpty();
    context.hasOptimisation = !model.optimisation.empty();
    context.solverSetting = doc.GetSolverSetting();
    // The lock lives until the function returns, so the store's counts and the run report are all
    // read while it is held.
    const auto lock = doc.LockSolutions();
    const CSolutionArray& store = doc.GetSolutions();
    context.records = store.GetSize();
    context.solutions = store.GetSolutionCount();
    const RunReport& report = doc.GetRunReport();
    // Example: after a run ended with report.found = 3 and a store of 3 solutions, this is true.
    // It is false during any run, and false when the store holds no solutions even if the report
    // found some.
    context.lastRunSolved =
        !context.running && report.end != RunEnd::Running && report.found > 0 && context.solutions > 0;
    return context;
}

} // namespace TavWorkbench
