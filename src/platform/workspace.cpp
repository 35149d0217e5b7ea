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

std::function<void(const QString&)>& failureListener()
{
    static std::function<void(const QString&)> listener;
    return listener;
}

void reportFailure(const QString& address)
{
    if (failureListener())
        failureListener()(address);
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

void Workspace::setFailureListener(std::function<void(const QString& address)> listener)
{
    failureListener() = std::move(listener);
}

bool Workspace::open(const QUrl& url)
{
    const bool handedOver = isOpenable(url) && openUrl(url);
    if (!handedOver)
        reportFailure(url.toString());
    return handedOver;
}

bool Workspace::composeMail(const QString& subject, const QString& body)
{
    // Everything but the unreserved characters is encoded, so the texts cannot add parameters.
    const bool handedOver =
        openUrl(QUrl::fromEncoded("mailto:?subject=" + QUrl::toPercentEncoding(subject) +
                                      "&body=" + QUrl::toPercentEncoding(body),
                                  QUrl::StrictMode));
    if (!handedOver)
        reportFailure(body);
    return handedOver;
}

void Workspace::showFileViewer()
{
    openFolder(QUrl::fromLocalFile(QDir::homePath()));
}

bool DesktopWorkspace::openUrl(const QUrl& url)
{
    return hasGuiApplication() && QDesktopServices::openUrl(url);
}

void DesktopWorkspace::openFolder(const QUrl& folder)
{
    if (hasGuiApplication())
        QDesktopServices::openUrl(folder);
}
