#include "gui/app/single_instance.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace quovex::gui {

namespace {

// Only the Windows program's mutex name and the user make the socket's name.
constexpr char kInstanceMutexName[] = "QT42M17C";
// A request line is a short word; anything longer is not one of ours.
constexpr qsizetype kLongestRequestLine = 16;
constexpr char kAnswer[] = "OK\n";
// How often a second start looks whether a starting instance listens yet.
constexpr int kListenerPollMs = 20;

// A name without a folder lies in the temporary folder.
QString InFolder(const QString& file) {
    return QDir::isAbsolutePath(file) ? file : QDir(QDir::tempPath()).filePath(file);
}

// The lock file beside the socket.
QString LockFilePath(const QString& name) { return InFolder(name + QStringLiteral(".lock")); }

// The socket's address; none when the path is too long for one.
std::optional<sockaddr_un> SocketAddress(const QString& name) {
    const QByteArray path = QFile::encodeName(InFolder(name));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || static_cast<size_t>(path.size()) >= sizeof address.sun_path) return std::nullopt;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    return address;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }
    int Release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// A connected socket to `name`, or -1 when nobody listens there.
int ConnectTo(const QString& name) {
    const std::optional<sockaddr_un> address = SocketAddress(name);
    if (!address) return -1;
    FileDescriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (fd.Get() < 0) return -1;
    int result;
    do {
        result = ::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address);
    } while (result < 0 && errno == EINTR);
    return result == 0 ? fd.Release() : -1;
}

// Waits until `fd` can be read or the deadline passes.
bool WaitReadable(int fd, const QDeadlineTimer& deadline) {
    for (;;) {
        pollfd wanted{fd, POLLIN, 0};
        const qint64 left = deadline.remainingTime();
        const int ready = ::poll(&wanted, 1, static_cast<int>(std::clamp<qint64>(left, 0, 1 << 30)));
        if (ready > 0) return true;
        if (ready == 0 || errno != EINTR) return false;
    }
}

}  // namespace

struct SingleInstance::Connection {
    int fd = -1;
    QSocketNotifier* notifier = nullptr;
    QByteArray pending;
    bool answered = false;
};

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
    int connected = -1;
    for (;;) {
        connected = ConnectTo(name);
        if (connected >= 0) break;
        if (!wait.wait_for_listener || deadline.hasExpired()) return false;
        QThread::msleep(kListenerPollMs);
    }
    const FileDescriptor fd(connected);
    const QByteArray line = InstanceRequestLine(request);
    for (qsizetype sent = 0; sent < line.size();) {
        const ssize_t written =
            ::send(fd.Get(), line.constData() + sent, static_cast<size_t>(line.size() - sent), MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        sent += written;
    }
    // The running instance answers once it has the request; it may be busy
    // starting up, so it gets what is left of the time-out.
    bool open = true;
    for (QByteArray answer; open && !answer.contains('\n') && WaitReadable(fd.Get(), deadline);) {
        char buffer[16];
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) open = false;
        if (got > 0) answer.append(buffer, got);
    }
    if (wait.wait_for_exit && open) {
        // The instance closes the connection as it ends.
        const QDeadlineTimer exit_deadline(wait.timeout_ms);
        for (char buffer[16]; WaitReadable(fd.Get(), exit_deadline);) {
            const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
            if (got == 0 || (got < 0 && errno != EINTR)) break;
        }
    }
    return true;
}

SingleInstance::SingleInstance(QString name, QObject* parent)
    : QObject(parent), name_(std::move(name)), lock_(LockFilePath(name_)) {
    // Only a lock whose process has ended is stale, however old it is.
    lock_.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() { Release(); }

SingleInstance::ClaimResult SingleInstance::Claim(QString* error) {
    // The lock decides: a socket file alone may be what a crashed instance left.
    if (!lock_.tryLock(0)) {
        if (lock_.error() == QLockFile::LockFailedError) return ClaimResult::kOtherInstanceRuns;
        if (error != nullptr) *error = QStringLiteral("cannot create the instance lock %1").arg(lock_.fileName());
        return ClaimResult::kFailed;
    }
    const auto fail = [&](const char* what) {
        if (error != nullptr) {
            *error = QStringLiteral("cannot listen on the instance socket %1: %2 (%3)")
                         .arg(InFolder(name_), QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
        }
        lock_.unlock();
        return ClaimResult::kFailed;
    };
    const std::optional<sockaddr_un> address = SocketAddress(name_);
    if (!address) {
        errno = ENAMETOOLONG;
        return fail("its path is too long");
    }
    ::unlink(address->sun_path);
    FileDescriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (fd.Get() < 0) return fail("socket");
    // Only the user may connect: the socket file is made without rights for
    // anybody else.
    const mode_t old_mask = ::umask(0077);
    const int bound = ::bind(fd.Get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address);
    ::umask(old_mask);
    if (bound < 0) return fail("bind");
    if (::listen(fd.Get(), SOMAXCONN) < 0) {
        ::unlink(address->sun_path);
        return fail("listen");
    }
    listen_fd_ = fd.Release();
    accept_notifier_ = new QSocketNotifier(listen_fd_, QSocketNotifier::Read, this);
    connect(accept_notifier_, &QSocketNotifier::activated, this, &SingleInstance::AcceptConnections);
    return ClaimResult::kClaimed;
}

void SingleInstance::Release() {
    if (listen_fd_ >= 0) {
        delete accept_notifier_;
        accept_notifier_ = nullptr;
        ::close(listen_fd_);
        listen_fd_ = -1;
        if (const std::optional<sockaddr_un> address = SocketAddress(name_)) ::unlink(address->sun_path);
    }
    // A second start that waits for this instance to end learns it now.
    while (!connections_.empty()) Drop(connections_.back().get());
    if (lock_.isLocked()) lock_.unlock();
}

void SingleInstance::AcceptConnections() {
    for (;;) {
        const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;  // none left
        }
        auto connection = std::make_unique<Connection>();
        connection->fd = fd;
        connection->notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        Connection* raw = connection.get();
        connect(raw->notifier, &QSocketNotifier::activated, this, [this, raw] { ReadRequest(raw); });
        connections_.push_back(std::move(connection));
    }
}

void SingleInstance::ReadRequest(Connection* connection) {
    char buffer[64];
    const ssize_t got = ::read(connection->fd, buffer, sizeof buffer);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
    if (got <= 0) {
        Drop(connection);  // the second start went away
        return;
    }
    if (connection->answered) return;  // nothing follows a request
    connection->pending.append(buffer, got);
    const qsizetype end = connection->pending.indexOf('\n');
    if (end < 0 || end >= kLongestRequestLine) {
        if (end >= 0 || connection->pending.size() > kLongestRequestLine) Drop(connection);
        return;
    }
    const std::optional<InstanceRequest> request =
        ParseInstanceRequest(QByteArrayView(connection->pending).first(end + 1));
    if (!request) {
        Drop(connection);
        return;
    }
    connection->answered = true;
    (void)::send(connection->fd, kAnswer, sizeof kAnswer - 1, MSG_NOSIGNAL);
    // Last: the request may end this instance, and with it the connection.
    emit RequestReceived(*request);
}

void SingleInstance::Drop(Connection* connection) {
    connection->notifier->setEnabled(false);
    connection->notifier->deleteLater();
    ::close(connection->fd);
    std::erase_if(connections_, [connection](const std::unique_ptr<Connection>& c) { return c.get() == connection; });
}

}  // namespace quovex::gui
