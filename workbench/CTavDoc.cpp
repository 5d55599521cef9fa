#include "workbench/CTavDoc.hpp"

#include "bridges/GenExtDesc.hpp"
#include "bridges/RawGFCSolver.hpp"
#include "bridges/RawGenericSolver.hpp"
#include "bridges/RawLPSolver.hpp"
#include "language/RawParser.hpp"
#include "language/raw/RawValueText.hpp"
#include "platform/Cancelled.hpp"
#include "platform/FatalError.hpp"
#include "platform/LargePages.hpp"
#include "platform/Names.hpp"
#include "platform/StopDeadline.hpp"
#include "workbench/CStringConverter.hpp"
#include "workbench/RunMailbox.hpp"
#include "workbench/SolverRun.hpp"
#include "workbench/TavDocumentFile.hpp"
#include "workbench/archive/TavFileError.hpp"
#include "workbench/model/ProblemText.hpp"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <thread>
#include <unordered_map>

#if defined(__GLIBC__)
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>
#endif

using namespace TavLanguage;
using namespace TavBridges;

namespace TavWorkbench {

namespace {

// A ".tav" file larger than this is not read (no document of a workbench comes near it).
constexpr std::size_t kMaxDocumentBytes = std::size_t(1) << 30;

int SaturatingIncrement(int value) {
    return value == INT_MAX ? value : value + 1;
}

// The box of a problem that does not parse: the parser's own message under the heading, as the
// command-line tools print it.
std::string ParseFailureText(const std::string& parserMessage) {
    std::string text = "Parser Failed\n" + parserMessage;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// Parses `text`, handed over, into `raw`, watching `stop`; the parser's error (code 0 on
// success). `original` makes the text again for a message that quotes a line. Throws
// Platform::Cancelled once `stop` is set.
ParserErr ParseProblemText(std::string text, std::function<std::string()> original, RawCSP* raw,
                           const std::atomic<bool>* stop) {
    try {
        RawParser parser;
        parser.SetStopRequest(stop);
        // its error, or code 0, is taken below
        (void)parser.ParseOwnText(std::move(text), raw, std::move(original));
        return parser.GetError();
    } catch (const Platform::Cancelled&) {
        throw;
    } catch (const ParserErr& e) {
        return e;
    } catch (const std::exception& e) {
        return ParserErr(ParseCode::kSyntax, e.what());
    }
}

// Whether `text` holds `word` (letters, digits and '_') apart from a longer word, ignoring case
// as the language does.
bool NamesWord(const std::string& text, const std::string& word) {
    const auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        return s;
    };
    const std::string haystack = lower(text);
    const std::string needle = lower(word);
    const auto inWord = [&](std::size_t at) {
        const auto c = static_cast<unsigned char>(haystack[at]);
        return std::isalnum(c) != 0 || c == '_';
    };
    if (needle.empty()) return false;
    for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1))
        if ((at == 0 || !inWord(at - 1)) &&
            (at + needle.size() == haystack.size() || !inWord(at + needle.size())))
            return true;
    return false;
}

// The text of a refusal, naming what it concerns as the document does: a solver names the line
// of the problem text, which the user never sees, so the declaration or constraint written at
// that line (`entries`, from ProblemTextOf) is put before the text unless the text names it.
std::string RefusalText(const std::exception& refusal, const std::vector<TextEntry>& entries) {
    std::string text = refusal.what();
    const auto* error = dynamic_cast<const Platform::Error*>(&refusal);
    const int line = error != nullptr ? error->GetSourceLine() : 0;
    if (line < 1 || static_cast<std::size_t>(line) > entries.size()) return text;
    const TextEntry& entry = entries[static_cast<std::size_t>(line) - 1];
    if (entry.kind.empty() || (!entry.id.empty() && NamesWord(text, entry.id))) return text;
    return entry.kind + (entry.id.empty() ? "" : " " + entry.id) + ": " + text;
}

// The parser's message about a document's problem text, which the user never sees: the line it
// names is replaced by the declaration or constraint the document wrote there (`entries`, from
// ProblemTextOf). An error noticed on a line of the text's own frame (the brace that closes a
// section) concerns what the statement before it left open.
std::string DocumentParseMessage(const ParserErr& error, const std::vector<TextEntry>& entries) {
    std::string text = error.Message();
    const int line = error.GetLine();
    if (line < 1 || entries.empty()) return text;
    // A statement left without its ';' is noticed only at the next one: the parser says which
    // line lacks it, and the entry written there is the one to mend.
    int charged = line;
    const std::string missing = " (a ';' missing at the end of line ";
    if (const std::size_t found = text.find(missing); found != std::string::npos) {
        const std::size_t end = text.find("?)", found);
        const int lacking = std::atoi(text.c_str() + found + missing.size());
        if (end != std::string::npos && lacking >= 1) {
            charged = lacking;
            text.replace(found, end + 2 - found, " (a ';' missing at its end?)");
        }
    }
    std::size_t at = std::min(static_cast<std::size_t>(charged), entries.size()) - 1;
    while (at > 0 && entries[at].kind.empty())
        --at;
    const TextEntry& entry = entries[at];
    if (entry.kind.empty()) return text;
    const std::string number = std::to_string(line);
    for (const std::string& form :
         {" (line " + number + ")", " (at line " + number + ")", " (line" + number + ")"})
        for (std::size_t found = text.find(form); found != std::string::npos; found = text.find(form, found))
            text.erase(found, form.size());
    return entry.kind + (entry.id.empty() ? "" : " " + entry.id) + ": " + text;
}

