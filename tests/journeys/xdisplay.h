#pragma once

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

// A private X server (Xvfb) for the journeys, with synthetic input through xdotool and frames
// grabbed from the server itself: what a person in front of that screen would see.
class XDisplay
{
public:
    XDisplay() = default;
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // Starts the server on the first free display number; false with `error` set when it cannot.
    bool start(QSize size, QString* error);
    QString name() const { return m_name; }

    // The geometry of the top-level window titled `title`, once it is mapped (within `timeoutMs`).
    QRect windowGeometry(const QString& title, int timeoutMs = 10000) const;
    // The screen's pixels in `area` (screen coordinates).
    QImage grab(const QRect& area) const;

    // xdotool, run to its end: "key ctrl+4", "type lyon", "mousemove 10 20 click 1"...
    bool xdotool(const QStringList& arguments) const;
    void key(const QString& keys) const { xdotool({u"key"_qs, u"--delay"_qs, u"40"_qs, keys}); }
    void type(const QString& text) const;
    void click(QPoint at, int button = 1) const;
    void drag(QPoint from, QPoint to) const;

private:
    QProcess m_server;
    QString m_name;
};
