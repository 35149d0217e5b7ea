/*
 * Settles dark or light at construction and again on each application palette change, signalling
 * only when the answer flips.
 */
#include "appearance.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

bool isDarkWindowColor(const QColor& color)
{
    return color.lightnessF() < 0.5f;
}

Appearance::Appearance(QObject* parent)
    : QObject(parent)
{
    if (qApp)
        qApp->installEventFilter(this);
    update();
}

bool Appearance::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
        update();
    return QObject::eventFilter(watched, event);
}

void Appearance::update()
{
    // Read afresh on each update; unset or any value but "dark" and "light" leaves the choice to
    // the palette.
    const QString forced = qEnvironmentVariable("OLVANE_COLOR_SCHEME");
    bool dark = false;
    if (forced == u"dark")
        dark = true;
    else if (forced != u"light")
        dark = isDarkWindowColor(QGuiApplication::palette().color(QPalette::Window));
    if (dark == m_dark)
        return;
    m_dark = dark;
    Q_EMIT darkChanged();
}