// Gives memory freed by a large problem back to the system (the allocator keeps it otherwise,
// in the arena of the thread that allocated it).
void ReleaseFreeMemory() {
#if defined(__GLIBC__)
    (void)::malloc_trim(0);
#endif
}

} // namespace

CTavDoc::CTavDoc(DocMessages* messages, std::filesystem::path settingsFolder, SettingsWrites writes)
    : m_settingsFolder(std::move(settingsFolder)), m_settingsWrites(writes),
      m_messages(messages != nullptr ? messages : &m_defaultMessages), m_rankRandom(std::random_device{}()) {
    LoadSettings();
}

CTavDoc::~CTavDoc() {
    EndSolve(false);
    {
        std::unique_lock lock(m_disposalMutex);
        m_disposed.wait(lock, [this] { return m_disposals == 0; });
    }
    m_keptSolvers.clear();
    m_keptProblems.clear();
    if (m_settingsWrites == SettingsWrites::AsTheWorkbench) SaveExpertFile();
}

void CTavDoc::LoadSettings() {
    m_params = DefaultParamBlocks();
    switch (ReadParamsFile(m_settingsFolder / kParamsFileName, m_params)) {
    case SettingsRead::Read:
        m_paramsDefaulted = false;
        break;
    case SettingsRead::Missing:
        m_paramsDefaulted = true;
        if (m_settingsWrites == SettingsWrites::AsTheWorkbench) SaveParameters();
        break;
    case SettingsRead::Damaged:
        // Kept as it is: the user may still want it; "Save Parameters" replaces it.
        m_paramsDefaulted = true;
        break;
    }
    m_savedParams = m_params;

    ExpertSettings expert = DefaultExpertSettings();
    m_expertDefaulted = ReadExpertFile(m_settingsFolder / kExpertFileName, expert) != SettingsRead::Read;
    if (m_expertDefaulted) expert = DefaultExpertSettings();
    m_engineInterval = expert.interval;
    m_expert.clear();
    for (const auto& row : expert.rows) {
        ExpertEntry entry;
        entry.name = row.name;
        entry.runs = row.runs;
        entry.successes = row.successes;
        m_expert.push_back(std::move(entry));
    }
    m_engineKind = 0;
    RankEngines();
}

bool CTavDoc::SaveExpertFile() {
    ExpertSettings settings;
    settings.interval = m_engineInterval;
    for (const auto& entry : m_expert)
        settings.rows.push_back({entry.name, entry.runs, entry.successes});
    if (WriteFileReplacing(m_settingsFolder / kExpertFileName, ExpertFileText(settings))) return true;
    m_messages->ShowError("Unable to open file\n");
    return false;
}

bool CTavDoc::SaveParameters() {
    if (WriteFileReplacing(m_settingsFolder / kParamsFileName, ParamsFileBytes(m_params))) {
        m_savedParams = m_params;
        return true;
    }
    m_messages->ShowError("Unable to write Params.ini");
    return false;
}

SolveSettings CTavDoc::GetSolveSettings(int count) const {
    SolveSettings settings;
    settings.setting = m_solverSetting;
    settings.timeLimit = m_timeLimit;
    settings.solutions = count;
    settings.engineInterval = std::chrono::seconds(m_engineInterval);
    return settings;
}

void CTavDoc::SetSolveSettings(const SolveSettings& settings) {
    m_solverSetting = settings.setting;
    m_timeLimit = settings.timeLimit;
    m_engineInterval =
        static_cast<int>(std::clamp<std::chrono::seconds::rep>(settings.engineInterval.count(), 0, INT_MAX));
}

AlgParams& CTavDoc::GetParameterBlock(int index) {
    if (index < 0 || index >= kParamBlockCount)
        throw Platform::InternalError("no parameter block " + std::to_string(index));
    return m_params[static_cast<std::size_t>(index)];
}

bool CTavDoc::OnNewDocument() {
    // The views rebuild once, not per predefined domain.
    const TavModel::Batch batch(m_model);
    DeleteContents();
    m_model.domains.AddBoolDomain("TrueFalse");
    m_model.domains.AddDoubleDomain("RealDomain", 0.0, static_cast<double>(FLT_MAX));
    m_distances.LoadDefaultDistances();
    m_requested = 1;
    m_solverSetting = SolverSetting::CompleteSearch;
    m_timeLimit = kDefaultTimeLimit;
    m_statistics.clear();
    return true;
}

void CTavDoc::DeleteContents() {
    // The run thread writes the solution store until the solve has ended.
    EndSolve(false);
    {
        const auto lock = LockSolutions();
        m_solutions.Clear();
    }
    m_model.Clear();
}

namespace {

// Why a file that did not read could not be: the system's words ("No such file or directory",
// "Is a directory", "Permission denied"), or its size past `limit`.
std::string WhyUnreadable(const std::filesystem::path& path, std::size_t limit) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return std::make_error_code(std::errc::is_a_directory).message();
    if (const auto size = std::filesystem::file_size(path, error); !error && size > limit)
        return "larger than the " + std::to_string(limit) + " bytes a document may have";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::error_code(errno, std::generic_category()).message();
    ::close(fd);
    return "a read error";
}

} // namespace

