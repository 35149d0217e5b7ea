#pragma once

#include <QUrl>
#include <memory>

// Where addresses leave the application: the user's default browser or handler, and the file
// viewer. Only web (http, https) and mail (mailto) addresses are handed over, whoever asks: an
// address read from a feed must never open a local file or start a handler of another scheme.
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
    // Brings the file viewer forward, on the user's home folder.
    void showFileViewer();

protected:
    // Called with openable addresses only.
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
