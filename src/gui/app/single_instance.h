// One running Quovex per user. The running instance holds a lock file and
// listens on a local socket, both named after "QT42M17C" and the user id in
// the user's runtime folder, which only its user may open; a second start
// finds the lock held, connects to the socket, sends one request and ends:
//   OPEN     show the window (or say that no keyboard is found)
//   KILL     close the program
//   UPDATE   the firmware update command (32780)
// Each request is one line; the running instance answers "OK" once it has
// taken the request and carries it out on its own thread afterwards. The
// socket is a plain Unix stream socket, served from the event loop: the
// program needs no network library to start.
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QSocketNotifier;

namespace quovex::gui {

enum class InstanceRequest { kOpen, kKill, kUpdate };

// "QT42M17C-<user id>" in the user's runtime folder.
QString InstanceServerName();

// The request a line names; none for anything else.
std::optional<InstanceRequest> ParseInstanceRequest(QByteArrayView line);
QByteArray InstanceRequestLine(InstanceRequest request);

// Sends `request` to the running instance and waits for its answer. False when
// no instance listens on `name`; with `wait_for_listener` a start that is
// still on its way to listening is waited for (up to `timeout_ms`). With
// `wait_for_exit` it also waits (up to `timeout_ms` more) until the instance
// has ended.
struct InstanceRequestWait {
    int timeout_ms = 10000;
    bool wait_for_listener = false;
    bool wait_for_exit = false;
};
bool SendInstanceRequest(const QString& name, InstanceRequest request, const InstanceRequestWait& wait);

class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(QString name, QObject* parent = nullptr);
    ~SingleInstance() override;

    enum class ClaimResult {
        kClaimed,            // this process is the running instance now
        kOtherInstanceRuns,  // another live process holds the lock
        kFailed,             // the lock or the socket cannot be made (see `error`)
    };
    // Takes the lock and starts listening. A lock file and a socket file left
    // by an instance that ended without removing them (a crash) are taken over.
    ClaimResult Claim(QString* error);

    // Stops listening, ends the connections of second starts and gives the
    // lock up.
    void Release();

    const QString& Name() const { return name_; }

signals:
    // On the thread that owns this object, once per request.
    void RequestReceived(quovex::gui::InstanceRequest request);

private:
    struct Connection;
    void AcceptConnections();
    void ReadRequest(Connection* connection);
    void Drop(Connection* connection);

    QString name_;
    QLockFile lock_;
    int listen_fd_ = -1;
    QSocketNotifier* accept_notifier_ = nullptr;
    std::vector<std::unique_ptr<Connection>> connections_;
};

}  // namespace quovex::gui