void CTavDoc::OnOpenDocument(const std::filesystem::path& path, const std::atomic<bool>* stop) {
    std::string bytes;
    if (!ReadWholeFile(path, kMaxDocumentBytes, bytes, stop))
        throw TavFileError("Cannot open \"" + path.string() +
                           "\": the file cannot be read: " + WhyUnreadable(path, kMaxDocumentBytes));
    TavModel loaded;
    ReadTavDocument(bytes, path.string(), loaded, stop);
    const TavModel::Batch batch(m_model);
    DeleteContents();
    m_model.TakeFrom(loaded);
}

void CTavDoc::OnSaveDocument(const std::filesystem::path& path) const {
    if (!WriteFileReplacing(path, WriteTavDocument(m_model)))
        throw TavFileError("Cannot save \"" + path.string() + "\": the file cannot be written");
}

void CTavDoc::RankEngines() {
    m_engineOrder.assign(kExpertRows, 0);
    std::vector<int> candidates = {1, 2, 3};
    std::uniform_int_distribution<int> draw(0, 0x7FFF);
    std::size_t next = 1;
    while (!candidates.empty()) {
        std::vector<float> weights;
        float total = 0.0f;
        for (int row : candidates) {
            const ExpertEntry& entry = m_expert[static_cast<std::size_t>(row)];
            const float weight =
                entry.runs > 0 ? static_cast<float>(entry.successes) / static_cast<float>(entry.runs) : 0.0f;
            weights.push_back(weight);
            total += weight;
        }
        // Truncated toward zero; kept within int so that the conversion is defined.
        const float bounded = std::min(std::fabs(total), static_cast<float>(INT_MAX / 2));
        const int n = static_cast<int>(bounded);
        const double r =
            n >= 1 ? static_cast<double>(draw(m_rankRandom) % n) : (draw(m_rankRandom) % 10) / 100.0;
        std::size_t chosen = 0;
        double sum = 0.0;
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            sum += weights[i];
            if (sum >= r) {
                chosen = i;
                break;
            }
        }
        m_engineOrder[next++] = candidates[chosen];
        candidates[chosen] = candidates.back();
        candidates.pop_back();
    }
}

void CTavDoc::ReleaseEngines() {
    // The run thread may still use the engines; EndSolve releases them once it has ended.
    if (m_run) return;
    for (ExpertEntry& entry : m_expert)
        entry.solver.reset();
}

void CTavDoc::ResetExpertRecords() {
    for (ExpertEntry& entry : m_expert) {
        entry.runs = 1;
        entry.successes = 1;
    }
}

std::string CTavDoc::GetProblemText() const {
    return ProblemTextOf(m_model);
}

bool CTavDoc::WriteProblemText(int count, const std::atomic<bool>* stop) {
    m_requested = count;
    try {
        m_raw = ParseModel(stop);
    } catch (const Platform::Cancelled&) {
        m_raw.reset();
        throw;
    }
    return m_raw != nullptr;
}

void CTavDoc::ClearSolutions() {
    const auto lock = LockSolutions();
    m_solutions.Clear();
}

bool CTavDoc::ProblemTextParses() {
    return ParseModel(nullptr) != nullptr;
}

std::unique_ptr<RawCSP> CTavDoc::ParseModel(const std::atomic<bool>* stop) {
    // Parsed from memory: no scratch file that another parse could overwrite meanwhile. The text
    // of a large problem is held once; a message that quotes a line writes it again.
    auto raw = std::make_unique<RawCSP>();
    m_textEntries.clear();
    const ParserErr error = ParseProblemText(
        ProblemTextOf(m_model, &m_textEntries, stop), [this] { return GetProblemText(); }, raw.get(), stop);
    if (!error.IsOk()) {
        m_lastParseError = DocumentParseMessage(error, m_textEntries);
        m_messages->ShowError(ParseFailureText(m_lastParseError));
        return nullptr;
    }
    m_lastParseError.clear();
    return raw;
}

std::unique_ptr<RawSolver> CTavDoc::MakeBridge(RawCSP* problem, const AlgParams* params, int kind,
                                               const Platform::Diagnostics& diagnostics) {
    return MakeBridge(problem, params, kind, BridgeContext{diagnostics});
}

std::unique_ptr<RawSolver> CTavDoc::MakeBridge(RawCSP* problem, const AlgParams* params, int kind,
                                               BridgeContext context) {
    if (kind == kLinearProgramming) return std::make_unique<RawLPSolver>(problem);
    if (kind == 0) return std::make_unique<RawGFCSolver>(problem, params, std::move(context));
    return std::make_unique<RawGenericSolver>(problem, params, kind, std::move(context));
}

