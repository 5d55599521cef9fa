// The automation interface from another process: `tav --automation` on a private session bus
// (ctest runs this under dbus-run-session), 8-queens built through the methods, solved, polled
// and read back, the solution checked here by hand.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

// The bus name, object path and interface that the served document is reached through.
constexpr const char* kService = "org.tav.Workbench";
constexpr const char* kPath = "/Document";
constexpr const char* kInterface = "org.tav.Document";

// Runs the event loop until `condition` holds; false after the guard limit.
template <class Condition> bool Poll(Condition condition, int limitMs = 60000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > limitMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

// Runs the program with "--automation" in a fresh temporary folder as its working directory.
// Standard error is forwarded so the server's complaints appear in the test output. m_folder is
// declared before m_process, so the folder exists when the process starts and is removed only
// after the process object is destroyed.
class AutomationServer {
public:
    AutomationServer() {
        m_process.setWorkingDirectory(m_folder.path());
        m_process.setProgram(TAV_PROGRAM);
        m_process.setArguments({"--automation"});
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
    }
    ~AutomationServer() {
        // Ask the process to stop and wait up to 10 s. If it is still running, kill it and wait
        // again, so it has ended before the folder is deleted.
        m_process.terminate();
        if (!m_process.waitForFinished(10000)) m_process.kill();
        m_process.waitForFinished(10000);
    }
    bool WaitRegistered() {
        QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
        // Polling stops early if the process exits. The state check after it turns such an exit
        // into false, and so does a name not taken within the Poll limit.
        return Poll([&] {
                   return m_process.state() == QProcess::NotRunning ||
                          bus->isServiceRegistered(kService).value();
               }) &&
               m_process.state() != QProcess::NotRunning;
    }

private:
    QTemporaryDir m_folder;
    QProcess m_process;
};

// Makes a blocking call and records a failure for any reply that is not a normal one, including
// the server's message. A reply with no arguments gives a default T; otherwise the first argument
// is converted with qdbus_cast.
template <class T> T Call(QDBusInterface& doc, const char* method, const QVariantList& arguments = {}) {
    const QDBusMessage reply = doc.callWithArgumentList(QDBus::Block, method, arguments);
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
        << method << ": " << reply.errorMessage().toStdString();
    if (reply.arguments().isEmpty()) return T();
    return qdbus_cast<T>(reply.arguments().front());
}

} // namespace

