#pragma once

#include <QLockFile>
#include <QObject>
#include <QStringList>
#include <chrono>

class QLocalServer;
class QLocalSocket;

// One running instance per user: a later process hands its requests ("olvaneapps://new") to the
// running one over a local socket private to the user, and the running one announces them. The
// running instance holds a lock beside the socket from before it listens until it stops, so two
// processes never listen at once: neither a second launch nor one started at the same moment
// takes the socket of a live instance; a dead one's lock and socket are taken over.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // The socket lives in the user's private runtime folder.
    explicit SingleInstance(QString serverName = defaultServerName(), QObject* parent = nullptr);
    // Stops answering.
    ~SingleInstance() override;

    static QString defaultServerName();

    enum class Start {
        listening,  // this process is the running instance now
        handedOver, // the running instance confirmed the requests
        unanswered, // an instance runs but did not answer in time
        failed,     // no lock or socket can be made here: this process runs alone
    };
    // Becomes the running instance, or hands the requests to the one that runs; no request asks
    // it to bring itself forward. Waits a few seconds at most, for an instance that is starting,
    // stopping or busy.
    Start start(const QStringList& requests);
    // Hands the requests to a running instance; true once it confirmed them.
    bool sendToRunning(const QStringList& requests,
                       std::chrono::milliseconds timeout = answerTimeout);
    // Stops answering and lets another process become the running instance. The socket file
    // goes with the server, while the lock still keeps others from listening.
    void stop();
    QString serverName() const { return m_serverName; }

    static constexpr qsizetype maxMessageBytes = 16 * 1024;
    static constexpr qsizetype maxRequests = 16;
    // How long a running instance may take to confirm (its main thread may be busy a moment),
    // and how long start() tries in all.
    static constexpr std::chrono::milliseconds answerTimeout{5000};

Q_SIGNALS:
    void requestReceived(const QString& request);
    // Another plain launch: the user wants the application in front.
    void activationRequested();

private:
    enum class Delivery { confirmed, nobodyListening, unanswered };
    Delivery deliver(const QStringList& requests, std::chrono::milliseconds timeout);
    bool listen();
    void accept();

    QString m_serverName;
    QLockFile m_lock;
    QLocalServer* m_server = nullptr;
};
