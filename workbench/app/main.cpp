// tav: the workbench. With --automation or --embedding it runs without a window (and without a
// display), serving the automation interface on the D-Bus session bus.

#include "platform/OutputCheck.hpp"
#include "platform/ToolkitOptions.hpp"
#include "platform/Version.hpp"
#include "workbench/app/CTavApp.hpp"
#include "workbench/app/CommandLine.hpp"

#include "workbench/ui/ModalTypeAhead.hpp"

#include <QApplication>
#include <QCoreApplication>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

namespace {

// The text on standard output, checked: 0 once it went out, 3 (with the reason) when it was lost.
int PrintChecked(const std::string& text) {
    Platform::CheckedOutput out(std::cout);
    out.Stream() << text;
    if (out.Flush()) return 0;
    std::cerr << "tav: cannot write to standard output: " << out.Reason() << "\n";
    return 3;
}

// Qt ends a program that finds no display (or no such platform as QT_QPA_PLATFORM names) with
// abort(): a core dump and exit code 134 for what is a program that cannot start. While the
// application object is made, its fatal message is told as such and the program ends with 1.
QtMessageHandler g_previousHandler = nullptr;

void StartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s: %s\n", "tav", qPrintable(text));
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (g_previousHandler != nullptr)
        g_previousHandler(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

} // namespace

int main(int argc, char** argv) {
    using namespace TavWorkbench::App;
    // A standard descriptor left closed would be taken by the next file or socket opened, and
    // the messages written to it (boxes under automation go to standard error) would land there.
    Platform::HoldClosedStandardDescriptors();
    // The options are read before Qt starts, so that --help, --version and a bad option need no
    // display; Qt's own options (-platform, -style, ...) are left to Qt.
    const std::vector<std::string> own = Platform::WithoutToolkitOptions({argv + 1, argv + argc});
    std::string error;
    const std::optional<CommandLine> line = ParseCommandLine(own, error);
    if (!line) {
        std::cerr << "tav: " << error << "\n\n" << CommandLineHelp();
        return 2;
    }
    if (line->help) return PrintChecked(CommandLineHelp());
    if (line->version) return PrintChecked(std::string("tav ") + Platform::kVersion + "\n");
    // Automation needs no display.
    std::unique_ptr<QCoreApplication> application;
    if (line->ServesAutomationOnly()) {
        application = std::make_unique<QCoreApplication>(argc, argv);
    } else {
        g_previousHandler = qInstallMessageHandler(StartupMessage);
        auto gui = std::make_unique<QApplication>(argc, argv);
        qInstallMessageHandler(g_previousHandler);
        gui->setApplicationDisplayName("Tav");
        gui->setDesktopFileName("tav");
        // Keys typed quickly after a command that opens a dialog reach the dialog.
        TavWorkbench::Ui::ModalTypeAhead::InstallOn(gui.get());
        application = std::move(gui);
    }
    QCoreApplication::setApplicationName("Tav");
    QCoreApplication::setApplicationVersion(Platform::kVersion);

    int status = 1;
    {
        CTavApp app;
        if (app.InitInstance(*line)) status = QCoreApplication::exec();
    }
    return status;
}
