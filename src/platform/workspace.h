#pragma once

#include <QObject>
#include <QUrl>

// Where addresses leave the application: the user's default browser, mail program and file
// viewer. open() hands over web addresses (http, https) only, whoever asks: an address read from
// a feed must never open a local file, start a handler of another scheme, or prepare a mail
// (mailto can attach files in some mail programs); mails are composed here, from text only.
// Main thread only.
class Workspace : public QObject
{
    Q_OBJECT

public:
    ~Workspace() override;

    static bool isOpenable(const QUrl& url);

    // Hands an openable address to the platform; returns whether it was handed over.
    bool open(const QUrl& url);
    // Opens the mail program on a new message with this subject and body, and no recipient;
    // returns whether a mail program took it (mailFailed tells a failure, with the body).
    bool composeMail(const QString& subject, const QString& body);
    // Brings the file viewer forward, on the user's home folder; returns whether one took it
    // (fileViewerFailed tells a failure).
    bool showFileViewer();

Q_SIGNALS:
    // An address that could not be handed over (not a web address, or nothing on the platform
    // took it), so the window can say so.
    void openFailed(const QString& address);
    // No mail program took the message: its body, for the window to offer it otherwise.
    void mailFailed(const QString& body);
    // Nothing on the platform showed the folder.
    void fileViewerFailed();

protected:
    // Called with openable addresses and composed mails only; whether the platform took it.
    virtual bool openUrl(const QUrl& url) = 0;
    virtual bool openFolder(const QUrl& folder) = 0;
};

// QDesktopServices; does nothing in a process without a QGuiApplication (headless tools).
class DesktopWorkspace : public Workspace
{
protected:
    bool openUrl(const QUrl& url) override;
    bool openFolder(const QUrl& folder) override;
};
