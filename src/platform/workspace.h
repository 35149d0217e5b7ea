#pragma once

#include <QUrl>
#include <memory>

// Where addresses leave the application: the user's default browser, mail program and file
// viewer. open() hands over web addresses (http, https) only, whoever asks: an address read from
// a feed must never open a local file, start a handler of another scheme, or prepare a mail
// (mailto can attach files in some mail programs); mails are composed here, from text only.
class Workspace
{
public:
    virtual ~Workspace();

    // The process-wide workspace: the desktop's until another is installed (tests install a
    // RecordingWorkspace). Installing null restores the desktop's. Main thread only.
    static Workspace& instance();
    static void setInstance(std::unique_ptr<Workspace> workspace);

    static bool isOpenable(const QUrl& url);

    // Hands an openable address to the platform; returns whether it was handed over.
    bool open(const QUrl& url);
    // Opens the mail program on a new message with this subject and body, and no recipient.
    void composeMail(const QString& subject, const QString& body);
    // Brings the file viewer forward, on the user's home folder.
    void showFileViewer();

protected:
    // Called with openable addresses and composed mails only.
    virtual void openUrl(const QUrl& url) = 0;
    virtual void openFolder(const QUrl& folder) = 0;
};

// QDesktopServices; does nothing in a process without a QGuiApplication (headless tools).
class DesktopWorkspace : public Workspace
{
protected:
    void openUrl(const QUrl& url) override;
    void openFolder(const QUrl& folder) override;
};
