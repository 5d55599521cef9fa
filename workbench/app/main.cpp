// tav: the workbench. With --automation or --embedding it runs without a window (and without a
// display), serving the automation interface on the D-Bus session bus.

#include "help/StartupMessages.hpp"
#include "platform/LargePages.hpp"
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
#include <optional>
#include <string>

int main(int argc, char** argv) {
    using namespace TavWorkbench::App;
    // Solves read and build their problems on threads of their own: in the heap that grows
    // in large pages for a large model.
    Platform::KeepEveryThreadInTheMainHeap();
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
    if (line->help) return Platform::PrintChecked("tav", CommandLineHelp());
    if (line->version) return Platform::PrintChecked("tav", std::string("tav ") + Platform::kVersion + "\n");
    // Automation needs no display.
    std::unique_ptr<QCoreApplication> application;
    if (line->ServesAutomationOnly()) {
        application = std::make_unique<QCoreApplication>(argc, argv);
    } else {
        std::optional<TavHelp::StartupMessages> startup(std::in_place, "tav");
        auto gui = std::make_unique<QApplication>(argc, argv);
        startup.reset();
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
