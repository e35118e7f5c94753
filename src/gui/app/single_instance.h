// One running Quovex per user. The running instance listens on a local socket
// named after "QT42M17C" and the user id, which only its user may open; a
// second start connects to it, sends one request and ends:
//   OPEN     show the window (or say that no keyboard is found)
//   KILL     close the program
//   UPDATE   the firmware update command (32780)
// Each request is one line; the running instance answers "OK" once it has
// taken the request and carries it out on its own thread afterwards.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <optional>

namespace quovex::gui {

enum class InstanceRequest { kOpen, kKill, kUpdate };

// "QT42M17C-<user id>".
QString InstanceServerName();

// The request a line names; none for anything else.
std::optional<InstanceRequest> ParseInstanceRequest(QByteArrayView line);
QByteArray InstanceRequestLine(InstanceRequest request);

// Sends `request` to the running instance and waits for its answer. False when
// no instance listens on `name`. With `wait_for_exit` it also waits (up to
// `timeout_ms` more) until the instance has ended.
bool SendInstanceRequest(const QString& name, InstanceRequest request, int timeout_ms, bool wait_for_exit);

class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(QString name, QObject* parent = nullptr);
    ~SingleInstance() override;

    enum class ClaimResult {
        kClaimed,           // this process is the running instance now
        kOtherInstanceRuns, // an instance answers on the name
        kFailed,            // the socket cannot be made (see `error`)
    };
    // Starts listening. A socket file left by an instance that ended without
    // removing it (a crash) is taken over.
    ClaimResult Claim(QString* error);

    // Stops listening and removes the socket.
    void Release();

    const QString& Name() const { return name_; }

signals:
    // On the thread that owns this object, once per request.
    void RequestReceived(quovex::gui::InstanceRequest request);

private:
    void AcceptConnections();

    QString name_;
    QLocalServer server_;
};

}  // namespace quovex::gui