TEST(AutomationDBus, BuildsSolvesAndReadsQueens) {
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run under dbus-run-session";
    AutomationServer server;
    // The name must be owned before a QDBusInterface on it can be valid.
    ASSERT_TRUE(server.WaitRegistered()) << "tav --automation did not take " << kService;
    QDBusInterface doc(kService, kPath, kInterface, QDBusConnection::sessionBus());
    ASSERT_TRUE(doc.isValid()) << doc.lastError().message().toStdString();

    EXPECT_TRUE(Call<bool>(doc, "AddLongConstant", {QString("N"), 8}));
    EXPECT_TRUE(Call<bool>(doc, "AddLongDomainMinMax", {QString("Rows"), 0, 7}));
    // A minimum above the maximum is refused.
    EXPECT_FALSE(Call<bool>(doc, "AddLongDomainMinMax", {QString("Bad"), 5, 1}));
    EXPECT_FALSE(Call<bool>(doc, "AddLongDomainMinMax", {QString("rows"), 0, 1})) << "ids ignore case";
    EXPECT_TRUE(Call<bool>(doc, "AddLongVariable", {QString("q"), QString("Rows"), 8, true}));
    EXPECT_TRUE(Call<bool>(doc, "AddConstraint", {QString("diff"), QString("AllDifferent(q);")}));
    EXPECT_TRUE(Call<bool>(doc, "AddConstraint",
                           {QString("diag"), QString("Forall(i in [0..N-1], j in [0..N-1], i < j) "
                                                     "{ q[i] - q[j] <> j - i; q[j] - q[i] <> j - i; }")}));
    EXPECT_EQ(Call<QString>(doc, "GetLongDomain", {2}), "Rows");
    // A negative index gives an empty text rather than an error.
    EXPECT_EQ(Call<QString>(doc, "GetLongDomain", {-1}), "");
    EXPECT_TRUE(Call<bool>(doc, "IsUsingGFCServer"));
    EXPECT_FALSE(Call<bool>(doc, "IsUsingGLSServer"));

    // A variant holding an array of longs makes a domain; an array of arrays does not.
    qDBusRegisterMetaType<QList<QList<int>>>();
    EXPECT_TRUE(Call<bool>(doc, "AddLongDomainWithLongArray",
                           {QVariant::fromValue(QString("Odd")),
                            QVariant::fromValue(QDBusVariant(QVariant::fromValue(QList<int>{1, 3, 5})))}));
    EXPECT_FALSE(Call<bool>(
        doc, "AddLongDomainWithLongArray",
        {QVariant::fromValue(QString("Grid")),
         QVariant::fromValue(QDBusVariant(QVariant::fromValue(QList<QList<int>>{{1, 2}, {3, 4}})))}));
    EXPECT_EQ(Call<QString>(doc, "GetLongDomain", {3}), "Odd");
    // Index 4 is past the last domain, so its name is empty.
    EXPECT_EQ(Call<QString>(doc, "GetLongDomain", {4}), "");

    // Asks for one solution. The call returns before solving ends, so the solution and then the
    // finish are polled.
    EXPECT_TRUE(Call<bool>(doc, "SolveIt", {QVariant::fromValue<short>(1)}));
    ASSERT_TRUE(Poll([&] { return Call<bool>(doc, "HasGotSolution"); }));
    ASSERT_TRUE(Poll([&] { return Call<bool>(doc, "ServerFinished"); }));

    const int columns = Call<int>(doc, "GetNumberOfVariables");
    ASSERT_GE(columns, 8);
    // An index equal to the variable count is past the end and names nothing.
    EXPECT_EQ(Call<QString>(doc, "GetSolutionVarName", {QVariant::fromValue<short>(columns)}), "");
    std::vector<int> queens;
    for (short i = 0; i < 8; ++i) {
        const QString name = Call<QString>(doc, "GetSolutionVarName", {QVariant::fromValue(i)});
        EXPECT_EQ(name, QString("q[%1]").arg(i));
        // Solution 0 of each element is read as a variant and must convert through text to an
        // integer.
        const QDBusVariant value = Call<QDBusVariant>(
            doc, "GetSolution", {QVariant::fromValue(name), QVariant::fromValue<short>(0)});
        bool ok = false;
        queens.push_back(value.variant().toString().toInt(&ok));
        EXPECT_TRUE(ok) << name.toStdString() << " = " << value.variant().toString().toStdString();
    }
    // One queen per row, none sharing a diagonal.
    EXPECT_EQ(std::set<int>(queens.begin(), queens.end()).size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_GE(queens[i], 0);
        EXPECT_LE(queens[i], 7);
        for (std::size_t j = i + 1; j < 8; ++j)
            EXPECT_NE(std::abs(queens[i] - queens[j]), static_cast<int>(j - i)) << i << " and " << j;
    }
    // A value that does not exist is an error with the reason, not an empty text.
    for (const auto& [name, index] : {std::pair<QString, short>{"q[0]", 1}, {"nothing", 0}}) {
        const QDBusMessage missing =
            doc.call(QDBus::Block, "GetSolution", name, QVariant::fromValue<short>(index));
        ASSERT_EQ(missing.type(), QDBusMessage::ErrorMessage) << name.toStdString();
        EXPECT_EQ(missing.errorName(), "org.tav.Document.Error.NoSuchValue");
        EXPECT_TRUE(missing.errorMessage().startsWith("No ")) << missing.errorMessage().toStdString();
    }
    // DeleteConstraint removes a constraint it finds and says so; an unknown name is refused.
    EXPECT_TRUE(Call<bool>(doc, "DeleteConstraint", {QString("diag")}));
    // The constraint is already gone, so deleting it a second time is refused.
    EXPECT_FALSE(Call<bool>(doc, "DeleteConstraint", {QString("diag")}));
    EXPECT_TRUE(Call<bool>(doc, "UseGLSServer"));
    EXPECT_TRUE(Call<bool>(doc, "IsUsingGLSServer"));

    // The introspection names every argument, results included, of all 23 methods.
    const QDBusMessage introspect = QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(kService, kPath, "org.freedesktop.DBus.Introspectable", "Introspect"));
    ASSERT_EQ(introspect.type(), QDBusMessage::ReplyMessage);
    QXmlStreamReader xml(introspect.arguments().front().toString());
    bool inDocument = false;
    int methods = 0;
    int results = 0;
    // readNextStartElement returns false on reaching an end element, so the "!atEnd" part keeps
    // the loop reading until the whole document is consumed. Tokens that are not start elements
    // are skipped.
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement()) continue;
        // Each interface element resets the flag, so only methods and arguments under the document
        // interface are counted.
        if (xml.name() == QLatin1String("interface"))
            inDocument = xml.attributes().value("name") == QLatin1String(kInterface);
        if (!inDocument) continue;
        if (xml.name() == QLatin1String("method")) ++methods;
        if (xml.name() == QLatin1String("arg")) {
            EXPECT_FALSE(xml.attributes().value("name").isEmpty()) << "an argument without a name";
            // Arguments marked "out" are results; the rest are inputs.
            results += xml.attributes().value("direction") == QLatin1String("out") ? 1 : 0;
        }
    }
    EXPECT_EQ(methods, 23);
    EXPECT_EQ(results, 22); // every method but StopSearch has a result
}

