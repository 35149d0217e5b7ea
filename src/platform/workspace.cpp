/*
 * Passes addresses to the platform through two virtual hooks and reports a refusal both as false
 * and as a signal. Only open() filters its address; the mail and folder calls build their own,
 * whose schemes that filter would reject.
 */
#include "workspace.h"

#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>

namespace {

bool hasGuiApplication()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

Workspace::~Workspace() = default;

bool Workspace::isOpenable(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    // The host is required too, so "https:" followed by a bare path is refused.
    return (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

bool Workspace::open(const QUrl& url)
{
    const bool handedOver = isOpenable(url) && openUrl(url);
    if (!handedOver)
        Q_EMIT openFailed(url.toString());
    return handedOver;
}

// A subject of "a&cc=b" is sent as "a%26cc%3Db" and so stays inside the subject.
bool Workspace::composeMail(const QString& subject, const QString& body)
{
    // Everything but the unreserved characters is encoded, so the texts cannot add parameters.
    const bool handedOver =
        openUrl(QUrl::fromEncoded("mailto:?subject=" + QUrl::toPercentEncoding(subject) +
                                      "&body=" + QUrl::toPercentEncoding(body),
                                  QUrl::StrictMode));
    if (!handedOver)
        Q_EMIT mailFailed(body);
    return handedOver;
}

bool Workspace::showFileViewer()
{
    const bool shown = openFolder(QUrl::fromLocalFile(QDir::homePath()));
    if (!shown)
        Q_EMIT fileViewerFailed();
    return shown;
}

bool DesktopWorkspace::openUrl(const QUrl& url)
{
    // Tested first, so QDesktopServices is not reached without a GUI application; the false then
    // becomes openFailed or mailFailed.
    return hasGuiApplication() && QDesktopServices::openUrl(url);
}

bool DesktopWorkspace::openFolder(const QUrl& folder)
{
    return hasGuiApplication() && QDesktopServices::openUrl(folder);
}
