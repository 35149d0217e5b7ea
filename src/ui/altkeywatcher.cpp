#include "altkeywatcher.h"

#include <QKeyEvent>

void AltKeyWatcher::setWindow(QWindow* window)
{
    if (window == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
    m_armed = false;
    Q_EMIT windowChanged();
}

bool AltKeyWatcher::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        m_armed = key->key() == Qt::Key_Alt && !key->isAutoRepeat();
        break;
    }
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Alt && m_armed && !key->isAutoRepeat()) {
            m_armed = false;
            Q_EMIT triggered();
        }
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::FocusOut:
        m_armed = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