namespace {

// The solvers `setting` asks for on `raw`, made by `make` with the parameter blocks `params`,
// into `into` (the raw problem stays the caller's): linear programming for a problem with real
// variables, else the setting's engine, or for Expert every engine that can take the problem,
// each at its row, searching in the ranking's `order`. An Expert engine that cannot take the
// problem is left out with a note to `diagnostics` (naming it by `names`) and the others run;
// only when none can take it is the problem refused, with the first engine's reason. The
// windows' solves call it on the run thread, so it reads nothing of the document.
void BuildEngines(RawCSP* raw, SolverSetting setting, const ParamBlocks& params,
                  const std::vector<int>& order, const std::vector<std::string>& names,
                  const std::vector<TextEntry>& entries, const CTavDoc::BridgeFactory& make,
                  const Platform::Diagnostics& diagnostics, PreparedRun& into) {
    // Its models are built here, on whichever thread: from the heap's large pages when large.
    Platform::ReserveLargePagedHeapToBuild(raw->GetVariables().size());
    auto single = [&](const AlgParams* block, int kind) {
        into.solvers.push_back(make(raw, block, kind));
        into.order = {into.solvers.back().get()};
    };
    if (!raw->GetRealVariables().empty()) return single(nullptr, CTavDoc::kLinearProgramming);
    const int kind = static_cast<int>(setting);
    switch (setting) {
    case SolverSetting::GuidedLocalSearch:
    case SolverSetting::GeneticAlgorithm:
    case SolverSetting::TabuSearch:
        into.engineKind = kind;
        return single(&params[static_cast<std::size_t>(kind)], kind);
    case SolverSetting::GuidedLocalSearch2:
        // The second guided local search shares the first one's parameters.
        into.engineKind = kind;
        return single(&params[1], kind);
    case SolverSetting::Expert: {
        // Complete search first, then the three engines the ranking orders.
        std::exception_ptr firstRefusal;
        into.solvers.resize(kExpertRows);
        for (int row = 0; row < kExpertRows; ++row) {
            const auto at = static_cast<std::size_t>(row);
            try {
                into.solvers[at] = make(raw, &params[at], row);
            } catch (const Platform::Cancelled&) {
                throw;
            } catch (const std::exception& e) {
                if (!firstRefusal) firstRefusal = std::current_exception();
                std::string reason = RefusalText(e, entries);
                while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r'))
                    reason.pop_back();
                const std::string name = at < names.size() ? names[at] : std::to_string(row);
                Platform::Report(diagnostics,
                                 "Expert: " + name + " cannot take this problem and is left out: " + reason);
            }
        }
        for (int row : order)
            if (row >= 0 && row < kExpertRows && into.solvers[static_cast<std::size_t>(row)]) {
                const auto at = static_cast<std::size_t>(row);
                into.order.push_back(into.solvers[at].get());
                into.names.push_back(at < names.size() ? names[at] : std::to_string(row));
            }
        if (into.order.empty() && firstRefusal) std::rethrow_exception(firstRefusal);
        into.sequence = true;
        into.engineKind = 0;
        return;
    }
    case SolverSetting::CompleteSearch:
        break;
    }
    // Complete search, also for a value no setting has.
    into.engineKind = static_cast<int>(SolverSetting::CompleteSearch);
    single(&params[0], into.engineKind);
}

// Hands a solution's cost to the run's mailbox, when the solution has one (an optimisation
// problem's "cost").
void PostBestCost(RunMailbox& mailbox, const RawSolution& solution) {
    if (!solution.GetCost().GetValue() || solution.GetCost().GetName() != "cost") return;
    mailbox.PostBestCost(RawValueText(*solution.GetCost().GetValue()));
}

// A local search's set-up of its tables is a stage of its own: on a large problem the longest.
void PostSetUp(RunMailbox& mailbox, bool settingUp) {
    mailbox.PostStage(settingUp ? RunStage::SettingUpSearch : RunStage::Searching);
}

} // namespace

std::vector<std::string> CTavDoc::ExpertNames() const {
    std::vector<std::string> names;
    for (const ExpertEntry& entry : m_expert)
        names.push_back(entry.name);
    return names;
}

bool CTavDoc::BuildSolvers() {
    const BridgeFactory make =
        m_bridgeFactory ? m_bridgeFactory
                        : BridgeFactory([this](RawCSP* problem, const AlgParams* params, int kind) {
                              return MakeBridge(problem, params, kind,
                                                BridgeContext{m_diagnostics, &m_buildStop.Flag(),
                                                              [this](const RawSolution& s) { BestFound(s); },
                                                              [this](bool settingUp) {
                                                                  // Set before the run thread starts, reset
                                                                  // after it ended, as in BestFound.
                                                                  if (m_mailbox)
                                                                      PostSetUp(*m_mailbox, settingUp);
                                                              }});
                          });
    m_expertMode = false;
    PreparedRun built;
    BuildEngines(m_raw.get(), m_solverSetting, m_params, m_engineOrder, ExpertNames(), m_textEntries, make,
                 m_diagnostics, built);
    if (built.sequence) {
        for (std::size_t row = 0; row < built.solvers.size() && row < m_expert.size(); ++row)
            m_expert[row].solver = std::move(built.solvers[row]);
        m_expertMode = true;
    } else {
        m_ownedSolver = std::move(built.solvers[0]);
    }
    if (built.engineKind >= 0) m_engineKind = built.engineKind;
    return true;
}

bool CTavDoc::StartSolve(SolveEvents* events, int count,
                         std::optional<std::chrono::steady_clock::time_point> deadline) {
    if (m_run) EndSolve(false);
    DeliverEnded();
    m_buildStop.Reset();
    bool built = false;
    try {
        const Platform::StopDeadline limits(m_buildStop, deadline, m_buildInterrupt);
        built = ReadAndBuild(events, count);
    } catch (...) {
        m_buildStop.Reset();
        throw;
    }
    // A deadline that passed once everything was built ends nothing: the run's own limit does.
    m_buildStop.Reset();
    if (!built) return false;
    StartRun(events, count);
    return true;
}

bool CTavDoc::ReadAndBuild(SolveEvents* events, int count) {
    if (!WriteProblemText(count, &m_buildStop.Flag())) return false;
    m_statistics.clear();
    m_views->StatisticsChanged(m_statistics);
    {
        const auto lock = LockSolutions();
        m_solutions.Clear();
    }
    if (events != nullptr) ShowResults(0, 1);

    std::string refusal;
    bool stopped = false;
    try {
        BuildSolvers();
    } catch (const Platform::Cancelled&) {
        stopped = true;
    } catch (const ParserErr& e) {
        refusal = e.Message();
    } catch (const std::exception& e) {
        refusal = RefusalText(e, m_textEntries);
    }
    if (stopped || !refusal.empty()) {
        ReleaseEngines();
        m_ownedSolver.reset();
        m_expertMode = false;
        m_raw.reset();
        if (stopped) throw Platform::Cancelled();
        m_messages->ShowError(refusal);
        return false;
    }
    return true;
}

