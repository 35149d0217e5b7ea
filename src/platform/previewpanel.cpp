/*
 * Holds the preview's state and announces each change by signal. Reloading pulls the addresses
 * from the data source and selects the first one, while key presses that the delegate leaves alone
 * move the index or close the panel. Setters stay silent when nothing changes.
 */
#include "previewpanel.h"

#include <QKeyEvent>
#include <QPointer>

namespace {

// A QPointer clears itself when the panel is destroyed, so shared() then gives null instead of a
// dangling pointer.
QPointer<PreviewPanel>& installed()
{
    static QPointer<PreviewPanel> panel;
    return panel;
}

} // namespace

PreviewPanel::PreviewPanel(QObject* parent)
    : QObject(parent)
{
}

PreviewPanel::~PreviewPanel() = default;

PreviewPanel* PreviewPanel::shared()
{
    return installed().data();
}

void PreviewPanel::setShared(PreviewPanel* panel)
{
    installed() = panel;
}

void PreviewPanel::setCurrentIndex(int index)
{
    if (index < -1 || index >= m_items.size())
        return;
    if (index == m_currentIndex)
        return;
    m_currentIndex = index;
    Q_EMIT currentIndexChanged();
}

void PreviewPanel::reloadData()
{
    QList<QUrl> items;
    if (m_dataSource) {
        const int count = m_dataSource->numberOfPreviewItems(*this);
        for (int i = 0; i < count; ++i) {
            const QUrl item = m_dataSource->previewItemAt(*this, i);
            // Skipping shifts later positions: if the source's item 1 of 0 to 2 is empty, its item
            // 2 lands at index 1 here.
            if (!item.isEmpty())
                items.append(item);
        }
    }
    m_items = items;
    Q_EMIT itemsChanged();
    const int current = m_items.isEmpty() ? -1 : 0;
    if (current != m_currentIndex) {
        m_currentIndex = current;
        Q_EMIT currentIndexChanged();
    }
}

void PreviewPanel::makeKeyAndOrderFront()
{
    setVisible(true);
    // Emitted even when the panel was already visible, so a repeated call still raises it.
    Q_EMIT raiseRequested();
}

void PreviewPanel::close()
{
    setVisible(false);
}

bool PreviewPanel::handleEvent(QEvent& event)
{
    if (m_delegate && m_delegate->handle(*this, event))
        return true;
    if (event.type() != QEvent::KeyPress)
        return false;
    switch (static_cast<QKeyEvent&>(event).key()) {
    case Qt::Key_Space:
    case Qt::Key_Escape:
        close();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
        // With no items this asks for 0, which setCurrentIndex() rejects, so the index stays -1.
        setCurrentIndex(std::max(0, m_currentIndex - 1));
        return true;
    case Qt::Key_Right:
    case Qt::Key_Down:
        // Stops at the end: with three items and index 2, min(2, 3) is 2 and no signal follows.
        setCurrentIndex(std::min(int(m_items.size()) - 1, m_currentIndex + 1));
        return true;
    default:
        return false;
    }
}

bool PreviewPanel::handleKey(int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    return handleEvent(press);
}

void PreviewPanel::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    Q_EMIT visibleChanged();
}
