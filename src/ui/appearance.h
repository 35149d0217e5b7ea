#pragma once

#include <QObject>
#include <QQmlEngine>

// Light or dark, following the system palette; OLVANE_COLOR_SCHEME=light|dark overrides it (for
// screenshots and tests).
class Appearance : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)

public:
    explicit Appearance(QObject* parent = nullptr);

    bool dark() const { return m_dark; }

Q_SIGNALS:
    void darkChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void update();

    bool m_dark = false;
};

// Whether a window colour reads as dark.
bool isDarkWindowColor(const QColor& color);
