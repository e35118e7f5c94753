#include "gui/app/single_instance.h"

#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace quovex::gui {

namespace {

// Only the Windows program's mutex name and the user make the socket's name.
constexpr char kInstanceMutexName[] = "QT42M17C";
// A request line is a short word; anything longer is not one of ours.
constexpr qsizetype kLongestRequestLine = 16;
constexpr char kAnswer[] = "OK\n";
// How often a second start looks whether a starting instance listens yet.
constexpr int kListenerPollMs = 20;

// The lock file beside the socket; a name without a folder lies in the
// temporary folder, as the socket does.
QString LockFilePath(const QString& name) {
    const QString file = name + QStringLiteral(".lock");
    return QDir::isAbsolutePath(file) ? file : QDir(QDir::tempPath()).filePath(file);
}

}  // namespace

QString InstanceServerName() {
    const QString name = QStringLiteral("%1-%2").arg(QLatin1String(kInstanceMutexName)).arg(::getuid());
    // The runtime folder belongs to the user alone; without one the socket
    // goes to the temporary folder, its name still the user's.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? name : QDir(folder).filePath(name);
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

bool SendInstanceRequest(const QString& name, InstanceRequest request, const InstanceRequestWait& wait) {
    const QDeadlineTimer deadline(wait.timeout_ms);
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(name);
        if (socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) break;
        if (!wait.wait_for_listener || deadline.hasExpired()) return false;
        QThread::msleep(kListenerPollMs);
    }
    socket.write(InstanceRequestLine(request));
    if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) return false;
    // The running instance answers once it has the request; it may be busy
    // starting up, so it gets what is left of the time-out.
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) break;
    }
    if (wait.wait_for_exit && socket.state() == QLocalSocket::ConnectedState) {
        socket.waitForDisconnected(wait.timeout_ms);
    }
    return true;
}

SingleInstance::SingleInstance(QString name, QObject* parent)
    : QObject(parent), name_(std::move(name)), lock_(LockFilePath(name_)) {
    // Only a lock whose process has ended is stale, however old it is.
    lock_.setStaleLockTime(0);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::AcceptConnections);
}

SingleInstance::~SingleInstance() { Release(); }

SingleInstance::ClaimResult SingleInstance::Claim(QString* error) {
    // The lock decides: a socket file alone may be what a crashed instance left.
    if (!lock_.tryLock(0)) {
        if (lock_.error() == QLockFile::LockFailedError) return ClaimResult::kOtherInstanceRuns;
        if (error != nullptr) *error = QStringLiteral("cannot create the instance lock %1").arg(lock_.fileName());
        return ClaimResult::kFailed;
    }
    QLocalServer::removeServer(name_);
    if (server_.listen(name_)) return ClaimResult::kClaimed;
    if (error != nullptr) {
        *error = QStringLiteral("cannot listen on the instance socket %1: %2").arg(name_, server_.errorString());
    }
    lock_.unlock();
    return ClaimResult::kFailed;
}

void SingleInstance::Release() {
    if (server_.isListening()) server_.close();
    // A second start that waits for this instance to end learns it now.
    for (QLocalSocket* socket : server_.findChildren<QLocalSocket*>()) socket->abort();
    if (lock_.isLocked()) lock_.unlock();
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
