/*
 * Forwards each D-Bus method call to the document's TavAutomation, converting between Qt and
 * standard strings, and ties the program's life to its callers. Register puts the object and then
 * the service name on the session bus, and only then creates the caller watcher and the two
 * timers. Each slot afterwards passes through NoteCaller, which records the call with
 * AutomationLifetime, restarts the idle timer and watches the caller's bus name. The program quits
 * in three ways: when the last watched caller leaves and the lifetime allows it, when the idle
 * timer runs out, or when polling finds the session bus disconnected.
 */
#include "workbench/app/TavDBusAutomation.hpp"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusServiceWatcher>
#include <QTimer>

namespace TavWorkbench::App {

namespace {

// Converts as UTF-8; Q below does the reverse.
std::string S(const QString& text) {
    return text.toStdString();
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

// Only a variant that still holds a raw QDBusArgument is read here by its signature; values Qt has
// already converted fall through to the list and scalar checks below.
AutomationValue AutomationValueOf(const QDBusVariant& value) {
    const QVariant inner = value.variant();
    if (inner.canConvert<QDBusArgument>() && inner.userType() == qMetaTypeId<QDBusArgument>()) {
        const QDBusArgument argument = inner.value<QDBusArgument>();
        const QString signature = argument.currentSignature();
        // A one-dimensional array reads each int32 in turn, and its bounds run from 0 to the
        // element count less one: three elements give 0..2, and an empty array gives an upper
        // bound of -1.
        if (signature == "ai") {
            AutomationArray array;
            argument.beginArray();
            while (!argument.atEnd()) {
                int element = 0;
                argument >> element;
                array.elements.emplace_back(element);
            }
            argument.endArray();
            array.lowerBound = 0;
            array.upperBound = static_cast<int>(array.elements.size()) - 1;
            return array;
        }
        if (signature.startsWith("aa")) {
            AutomationArray array;
            array.dimensions = 2;
            return array;
        }
        return std::monostate{};
    }
    // Qt hands simple arrays over already converted.
    if (inner.userType() == qMetaTypeId<QList<int>>()) {
        AutomationArray array;
        for (int element : inner.value<QList<int>>())
            array.elements.emplace_back(element);
        array.upperBound = static_cast<int>(array.elements.size()) - 1;
        return array;
    }
    // Scalars map by their Qt type: int32 to int, double to double, string to text, and any other
    // type to std::monostate.
    switch (inner.typeId()) {
    case QMetaType::Int:
        return inner.toInt();
    case QMetaType::Double:
        return inner.toDouble();
    case QMetaType::QString:
        return S(inner.toString());
    default:
        return std::monostate{};
    }
}

namespace {

// How often the program looks whether the session bus is still there.
constexpr int kBusWatchMs = 2000;

} // namespace

// The event pump's lambda holds the document by reference, so the document must outlive this
// object.
TavDBusAutomation::TavDBusAutomation(CTavDoc& doc, QObject* parent)
    : QObject(parent), m_automation(doc), m_lifetime(AutomationLifetime::Clock::now()),
      // A solve reads and builds its problem on its own thread: what it tells (its problem
      // built, or refused, and its end) is taken in on this thread, between the calls.
      m_events(doc, [&doc] { doc.DeliverEvents(); }) {}

TavDBusAutomation::~TavDBusAutomation() = default;

bool TavDBusAutomation::Register(std::string& error) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        error = "Cannot reach the D-Bus session bus: " + S(bus.lastError().message());
        return false;
    }
    // The object is registered before the name is claimed. If claiming the name fails, the object
    // is unregistered again, which leaves the bus as it was.
    if (!bus.registerObject(kAutomationPath, this, QDBusConnection::ExportAllSlots)) {
        error = "Cannot register the automation object " + std::string(kAutomationPath);
        return false;
    }
    if (!bus.registerService(kAutomationService)) {
        // The bus refuses a name held by another program without an error message of its own.
        const QString owner = bus.interface()->serviceOwner(kAutomationService).value();
        // A non-empty owner means another connection already holds the name; otherwise the bus's
        // last error gives the reason.
        const std::string why = !owner.isEmpty()
                                    ? "another program holds it (a tav --automation already serving)"
                                    : S(bus.lastError().message());
        error = "Cannot own the name " + std::string(kAutomationService) + " on the session bus: " + why;
        bus.unregisterObject(kAutomationPath);
        return false;
    }
    // The watcher and timers exist only after both registrations succeed. NoteCaller checks
    // m_watcher for null, so before this point it records nothing.
    m_watcher = new QDBusServiceWatcher(this);
    m_watcher->setConnection(bus);
    m_watcher->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    // A caller's name goes away when its connection closes. It is dropped from both the set and
    // the watcher, and the program quits only if no caller remains and the lifetime agrees.
    connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this, [this](const QString& name) {
        m_callers.remove(name);
        m_watcher->removeWatchedService(name);
        if (m_callers.isEmpty() && m_lifetime.EndsWhenCallersLeave()) QCoreApplication::quit();
    });
    // Each call starts the idle limit again.
    m_idle = new QTimer(this);
    // Single-shot, so a timeout quits at once. NoteCaller restarts it with the time left until the
    // lifetime's deadline, and each restart replaces the previous countdown rather than adding to
    // it.
    m_idle->setSingleShot(true);
    connect(m_idle, &QTimer::timeout, this, [] { QCoreApplication::quit(); });
    m_idle->start(std::chrono::duration_cast<std::chrono::milliseconds>(AutomationLifetime::kIdleLimit));
    // A session that ends takes its bus along; nothing else tells the program.
    m_busWatch = new QTimer(this);
    connect(m_busWatch, &QTimer::timeout, this, [] {
        if (!QDBusConnection::sessionBus().isConnected()) QCoreApplication::quit();
    });
    // Polls every kBusWatchMs, that is every 2000 ms.
    m_busWatch->start(kBusWatchMs);
    return true;
}