TEST(AutomationDBus, ASolveThatCannotStartFailsWithItsReasonAndNothingIsLeftToWaitFor) {
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run under dbus-run-session";
    AutomationServer server;
    ASSERT_TRUE(server.WaitRegistered()) << "tav --automation did not take " << kService;
    QDBusInterface doc(kService, kPath, kInterface, QDBusConnection::sessionBus());
    ASSERT_TRUE(doc.isValid()) << doc.lastError().message().toStdString();

    EXPECT_TRUE(Call<bool>(doc, "AddLongDomainMinMax", {QString("Rows"), 0, 7}));
    EXPECT_TRUE(Call<bool>(doc, "AddLongVariable", {QString("q"), QString("Rows"), 8, true}));
    // The semicolon forgotten.
    EXPECT_TRUE(Call<bool>(doc, "AddConstraint", {QString("distinct"), QString("AllDifferent(q)")}));
    // A count of none is refused as tav-solve refuses it.
    const QDBusMessage none = doc.call(QDBus::Block, "SolveIt", QVariant::fromValue<short>(0));
    ASSERT_EQ(none.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(none.errorName(), "org.tav.Document.Error.SolveNotStarted");
    EXPECT_TRUE(none.errorMessage().contains("-1 for all, not 0")) << none.errorMessage().toStdString();
    // The constraint without its semicolon makes the parser fail. The error text starts with
    // "Parser Failed: " and no solve begins.
    const QDBusMessage refused = doc.call(QDBus::Block, "SolveIt", QVariant::fromValue<short>(1));
    ASSERT_EQ(refused.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(refused.errorName(), "org.tav.Document.Error.SolveNotStarted");
    EXPECT_TRUE(refused.errorMessage().startsWith("Parser Failed: ")) << refused.errorMessage().toStdString();
    // Straight after the refusal, the server reports finished with no solution, so there is
    // nothing to poll.
    EXPECT_TRUE(Call<bool>(doc, "ServerFinished"));
    EXPECT_FALSE(Call<bool>(doc, "HasGotSolution"));

    // A set constant's values are written without their braces.
    EXPECT_FALSE(Call<bool>(doc, "AddSetConstant", {QString("s"), QString("{1, 2}")}));
    EXPECT_TRUE(Call<bool>(doc, "AddSetConstant", {QString("s"), QString("1, 2")}));

    // Replacing the faulty constraint under the same name lets the next solve run to a solution.
    EXPECT_TRUE(Call<bool>(doc, "DeleteConstraint", {QString("distinct")}));
    EXPECT_TRUE(Call<bool>(doc, "AddConstraint", {QString("distinct"), QString("AllDifferent(q);")}));
    EXPECT_TRUE(Call<bool>(doc, "SolveIt", {QVariant::fromValue<short>(1)}));
    ASSERT_TRUE(Poll([&] { return Call<bool>(doc, "ServerFinished"); }));
    EXPECT_TRUE(Call<bool>(doc, "HasGotSolution"));
}

TEST(AutomationDBus, ASecondServerSaysWhyItCannotStart) {
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run under dbus-run-session";
    AutomationServer first;
    ASSERT_TRUE(first.WaitRegistered()) << "tav --automation did not take " << kService;
    QTemporaryDir folder;
    // This second process keeps its standard error on its own channel so it can be read after it
    // exits.
    QProcess second;
    second.setWorkingDirectory(folder.path());
    second.start(TAV_PROGRAM, {"--automation"});
    // Five minutes: a guard against a hang, far beyond any start, however busy the machine.
    ASSERT_TRUE(second.waitForFinished(300000));
    EXPECT_EQ(second.exitCode(), 1);
    // The exit message names the bus name and the reason, and ends with a newline.
    EXPECT_EQ(second.readAllStandardError().toStdString(),
              "tav: Cannot own the name org.tav.Workbench on the session bus: another program holds it "
              "(a tav --automation already serving)\n");
}

int main(int argc, char** argv) {
    // The application object must exist before the tests run, because Poll runs its event loop and
    // the D-Bus calls rely on it.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
