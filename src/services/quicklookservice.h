#pragma once

#include "platform/previewpanel.h"

#include <QList>
#include <QObject>
#include <QUrl>

// Shows a list of addresses in the application's preview panel, as the panel's data source and
// delegate. Main thread only.
class QuickLookService : public QObject, public PreviewPanelDataSource, public PreviewPanelDelegate
{
    Q_OBJECT
    Q_PROPERTY(QList<QUrl> urls READ urls NOTIFY urlsChanged)

public:
    explicit QuickLookService(QObject* parent = nullptr);
    ~QuickLookService() override;

    // The one instance, created on first use and owned by the application.
    static QuickLookService& shared();

    const QList<QUrl>& urls() const { return m_urls; }

    // Keeps the list, then opens the shared panel on it; does nothing more without a panel.
    Q_INVOKABLE void show(const QList<QUrl>& urls);

    int numberOfPreviewItems(PreviewPanel& panel) const override;
    // An empty address outside the list.
    QUrl previewItemAt(PreviewPanel& panel, int index) const override;
    // Takes no event: the panel handles them all.
    bool handle(PreviewPanel& panel, QEvent& event) override;

Q_SIGNALS:
    void urlsChanged();

private:
    QList<QUrl> m_urls;
};
