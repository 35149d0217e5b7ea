#include "altkeywatcher.h"

#include <QCoreApplication>
#include <QKeyEvent>

void AltKeyWatcher::setWindow(QWindow* window)
{
    if (window == m_window)
        return;
    m_window = window;
    // Application-wide: a key that completes a shortcut (Alt+Left, Ctrl+Alt+S) never reaches the
    // window as a key press; it arrives as a shortcut override at the focused item.
    if (auto* application = QCoreApplication::instance()) {
        application->removeEventFilter(this);
        if (m_window)
            application->installEventFilter(this);
    }
    m_armed = false;
    Q_EMIT windowChanged();
}

bool AltKeyWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window) {
        // Any other key or shortcut, anywhere, disarms.
        if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::Shortcut ||
            (event->type() == QEvent::KeyPress &&
             static_cast<QKeyEvent*>(event)->key() != Qt::Key_Alt))
            m_armed = false;
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Alt alone: with Ctrl or Shift held it is the start of a shortcut, not of the menu.
        const auto* key = static_cast<QKeyEvent*>(event);
        m_armed = key->key() == Qt::Key_Alt && !key->isAutoRepeat() &&
                  !(key->modifiers() & ~(Qt::AltModifier | Qt::KeypadModifier));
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
