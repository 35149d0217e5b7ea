#include "workspace.h"

#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>

namespace {

std::unique_ptr<Workspace>& installed()
{
    static std::unique_ptr<Workspace> workspace;
    return workspace;
}

bool hasGuiApplication()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

Workspace::~Workspace() = default;

Workspace& Workspace::instance()
{
    if (!installed())
        installed() = std::make_unique<DesktopWorkspace>();
    return *installed();
}

void Workspace::setInstance(std::unique_ptr<Workspace> workspace)
{
    installed() = std::move(workspace);
}

bool Workspace::isOpenable(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    return (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

bool Workspace::open(const QUrl& url)
{
    if (!isOpenable(url))
        return false;
    openUrl(url);
    return true;
}

void Workspace::composeMail(const QString& subject, const QString& body)
{
    // Everything but the unreserved characters is encoded, so the texts cannot add parameters.
    openUrl(QUrl::fromEncoded("mailto:?subject=" + QUrl::toPercentEncoding(subject) +
                                  "&body=" + QUrl::toPercentEncoding(body),
                              QUrl::StrictMode));
}

void Workspace::showFileViewer()
{
    openFolder(QUrl::fromLocalFile(QDir::homePath()));
}

void DesktopWorkspace::openUrl(const QUrl& url)
{
    if (hasGuiApplication())
        QDesktopServices::openUrl(url);
}

void DesktopWorkspace::openFolder(const QUrl& folder)
{
    if (hasGuiApplication())
        QDesktopServices::openUrl(folder);
}
