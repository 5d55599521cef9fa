/*
 * Qt's message handler is a plain function, so the handler's state is kept in globals.
 * Construction installs Handle and saves the handler it replaced, and destruction puts that
 * handler back. A fatal message prints "program: text" and ends the program at once through
 * _Exit(1). Any other message goes to the saved handler, or to stderr when there was none.
 */
#include "help/StartupMessages.hpp"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace TavHelp {

namespace {

// Qt's handler is a plain function: what it needs lives here while a StartupMessages object does.
std::string g_program;
QtMessageHandler g_previous = nullptr;

} // namespace

StartupMessages::StartupMessages(std::string program) {
    g_program = std::move(program);
    m_previous = qInstallMessageHandler(&StartupMessages::Handle);
    g_previous = m_previous;
}

StartupMessages::~StartupMessages() {
    qInstallMessageHandler(m_previous);
    g_previous = nullptr;
}

void StartupMessages::Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s: %s\n", g_program.c_str(), qPrintable(text));
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (g_previous != nullptr)
        g_previous(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

} // namespace TavHelp