bool TavDBusAutomation::NoteCaller(bool changed) {
    // A call made from inside the program, or one made before Register, leaves the lifetime, the
    // timer and the callers alone and only passes `changed` through.
    if (!calledFromDBus() || m_watcher == nullptr) return changed;
    const auto now = AutomationLifetime::Clock::now();
    m_lifetime.Called(now, changed);
    // The timer gets the span from now to the deadline the lifetime works out after recording this
    // call.
    m_idle->start(std::chrono::duration_cast<std::chrono::milliseconds>(m_lifetime.IdleDeadline() - now));
    // The sender's unique bus name. A caller that is already known is not watched twice, and an
    // empty sender is never watched.
    const QString caller = message().service();
    if (caller.isEmpty() || m_callers.contains(caller)) return changed;
    m_callers.insert(caller);
    m_watcher->addWatchedService(caller);
    return changed;
}

bool TavDBusAutomation::AddLongDomainMinMax(const QString& name, int min, int max) {
    return NoteCaller(m_automation.AddLongDomainMinMax(S(name), min, max));
}

QString TavDBusAutomation::GetLongDomain(int index) {
    NoteCaller();
    return Q(m_automation.GetLongDomain(index));
}

bool TavDBusAutomation::AddLongVariable(const QString& name, const QString& domain, int size, bool array) {
    return NoteCaller(m_automation.AddLongVariable(S(name), S(domain), size, array));
}

bool TavDBusAutomation::AddConstraint(const QString& name, const QString& constraint) {
    return NoteCaller(m_automation.AddConstraint(S(name), S(constraint)));
}

bool TavDBusAutomation::SolveIt(short count) {
    // A solve counts as a change to the document before anyone knows whether it starts, so even a
    // refused SolveIt marks the document as changed.
    NoteCaller(true);
    std::string why;
    if (m_automation.SolveIt(count, &why)) return true;
    // A caller told only "false" could not learn why; the reply is then an error carrying it.
    if (calledFromDBus()) sendErrorReply(kSolveNotStarted, Q(why));
    return false;
}

int TavDBusAutomation::GetNumberOfVariables() {
    // Queries note the caller without marking a change.
    NoteCaller();
    return m_automation.GetNumberOfVariables();
}

QString TavDBusAutomation::GetSolutionVarName(short index) {
    NoteCaller();
    return Q(m_automation.GetSolutionVarName(index));
}

QDBusVariant TavDBusAutomation::GetSolution(const QString& name, short index) {
    NoteCaller();
    std::string why;
    const AutomationValue value = m_automation.GetSolution(S(name), index, &why);
    // Only a text result counts as a value; any other alternative means there is none, and `why`
    // says which case applies.
    if (const auto* text = std::get_if<std::string>(&value)) return QDBusVariant(Q(*text));
    // An empty text would pass for a value.
    if (calledFromDBus()) sendErrorReply(kNoSuchValue, Q(why));
    // When the call came over D-Bus, Qt sends the error reply and ignores this return value; only
    // a call from inside the program gets the empty variant.
    return QDBusVariant(QString());
}

bool TavDBusAutomation::AddLongConstant(const QString& name, int value) {
    return NoteCaller(m_automation.AddLongConstant(S(name), value));
}

bool TavDBusAutomation::AddLongDomainWithLongArray(const QString& name, const QDBusVariant& values) {
    // The variant goes through AutomationValueOf first, so the automation receives an
    // AutomationValue rather than raw D-Bus data.
    return NoteCaller(m_automation.AddLongDomainWithLongArray(S(name), AutomationValueOf(values)));
}

bool TavDBusAutomation::AddBooleanVariable(const QString& name, int size, bool array) {
    return NoteCaller(m_automation.AddBooleanVariable(S(name), size, array));
}

bool TavDBusAutomation::IsUsingGFCServer() {
    NoteCaller();
    return m_automation.IsUsingGFCServer();
}

bool TavDBusAutomation::IsUsingGLSServer() {
    NoteCaller();
    return m_automation.IsUsingGLSServer();
}

bool TavDBusAutomation::UseGFCServer() {
    return NoteCaller(m_automation.UseGFCServer());
}

bool TavDBusAutomation::UseGLSServer() {
    return NoteCaller(m_automation.UseGLSServer());
}

bool TavDBusAutomation::AddSetConstant(const QString& name, const QString& values) {
    return NoteCaller(m_automation.AddSetConstant(S(name), S(values)));
}

bool TavDBusAutomation::AddListConstant(const QString& name, const QString& values) {
    return NoteCaller(m_automation.AddListConstant(S(name), S(values)));
}

bool TavDBusAutomation::AddLongArrayVariable(const QString& name, const QString& domain,
                                             const QString& dimensions) {
    return NoteCaller(m_automation.AddLongArrayVariable(S(name), S(domain), S(dimensions)));
}

bool TavDBusAutomation::SetOptimisation(const QString& target) {
    return NoteCaller(m_automation.SetOptimisation(S(target)));
}

void TavDBusAutomation::StopSearch() {
    // Stopping a search is counted as a change to the document, as a solve is.
    NoteCaller(true);
    m_automation.StopSearch();
}

bool TavDBusAutomation::ServerFinished() {
    NoteCaller();
    return m_automation.ServerFinished();
}

bool TavDBusAutomation::DeleteConstraint(const QString& name) {
    return NoteCaller(m_automation.DeleteConstraint(S(name)));
}

bool TavDBusAutomation::HasGotSolution() {
    NoteCaller();
    return m_automation.HasGotSolution();
}

} // namespace TavWorkbench::App
