/*
 * Connects the process-wide preview panel to the window manager, and turns address texts from QML
 * into the URLs handed to the quick look service.
 */
#include "previewwindowpanel.h"

#include "services/quicklookservice.h"
#include "ui/windowmanager.h"

#include <QCoreApplication>

PreviewPanel* PreviewWindowPanel::ensureInstalled()
{
    if (!PreviewPanel::shared())
        PreviewPanel::setShared(new PreviewWindowPanel(QCoreApplication::instance()));
    return PreviewPanel::shared();
}

void PreviewWindowPanel::makeKeyAndOrderFront()
{
    PreviewPanel::makeKeyAndOrderFront();
    if (WindowManager* windows = WindowManager::instance())
        windows->showPreview();
}

void QuickLookSupport::show(const QStringList& addresses) const
{
    QList<QUrl> urls;
    for (const QString& address : addresses) {
        const QUrl url(address, QUrl::StrictMode);
        if (url.isValid() && !url.isEmpty())
            urls.append(url);
    }
    // Comes before the service call so that a shared panel exists by then; one installed earlier
    // is kept.
    PreviewWindowPanel::ensureInstalled();
    QuickLookService::shared().show(urls);
}
