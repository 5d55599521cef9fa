#pragma once
// Qt ends a program that finds no display (or no such platform as QT_QPA_PLATFORM names) with
// abort(): a core dump and exit code 134 for what is a program that cannot start. While an
// object of this class lives (around the making of the application object), Qt's fatal message
// is told as the program's own, "PROGRAM: reason", and the program ends with 1; other messages
// go where they went before. Both programs with windows (the workbench and melvane) use it.

#include <QtGlobal>

#include <string>

namespace TavHelp {

class StartupMessages {
public:
    explicit StartupMessages(std::string program);
    ~StartupMessages();
    StartupMessages(const StartupMessages&) = delete;
    StartupMessages& operator=(const StartupMessages&) = delete;

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text);
    QtMessageHandler m_previous = nullptr;
};

} // namespace TavHelp