void CTavDoc::StartSolveInBackground(SolveEvents* events, int count) {
    if (m_run) EndSolve(false);
    DeliverEnded();
    m_requested = count;
    m_expertMode = false;
    m_background = true;
    m_runBuilt = false;
    m_runRows = m_engineOrder;
    const auto mailbox = std::make_shared<RunMailbox>(m_waker);
    // Everything the run thread reads is its own copy: it touches nothing of the document. The
    // best costs go to the run's own mailbox, which the bridges keep alive for as long as they
    // can report one.
    std::vector<TextEntry> entries;
    std::string text = ProblemTextOf(m_model, &entries);
    Preparation prepare =
        [text = std::move(text), entries = std::move(entries), setting = m_solverSetting, params = m_params,
         make = m_bridgeFactory, diagnostics = m_diagnostics, rows = m_runRows, names = ExpertNames(),
         mailbox](PreparedRun& into, const std::atomic<bool>& stop, const SolutionShown& shown) {
            into.raw = std::make_unique<RawCSP>();
            const ParserErr error = ParseProblemText(
                text, [&text] { return text; }, into.raw.get(), &stop);
            if (!error.IsOk()) {
                const std::string message = DocumentParseMessage(error, entries);
                throw PreparationFailed{ParseFailureText(message), message};
            }
            mailbox->PostStage(RunStage::BuildingModel);
            // A solver's solutions found during its search reach the results as they come.
            const BridgeFactory build =
                make ? make : BridgeFactory([&](RawCSP* problem, const AlgParams* block, int kind) {
                    return MakeBridge(
                        problem, block, kind,
                        BridgeContext{diagnostics, &stop,
                                      [mailbox, shown](const RawSolution& s) {
                                          PostBestCost(*mailbox, s);
                                          shown(s);
                                      },
                                      [mailbox](bool settingUp) { PostSetUp(*mailbox, settingUp); }});
                });
            try {
                BuildEngines(into.raw.get(), setting, params, rows, names, entries, build, diagnostics, into);
            } catch (const Platform::Cancelled&) {
                throw;
            } catch (const ParserErr&) {
                throw;
            } catch (const std::exception& e) {
                throw PreparationFailed{RefusalText(e, entries), {}};
            }
            // What reading and building freed goes back before the search sets up its tables.
            ReleaseFreeMemory();
        };
    m_report = RunReport{RunSolverName()};
    m_runStart = std::chrono::steady_clock::now();
    m_report.stage = RunStage::ReadingProblem;
    m_report.stageStart = m_runStart;
    m_mailbox = mailbox;
    m_events = events;
    m_solver = nullptr;
    m_run = std::make_unique<SolverRun>(m_mailbox, m_solveLock, std::move(prepare), count, &m_solutions,
                                        m_listener);
    m_run->SetShownNames(DeclaredNames());
    // The results belong to this solve from its start: a run stopped while its problem is read
    // or built has found nothing, and must not show the previous run's solutions as its own.
    // They are put back only when the problem does not parse, as no solve then took place.
    {
        const auto lock = LockSolutions();
        m_resultsBeforeRun = std::move(m_solutions);
        m_solutions.Clear();
    }
    m_statistics.clear();
    m_views->StatisticsChanged(m_statistics);
    if (m_events != nullptr) ShowResults(0, 1);
    m_run->Start();
}

void CTavDoc::AdoptBuilt() {
    PreparedRun built = m_run->TakePrepared();
    m_raw = std::move(built.raw);
    if (built.sequence) {
        for (std::size_t row = 0; row < built.solvers.size() && row < m_expert.size(); ++row)
            m_expert[row].solver = std::move(built.solvers[row]);
        // The engine events count the engines that could take the problem, in the run order.
        std::erase_if(m_runRows, [this](int row) {
            return row < 0 || row >= static_cast<int>(m_expert.size()) ||
                   !m_expert[static_cast<std::size_t>(row)].solver;
        });
        m_expertMode = true;
        m_solver = nullptr;
    } else {
        m_ownedSolver = built.solvers.empty() ? nullptr : std::move(built.solvers[0]);
        m_solver = m_ownedSolver.get();
    }
    if (built.engineKind >= 0) m_engineKind = built.engineKind;
    m_runBuilt = true;
    m_resultsBeforeRun.Clear();
    m_lastParseError.clear();
    m_report.solver = RunSolverName();
    m_statistics.clear();
    m_views->StatisticsChanged(m_statistics);
    if (m_events != nullptr) ShowResults(0, 1);
}

void CTavDoc::Dispose(Leftovers leftovers) {
    {
        std::lock_guard lock(m_disposalMutex);
        ++m_disposals;
    }
    // Detached, so that a second stop never waits for the first one's freeing; the destructor
    // waits for every one.
    std::thread([this, leftovers = std::move(leftovers)]() mutable {
        // The solvers go before the problem they were built on.
        leftovers.solvers.clear();
        leftovers.run.reset();
        leftovers.raw.reset();
        ReleaseFreeMemory();
        std::lock_guard lock(m_disposalMutex);
        --m_disposals;
        m_disposed.notify_all();
    }).detach();
}

