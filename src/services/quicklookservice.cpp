/*
 * Feeds the shared preview panel from a stored list of addresses: showing replaces the list,
 * attaches this object as source and delegate, then reloads and raises the panel.
 */
#include "quicklookservice.h"

#include <QCoreApplication>
#include <QPointer>

QuickLookService::QuickLookService(QObject* parent)
    : QObject(parent)
{
}

QuickLookService::~QuickLookService()
{
    // The panel outlives us: it must not call back into a dead object.
    if (PreviewPanel* panel = PreviewPanel::shared()) {
        // Another object may have taken the panel over since, so each role is cleared only while
        // it is still ours.
        if (panel->dataSource() == this)
            panel->setDataSource(nullptr);
        if (panel->delegate() == this)
            panel->setDelegate(nullptr);
    }
}

QuickLookService& QuickLookService::shared()
{
    // The application deletes its child on destruction; QPointer then reads null instead of
    // dangling.
    static QPointer<QuickLookService> instance;
    if (!instance)
        instance = new QuickLookService(QCoreApplication::instance());
    return *instance;
}

void QuickLookService::show(const QList<QUrl>& urls)
{
    m_urls = urls;
    Q_EMIT urlsChanged();
    PreviewPanel* panel = PreviewPanel::shared();
    if (!panel)
        return;
    panel->setDataSource(this);
    panel->setDelegate(this);
    panel->reloadData();
    panel->makeKeyAndOrderFront();
}

int QuickLookService::numberOfPreviewItems(PreviewPanel&) const
{
    return int(m_urls.size());
}

QUrl QuickLookService::previewItemAt(PreviewPanel&, int index) const
{
    return index >= 0 && index < m_urls.size() ? m_urls.at(index) : QUrl();
}

bool QuickLookService::handle(PreviewPanel&, QEvent&)
{
    return false;
}
