#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// One running instance per user: a later process hands its requests ("olvaneapps://new") to the
// running one over a local socket private to the user, and the running one announces them.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // The socket lives in the user's private runtime folder.
    explicit SingleInstance(QString serverName = defaultServerName(), QObject* parent = nullptr);
    ~SingleInstance() override;

    static QString defaultServerName();

    // Hands the requests to a running instance; false when none answers.
    bool sendToRunning(const QStringList& requests, int timeoutMs = 2000);
    // Starts answering later processes; replaces a socket left behind by a crashed instance.
    bool listen();
    QString serverName() const { return m_serverName; }

    static constexpr qsizetype maxMessageBytes = 16 * 1024;
    static constexpr qsizetype maxRequests = 16;

Q_SIGNALS:
    void requestReceived(const QString& request);

private:
    void accept();

    QString m_serverName;
    QLocalServer* m_server = nullptr;
};