void CTavDoc::StartRun(SolveEvents* events, int count) {
    m_report = RunReport{RunSolverName()};
    m_runStart = std::chrono::steady_clock::now();
    m_report.stageStart = m_runStart;
    m_mailbox = std::make_shared<RunMailbox>(m_waker);
    m_events = events;
    if (m_expertMode) {
        // The engines that could take the problem, in the run order.
        m_runRows.clear();
        std::vector<RawSolver*> engines;
        for (int row : m_engineOrder) {
            RawSolver* engine = m_expert[static_cast<std::size_t>(row)].solver.get();
            if (engine == nullptr) continue;
            m_runRows.push_back(row);
            engines.push_back(engine);
        }
        m_solver = nullptr;
        m_run = std::make_unique<SolverRun>(m_mailbox, m_solveLock, std::move(engines), count, &m_solutions,
                                            m_listener);
        const std::vector<std::string> names = ExpertNames();
        std::vector<std::string> runNames;
        for (int row : m_runRows)
            runNames.push_back(static_cast<std::size_t>(row) < names.size()
                                   ? names[static_cast<std::size_t>(row)]
                                   : std::to_string(row));
        m_run->SetEngineNames(std::move(runNames));
    } else {
        m_solver = m_ownedSolver.get();
        m_run =
            std::make_unique<SolverRun>(m_mailbox, m_solveLock, m_solver, count, &m_solutions, m_listener);
    }
    m_run->SetShownNames(DeclaredNames());
    m_run->Start();
}

std::function<std::string(const std::string&)> CTavDoc::DeclaredNames() const {
    // The language ignores case, and a program of the result server may give names in another
    // case than the problem's: the results show each variable as it was declared ("SD[0][1]",
    // not "sd[0][1]").
    std::unordered_map<std::string, std::string> declared;
    for (const auto& variable : m_model.variables) {
        std::string lowered = variable->GetID();
        for (char& c : lowered)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        declared.emplace(std::move(lowered), variable->GetID());
    }
    return [declared = std::move(declared)](const std::string& name) {
        const std::size_t base = name.find('[');
        const auto found = declared.find(Platform::LowerName(name.substr(0, base)));
        if (found == declared.end()) return name;
        return base == std::string::npos ? found->second : found->second + name.substr(base);
    };
}

void CTavDoc::BestFound(const RawSolution& solution) {
    // On the run thread of a solve built on the caller's thread (StartSolve): its mailbox and
    // run are set before the thread starts and reset only after the thread has ended. A run that
    // builds its own solvers gives them its mailbox itself, as this one changes on the caller's
    // thread.
    if (m_mailbox) PostBestCost(*m_mailbox, solution);
    if (m_run) m_run->ShowFound(solution);
}

void CTavDoc::ListFound(const RawSolution& solution) {
    // The run is set before its thread starts and reset only after the thread has ended.
    if (m_run) m_run->ListFound(solution);
}

void CTavDoc::SetRunTimeLeft(std::optional<std::chrono::steady_clock::duration> left) {
    m_report.timeLeft = left;
}

void CTavDoc::StopAndWait() {
    if (!m_run) return;
    // Asked once: an engine keeps a stop request until its search ends, and the run looks at its
    // flag before every search, so the stop reaches the search going on now or the next.
    StopRun();
    m_run->Join();
}

void CTavDoc::EndSolve(bool solved) {
    const bool existed = m_run != nullptr;
    const bool background = m_background;
    Leftovers leftovers;
    std::string error;
    if (m_run) {
        // Ended before its finished event arrived: the user or the document ended it.
        NoteRunEnd(RunEnd::Stopped);
        StopAndWait();
        error = m_run->GetError();
        for (const std::string& note : m_run->GetNotes())
            Platform::Report(m_diagnostics, note);
        m_ended = {m_mailbox, m_events};
        m_mailbox.reset();
        m_events = nullptr;
        if (background) {
            leftovers.run = std::move(m_run);
        } else {
            m_run.reset();
        }
    }
    if (existed && m_runEnding) m_runEnding();
    if (!m_expertMode) {
        // Only a run that took place counts in the Expert statistics (a background run whose
        // problem was never built did not).
        if (existed && (!background || m_runBuilt)) {
            if (ExpertEntry* entry = ExpertRowAt(m_engineKind); entry != nullptr) {
                entry->runs = SaturatingIncrement(entry->runs);
                if (solved) entry->successes = SaturatingIncrement(entry->successes);
            }
            RankEngines();
        }
        if (m_keepBuilt && m_ownedSolver)
            m_keptSolvers.push_back(std::move(m_ownedSolver));
        else if (background)
            leftovers.solvers.push_back(std::move(m_ownedSolver));
        m_ownedSolver.reset();
    } else if (background) {
        for (ExpertEntry& entry : m_expert)
            leftovers.solvers.push_back(std::move(entry.solver));
    } else {
        if (m_keepBuilt)
            for (ExpertEntry& entry : m_expert)
                if (entry.solver) m_keptSolvers.push_back(std::move(entry.solver));
        ReleaseEngines();
    }
    m_solver = nullptr;
    m_runRows.clear();
    if (m_keepBuilt && m_raw) m_keptProblems.push_back(std::move(m_raw));
    if (background) {
        leftovers.raw = std::move(m_raw);
        Dispose(std::move(leftovers));
    }
    m_raw.reset();
    m_background = false;
    m_runBuilt = false;
    m_resultsBeforeRun.Clear();
    if (!error.empty()) m_messages->ShowError(error);
}

