// The main window on a large problem: the n-queens template with Queens = n (1,400 by default,
// nearly three million constraints) solved by guided local search, stopped at several moments
// after First Solution. For each it reports how long First Solution held the window's thread,
// the longest the window's event loop then went without turning (a 10 ms timer's largest gap,
// which is how late a click on a menu is handled), how long Tools/Stop (answered Yes) held it,
// how long until the run's end reached the window, and the resident memory before, at most and
// once the stopped run was freed. Runs offscreen unless QT_QPA_PLATFORM says otherwise.
//
//     window_bench [QUEENS [STOP_MS...]]
//
// With --stages it makes one run and follows it through its stages (reading the problem,
// building the solver's model, setting up the search, searching) as the status bar shows them: each stage's
// time, the resident memory at its peak within the stage (the kernel's high-water mark, reset as each stage
// begins) and at its end. The search is stopped after SEARCH_S seconds (10 by default) unless it ends first.
//
//     window_bench --stages [QUEENS [SEARCH_S]]

#include "workbench/CTavDoc.hpp"
#include "workbench/SolveSession.hpp"
#include "workbench/dialogs/templates/ProblemTemplates.hpp"
#include "workbench/ui/ActionProviders.hpp"
#include "workbench/ui/CMainFrame.hpp"
#include "workbench/ui/CSplashWnd.hpp"
#include "workbench/ui/UiPrompts.hpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

using namespace TavWorkbench;

namespace {

// Every question answered Yes; boxes are counted, never shown.
class YesPrompts : public Ui::UiPrompts {
public:
    void Show(const std::string&) override {}
    bool Ask(const std::string&) override { return true; }
    SaveAnswer AskSaveChanges(const std::string&) override { return SaveAnswer::Discard; }
    std::optional<std::filesystem::path> ChooseOpenFile(const std::string&) override { return std::nullopt; }
    std::optional<std::filesystem::path> ChooseSaveFile(const std::string&, const std::string&,
                                                        const std::string&) override {
        return std::nullopt;
    }
};

// A line of /proc/self/status in MB ("VmRSS", "VmHWM").
double StatusMB(const std::string& key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + ":", 0) == 0) return std::atof(line.c_str() + key.size() + 1) / 1024.0;
    return 0.0;
}

// Runs the event loop for `ms`, or until `until` holds; the longest gap between two turns (ms).
template <class Until> qint64 Turn(qint64 ms, Until until) {
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    tick.start();
    while (clock.elapsed() < ms && !until())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return std::max(longest, clock.elapsed() - last);
}

// Starts a new high-water mark of the resident memory (Linux 4.0 and later).
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

const char* StageName(RunStage stage) {
    switch (stage) {
    case RunStage::ReadingProblem:
        return "reading the problem";
    case RunStage::BuildingModel:
        return "building the solver's model";
    case RunStage::SettingUpSearch:
        return "setting up the search";
    case RunStage::Searching:
        break;
    }
    return "searching";
}

int Stages(CTavDoc& doc, Ui::CMainFrame& frame, int queens, int searchSeconds) {
    std::printf("%d queens, guided local search: one run by its stages\n", queens);
    std::printf("%-30s %9s %9s %9s\n", "stage", "time s", "peak MB", "end MB");
    std::printf("%-30s %9s %9.0f %9.0f\n", "(before the run)", "", StatusMB("VmHWM"), StatusMB("VmRSS"));
    std::fflush(stdout);
    ResetPeak();
    QElapsedTimer clock;
    clock.start();
    frame.OnCommand(CommandId::FirstSolution);
    RunStage stage = RunStage::ReadingProblem;
    qint64 stageStart = 0;
    const auto report = [&](qint64 now) {
        std::printf("%-30s %9.1f %9.0f %9.0f\n", StageName(stage),
                    static_cast<double>(now - stageStart) / 1000.0, StatusMB("VmHWM"), StatusMB("VmRSS"));
        std::fflush(stdout);
    };
    qint64 searchUntil = -1;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (!doc.IsSolving()) return;
        const RunStage now = doc.GetRunReport().stage;
        if (now == stage) return;
        report(clock.elapsed());
        ResetPeak();
        stage = now;
        stageStart = clock.elapsed();
        if (stage == RunStage::Searching) searchUntil = stageStart + 1000LL * searchSeconds;
    });
    tick.start();
    while (frame.Session().IsActive() &&
           !(stage == RunStage::Searching && searchUntil >= 0 && clock.elapsed() >= searchUntil))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    report(clock.elapsed());
    const RunReport& run = doc.GetRunReport();
    const auto seconds = [](const std::optional<std::chrono::steady_clock::duration>& took) {
        return took ? std::chrono::duration<double>(*took).count() : 0.0;
    };
    std::printf("as the run timed them: read %.1f s, built %.1f s, set up %.1f s\n", seconds(run.readTime),
                seconds(run.buildTime), seconds(run.setUpTime));
    if (frame.Session().IsActive()) frame.OnCommand(CommandId::StopSolving);
    Turn(30000, [&] { return !frame.Session().IsActive(); });
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool stages = argc > 1 && std::string(argv[1]) == "--stages";
    if (stages) {
        --argc;
        ++argv;
    }
    const int queens = argc > 1 ? std::atoi(argv[1]) : 1400;
    std::vector<int> stops;
    for (int i = 2; i < argc; ++i)
        stops.push_back(std::atoi(argv[i]));
    if (stops.empty()) stops = {500, 2500, 4500, 8000};

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tav-window-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    YesPrompts prompts;
    Ui::ActionProviders providers;
    Ui::CSplashWnd::EnableSplashScreen(false);
    {
        CTavDoc doc(&prompts, folder, CTavDoc::SettingsWrites::OnRequest);
        doc.OnNewDocument();
        TavDialogs::BuildQueensProblem(doc, queens);
        doc.SetSolverSetting(SolverSetting::GuidedLocalSearch);
        Ui::CMainFrame frame(doc, prompts, providers, nullptr, nullptr);
        frame.show();
        Turn(200, [] { return false; });
        if (stages) {
            const int code = Stages(doc, frame, queens, argc > 2 ? std::atoi(argv[2]) : 10);
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
            return code;
        }
        std::printf("%d queens, guided local search\n", queens);
        std::printf("%8s %10s %12s %8s %10s %9s %9s %9s\n", "stop at", "start ms", "longest ms", "stop ms",
                    "ended ms", "RSS MB", "peak MB", "after MB");
        for (int stopAt : stops) {
            const double before = StatusMB("VmRSS");
            QElapsedTimer clock;
            clock.start();
            frame.OnCommand(CommandId::FirstSolution);
            const qint64 start = clock.elapsed();
            const qint64 longest = Turn(stopAt - start, [] { return false; });
            clock.restart();
            frame.OnCommand(CommandId::StopSolving);
            const qint64 stop = clock.elapsed();
            Turn(30000, [&] { return !frame.Session().IsActive(); });
            const qint64 ended = clock.elapsed();
            const double peak = StatusMB("VmHWM");
            // The stopped run is freed off the window's thread: wait for the memory to go back.
            double after = StatusMB("VmRSS");
            for (int i = 0; i < 100 && after > before + 64; ++i) {
                Turn(100, [] { return false; });
                after = StatusMB("VmRSS");
            }
            std::printf("%8d %10lld %12lld %8lld %10lld %9.0f %9.0f %9.0f\n", stopAt,
                        static_cast<long long>(start), static_cast<long long>(longest),
                        static_cast<long long>(stop), static_cast<long long>(ended), before, peak, after);
            std::fflush(stdout);
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
