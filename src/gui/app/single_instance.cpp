#include "app/single_instance.h"

#include <unistd.h>

#include <QDeadlineTimer>
#include <QLocalSocket>

namespace quovex::gui {

namespace {

// Only the Windows program's mutex name and the user make the socket's name.
constexpr char kInstanceMutexName[] = "QT42M17C";
// A request line is a short word; anything longer is not one of ours.
constexpr qsizetype kLongestRequestLine = 16;
constexpr char kAnswer[] = "OK\n";
// How long the running instance may take to answer a connection of a second
// start before it counts as gone.
constexpr int kProbeTimeoutMs = 2000;

}  // namespace

QString InstanceServerName() {
    return QStringLiteral("%1-%2").arg(QLatin1String(kInstanceMutexName)).arg(::getuid());
}

std::optional<InstanceRequest> ParseInstanceRequest(QByteArrayView line) {
    const QByteArrayView word = line.trimmed();
    if (word == "OPEN") return InstanceRequest::kOpen;
    if (word == "KILL") return InstanceRequest::kKill;
    if (word == "UPDATE") return InstanceRequest::kUpdate;
    return std::nullopt;
}

QByteArray InstanceRequestLine(InstanceRequest request) {
    switch (request) {
        case InstanceRequest::kOpen: return QByteArrayLiteral("OPEN\n");
        case InstanceRequest::kKill: return QByteArrayLiteral("KILL\n");
        case InstanceRequest::kUpdate: return QByteArrayLiteral("UPDATE\n");
    }
    return {};
}

bool SendInstanceRequest(const QString& name, InstanceRequest request, int timeout_ms, bool wait_for_exit) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeout_ms)) return false;
    socket.write(InstanceRequestLine(request));
    if (!socket.waitForBytesWritten(timeout_ms)) return false;
    // The running instance answers once it has the request; it may be busy
    // starting up, so it gets the whole time-out.
    const QDeadlineTimer deadline(timeout_ms);
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) break;
    }
    if (wait_for_exit && socket.state() == QLocalSocket::ConnectedState) socket.waitForDisconnected(timeout_ms);
    return true;
}

SingleInstance::SingleInstance(QString name, QObject* parent) : QObject(parent), name_(std::move(name)) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::AcceptConnections);
}

SingleInstance::~SingleInstance() { Release(); }

SingleInstance::ClaimResult SingleInstance::Claim(QString* error) {
    if (server_.listen(name_)) return ClaimResult::kClaimed;
    if (server_.serverError() == QAbstractSocket::AddressInUseError) {
        QLocalSocket probe;
        probe.connectToServer(name_);
        if (probe.waitForConnected(kProbeTimeoutMs)) return ClaimResult::kOtherInstanceRuns;
        // Nobody answers: the socket file is what a crashed instance left.
        QLocalServer::removeServer(name_);
        if (server_.listen(name_)) return ClaimResult::kClaimed;
    }
    if (error != nullptr) {
        *error = QStringLiteral("cannot listen on the instance socket %1: %2").arg(name_, server_.errorString());
    }
    return ClaimResult::kFailed;
}

void SingleInstance::Release() {
    if (server_.isListening()) server_.close();
}

void SingleInstance::AcceptConnections() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kLongestRequestLine) socket->abort();
                return;
            }
            const QByteArray line = socket->readLine(kLongestRequestLine + 1);
            const std::optional<InstanceRequest> request = ParseInstanceRequest(line);
            if (!request) {
                socket->abort();
                return;
            }
            socket->write(kAnswer);
            socket->flush();
            emit RequestReceived(*request);
        });
    }
}

}  // namespace quovex::gui