std::string CTavDoc::RunSolverName() const {
    if (m_raw && !m_raw->GetRealVariables().empty()) return "linear programming";
    switch (m_solverSetting) {
    case SolverSetting::GuidedLocalSearch:
        return "guided local search";
    case SolverSetting::GeneticAlgorithm:
        return "the genetic algorithm";
    case SolverSetting::TabuSearch:
        return "tabu search";
    case SolverSetting::GuidedLocalSearch2:
        return "guided local search (version 2)";
    case SolverSetting::Expert:
        return "Expert";
    case SolverSetting::CompleteSearch:
        break;
    }
    return "complete search";
}

std::chrono::steady_clock::duration CTavDoc::GetRunElapsed() const {
    if (m_report.end != RunEnd::Running || m_report.solver.empty()) return m_report.elapsed;
    return std::chrono::steady_clock::now() - m_runStart;
}

void CTavDoc::NoteRunEnd(RunEnd why) {
    if (m_report.end != RunEnd::Running || m_report.solver.empty()) return;
    m_report.end = why;
    m_report.elapsed = std::chrono::steady_clock::now() - m_runStart;
}

void CTavDoc::NoteRunFinished() {
    {
        const auto lock = LockSolutions();
        m_report.found = m_solutions.GetSolutionCount();
    }
    RunEnd end = RunEnd::Complete;
    if (StoppedByThrashing())
        end = RunEnd::Thrashing;
    else if (m_report.found == 0 && m_run && RunEndedUnproved())
        end = RunEnd::GaveUp;
    NoteRunEnd(end);
}

bool CTavDoc::RunEndedUnproved() const {
    // A solver that never searched (or tells no end) claims nothing either way.
    const auto unproved = [](const RawSolver* solver) {
        if (solver == nullptr) return false;
        const SolveEnd end = solver->GetEnd();
        return end == SolveEnd::Solution || end == SolveEnd::Stopped || end == SolveEnd::Thrashing ||
               end == SolveEnd::GaveUp;
    };
    const auto told = [](const RawSolver* solver) {
        return solver != nullptr && solver->GetEnd() != SolveEnd::None;
    };
    if (!m_expertMode) return unproved(m_solver);
    const std::vector<RawSolver*>& engines = m_run->GetEngines();
    return std::any_of(engines.begin(), engines.end(), told) &&
           std::all_of(engines.begin(), engines.end(),
                       [&](const RawSolver* engine) { return !told(engine) || unproved(engine); });
}

bool CTavDoc::StoppedByThrashing() const {
    if (!m_run || m_expertMode) return false;
    const auto* search = dynamic_cast<const RawGFCSolver*>(m_solver);
    // A run that has what it asked for is complete, whatever the check would have said next.
    return search != nullptr && search->StoppedByThrashing() &&
           (m_requested < 0 || m_report.found < m_requested);
}

ExpertEntry* CTavDoc::ExpertRowAt(int row) {
    if (row < 0 || row >= static_cast<int>(m_expert.size())) return nullptr;
    return &m_expert[static_cast<std::size_t>(row)];
}

void CTavDoc::RequestRunStop() {
    if (m_run) m_run->RequestStop();
}

void CTavDoc::StopRun() {
    if (!m_run) return;
    m_run->RequestStop();
    m_run->StopEngines();
}

void CTavDoc::OnStopSolving() {
    if (!m_run) return;
    if (!m_messages->Ask("Stop Solving?")) return;
    NoteRunEnd(RunEnd::Stopped);
    StopAndWait();
    ShowStatistics();
    EndSolve(false);
}

bool CTavDoc::OnSolveTimeout() {
    if (!m_run) return true;
    if (!m_messages->Ask("Stop Solving?")) return false;
    NoteRunEnd(RunEnd::TimedOut);
    StopAndWait();
    ShowStatistics();
    EndSolve(false);
    return true;
}

void CTavDoc::ShowTimedOut() {
    m_messages->Show("Timed out - increase search time if desired");
}

void CTavDoc::ShowResults(int ignored, int found) {
    (void)ignored;
    if (found == 0) m_messages->Show("No Solution found");
    m_views->ResultsChanged(found);
}

void CTavDoc::ShowStatistics() {
    if (m_solver == nullptr) return;
    std::ostringstream report;
    if (m_run) {
        std::unique_lock searching(m_run->SearchLock(), std::try_to_lock);
        if (searching.owns_lock()) {
            m_solver->PrintStatistics(report);
        } else {
            // A search in progress: the copy it took at the last request (and a new request).
            const std::string copy = m_solver->StatisticsWhileSearching();
            if (copy.empty()) return;
            report << copy;
        }
    } else {
        m_solver->PrintStatistics(report);
    }
    m_statistics = CStringConverter().Convert(report.str());
    m_views->StatisticsChanged(m_statistics);
}

void CTavDoc::RunFinished() {
    m_views->RunFinished();
}

void CTavDoc::SkipEngine() {
    if (m_solver == nullptr || !m_run) return;
    m_solver->Stop();
    m_run->MarkEngineTimeout();
}

void CTavDoc::EngineStarted(int position) {
    if (!m_run || !m_expertMode || position < 0 || position >= static_cast<int>(m_runRows.size())) return;
    ExpertEntry& entry = m_expert[static_cast<std::size_t>(m_runRows[static_cast<std::size_t>(position)])];
    m_solver = entry.solver.get();
    m_report.solver = "Expert (" + entry.name + ")";
    entry.runs = SaturatingIncrement(entry.runs);
}

