#include "workbench/net/QtResultServer.hpp"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <linux/sockios.h>
#include <memory>
#include <sys/ioctl.h>
#include <sys/socket.h>

namespace TavNet {

namespace {

// Whether a connection's bytes are taken now, and how they are taken (set once the core has
// numbered the connection).
struct ReadGate {
    bool held = false;
    std::function<void()> read;
};

// One accepted socket. Close and Abort stop every notification at once and let the socket go
// later, so a handler that removes its own user never deletes the socket under its own feet.
class QtServerConnection : public ServerConnection {
public:
    QtServerConnection(QTcpSocket* socket, std::shared_ptr<ReadGate> gate)
        : m_socket(socket), m_gate(std::move(gate)) {}
    ~QtServerConnection() override { Close(); }

    // Hands the bytes to the system at once, as far as it takes them. What the socket reports
    // meanwhile (bytes written, an error, the end) reaches the core later, from the event loop
    // (queued), so nothing here calls back into it.
    bool Write(const std::uint8_t* data, std::size_t size) override {
        if (m_socket == nullptr || m_socket->state() != QAbstractSocket::ConnectedState) return false;
        // With nothing queued in the socket, the system takes what it can at once: the
        // socket's own write would switch its write notification on and off for each write,
        // which the event loop pays for with a search through every socket it watches.
        if (m_socket->bytesToWrite() == 0) {
            const ssize_t sent = ::send(static_cast<int>(m_socket->socketDescriptor()), data, size,
                                        MSG_DONTWAIT | MSG_NOSIGNAL);
            if (sent > 0) {
                data += sent;
                size -= static_cast<std::size_t>(sent);
            }
            if (size == 0) return true;
        }
        const qint64 written =
            m_socket->write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
        if (written != static_cast<qint64>(size)) return false;
        m_socket->flush();
        return true;
    }

    std::uint64_t QueuedBytes() const override {
        if (m_socket == nullptr) return 0;
        return static_cast<std::uint64_t>(std::max<qint64>(m_socket->bytesToWrite(), 0));
    }

    std::uint64_t UnreadBytes() const override {
        if (m_socket == nullptr) return 0;
        int unsent = 0;
        if (::ioctl(static_cast<int>(m_socket->socketDescriptor()), SIOCOUTQ, &unsent) != 0) unsent = 0;
        return QueuedBytes() + static_cast<std::uint64_t>(std::max(unsent, 0));
    }

    // While held, what arrives stays in the socket's read-ahead and then in the system's
    // buffers. Resuming reads what waits from the event loop: no notification comes for bytes
    // that are already there.
    void SetReading(bool reading) override {
        m_gate->held = !reading;
        if (!reading || m_socket == nullptr) return;
        QMetaObject::invokeMethod(
            m_socket,
            [gate = m_gate] {
                if (!gate->held && gate->read) gate->read();
            },
            Qt::QueuedConnection);
    }

    void Abort() override {
        if (m_socket == nullptr) return;
        QTcpSocket* socket = m_socket;
        m_socket = nullptr;
        QObject::disconnect(socket, nullptr, nullptr, nullptr);
        socket->abort();
        socket->deleteLater();
    }

    void Close() override {
        if (m_socket == nullptr) return;
        QTcpSocket* socket = m_socket;
        m_socket = nullptr;
        QObject::disconnect(socket, nullptr, nullptr, nullptr);
        if (socket->state() == QAbstractSocket::ConnectedState) {
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            socket->disconnectFromHost();
            // What is left leaves while the peer reads; a peer that does not read loses it, so
            // that no closed socket holds memory for long.
            if (socket->state() != QAbstractSocket::UnconnectedState)
                QTimer::singleShot(QtResultServer::kLingerMs, socket, [socket] { socket->abort(); });
        }
        if (socket->state() == QAbstractSocket::UnconnectedState) socket->deleteLater();
    }

private:
    QPointer<QTcpSocket> m_socket;
    std::shared_ptr<ReadGate> m_gate;
};

} // namespace

QtResultServer::QtResultServer(CServerObj& core, QObject* parent) : QObject(parent), m_core(core) {
    connect(&m_server, &QTcpServer::newConnection, this, &QtResultServer::AcceptConnections);
    m_ticks.setInterval(static_cast<int>(CServerObj::kTick.count()));
    connect(&m_ticks, &QTimer::timeout, this, [this] { m_core.OnTick(); });
}

QtResultServer::~QtResultServer() {
    m_server.close();
}

bool QtResultServer::Start(int port, std::string& error) {
    if (port < 0 || port > 65535) {
        error = "port " + std::to_string(port) + " is out of range";
        return false;
    }
    // Programs that connect in a burst wait in the system's queue while the event loop takes
    // them: a short queue refuses the rest, and each refused program tries again a second or
    // more later.
    m_server.setListenBacklogSize(kListenBacklog);
    if (!m_server.listen(QHostAddress::Any, static_cast<quint16>(port))) {
        error = m_server.errorString().toStdString();
        return false;
    }
    return true;
}

void QtResultServer::Stop() {
    m_ticks.stop();
    m_server.close();
}

bool QtResultServer::ScheduleFlush() {
    // Posted: it runs once the notifications that this turn of the event loop delivers are
    // handled.
    QMetaObject::invokeMethod(
        this, [this] { m_core.Flush(); }, Qt::QueuedConnection);
    return true;
}

void QtResultServer::SetTicking(bool on) {
    if (!on)
        m_ticks.stop();
    else if (!m_ticks.isActive())
        m_ticks.start();
}

void QtResultServer::AcceptConnections() {
    while (m_server.hasPendingConnections()) {
        QTcpSocket* socket = m_server.nextPendingConnection();
        if (socket == nullptr) return;
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        socket->setReadBufferSize(kReadAheadBytes);
        auto gate = std::make_shared<ReadGate>();
        const int number = m_core.AddUser(std::make_unique<QtServerConnection>(socket, gate));
        if (number == 0) continue;
        QPointer<QTcpSocket> guard(socket);
        gate->read = [this, guard, number] {
            if (guard == nullptr || guard->bytesAvailable() == 0) return;
            const QByteArray bytes = guard->readAll();
            m_core.OnBytes(number, reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                           static_cast<std::size_t>(bytes.size()));
        };
        connect(socket, &QTcpSocket::readyRead, this, [gate] {
            if (!gate->held) gate->read();
        });
        // Queued: a write (Write's flush) may report at once, inside the core's own calls.
        connect(
            socket, &QTcpSocket::bytesWritten, this, [this, number] { m_core.OnBytesSent(number); },
            Qt::QueuedConnection);
        connect(
            socket, &QTcpSocket::disconnected, this,
            [this, guard, number] {
                // What arrived before the end still counts.
                if (guard != nullptr && guard->bytesAvailable() > 0) {
                    const QByteArray bytes = guard->readAll();
                    m_core.OnBytes(number, reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                   static_cast<std::size_t>(bytes.size()));
                }
                m_core.OnConnectionLost(number);
            },
            Qt::QueuedConnection);
        connect(
            socket, &QTcpSocket::errorOccurred, this,
            [this, number](QAbstractSocket::SocketError error) {
                if (error == QAbstractSocket::RemoteHostClosedError) return;
                m_core.OnConnectionLost(number);
            },
            Qt::QueuedConnection);
    }
}

} // namespace TavNet