void CTavDoc::EngineSolved(int position) {
    if (!m_run || !m_expertMode || position < 0 || position >= static_cast<int>(m_runRows.size())) return;
    ExpertEntry& entry = m_expert[static_cast<std::size_t>(m_runRows[static_cast<std::size_t>(position)])];
    entry.successes = SaturatingIncrement(entry.successes);
    RankEngines();
    m_engineKind = 0;
}

bool CTavDoc::RenderDescription(std::ostream& out, std::string* why, const std::atomic<bool>* stop) const {
    if (m_model.constraints.IsEmpty() && m_model.optimisation.empty()) {
        if (why != nullptr) *why = "the problem has no constraint and no optimisation target";
        return false;
    }
    return RenderDescriptionText(GetProblemText(), out, why, stop);
}

bool CTavDoc::RenderDescriptionText(const std::string& problemText, std::ostream& out, std::string* why,
                                    const std::atomic<bool>* stop) {
    RawCSP raw;
    RawParser parser;
    parser.SetStopRequest(stop);
    if (!parser.ParseText(problemText, &raw)) {
        if (why != nullptr) *why = parser.GetError().Message();
        return false;
    }
    // The text is made whole before any of it is written (a problem refused half-way writes
    // nothing), then written as it is, not copied again.
    std::string text;
    try {
        text = GenExtDesc::Describe(raw, stop);
    } catch (const Platform::Cancelled&) {
        throw;
    } catch (const ParserErr& e) {
        if (why != nullptr) *why = e.Message();
        return false;
    } catch (const std::exception& e) {
        if (why != nullptr) *why = e.what();
        return false;
    }
    GenExtDesc::Deliver(text, out, stop);
    return true;
}

int CTavDoc::DeliverEnded() {
    if (!m_ended.mailbox) return 0;
    const EndedRun ended = m_ended;
    m_ended = {};
    const RunMailbox::Batch batch = ended.mailbox->Take();
    if (ended.events == nullptr) return 0;
    // The ended run's engine events are stale: the engines they name are gone.
    int delivered = 0;
    if (batch.progress) {
        ended.events->progress(*batch.progress);
        ++delivered;
    }
    if (batch.finished) {
        NoteRunFinished();
        ended.events->finished(*batch.finished);
        ++delivered;
    }
    return delivered;
}

int CTavDoc::DeliverEvents() {
    int delivered = DeliverEnded();
    if (!m_mailbox) return delivered;
    const std::shared_ptr<RunMailbox> mailbox = m_mailbox;
    SolveEvents* const events = m_events;
    const RunMailbox::Batch batch = mailbox->Take();
    for (const RunMailbox::StageMark& mark : batch.stages)
        EnterStage(mark.stage, mark.at);
    if (batch.built && m_run) AdoptBuilt();
    if (batch.finished && m_background && !m_runBuilt && m_run) {
        // Nothing was built: the run ends without having searched, and says why.
        m_run->Join();
        const std::optional<PreparationFailed> failure = m_run->GetPreparationFailure();
        m_report = RunReport{};
        if (failure) {
            m_lastParseError = failure->parseError;
            m_report.failure = failure->message;
        }
        if (failure && !failure->parseError.empty()) {
            {
                const auto lock = LockSolutions();
                m_solutions = std::move(m_resultsBeforeRun);
            }
            m_views->ResultsChanged(1);
        }
        if (events != nullptr) events->finished(0);
        EndSolve(false);
        if (failure) m_messages->ShowError(failure->message);
        return delivered + 1;
    }
    if (events == nullptr) return delivered;
    if (batch.built) {
        events->built();
        ++delivered;
    }
    for (const auto& [kind, position] : batch.engineEvents) {
        // A handler may have ended the run; the rest of its engine events are stale.
        if (m_mailbox != mailbox) break;
        if (kind == RunMailbox::EngineEvent::Started) {
            events->engineStarted(position);
        } else {
            events->engineSolved(position);
        }
        ++delivered;
    }
    if (batch.bestCost && m_mailbox == mailbox) {
        m_report.bestCost = *batch.bestCost;
        events->bestCost(*batch.bestCost);
        ++delivered;
    }
    if (batch.progress) {
        events->progress(*batch.progress);
        ++delivered;
    }
    // A solution shown while its search goes on; one recorded since has taken its place.
    if (batch.shown && !batch.finished && (!batch.progress || *batch.shown > *batch.progress) &&
        m_mailbox == mailbox) {
        events->shown(*batch.shown);
        ++delivered;
    }
    if (batch.finished) {
        NoteRunFinished();
        events->finished(*batch.finished);
        ++delivered;
    }
    return delivered;
}

void CTavDoc::EnterStage(RunStage stage, std::chrono::steady_clock::time_point at) {
    NoteStage(m_report, stage, at);
}

std::chrono::steady_clock::duration CTavDoc::GetStageElapsed() const {
    if (m_report.end != RunEnd::Running || m_report.solver.empty()) return m_report.elapsed;
    return std::chrono::steady_clock::now() - m_report.stageStart;
}

int CTavDoc::WaitForEvents(std::chrono::milliseconds timeout) {
    WaitForPosted(timeout);
    return DeliverEvents();
}

void CTavDoc::WaitForPosted(std::chrono::milliseconds timeout) {
    if (m_mailbox && !m_ended.mailbox) m_mailbox->Wait(timeout);
}

} // namespace TavWorkbench
