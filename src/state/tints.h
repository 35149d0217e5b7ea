#pragma once

#include "model/appcategory.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

// One entry of the background tint picker: the stored name, the label shown, the colour.
struct BackgroundTint {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)

public:
    QString name;
    QString label;
    QColor color;
};

// The nine tints in picker order, "none" (transparent) first.
const QList<BackgroundTint>& backgroundTints();

// sRGB (0.35, 0.65, 0.95): the accent whenever no tint is chosen.
QColor defaultAccent();

// The colour of the tint whose name equals the text (case-sensitive); transparent otherwise,
// "none" included.
QColor backgroundTintColor(const QString& tintName);

// The accent: the default one when no window state exists or the tint is "none", else the
// tint's colour (transparent for an unknown name).
QColor accentTint(bool stateExists, const QString& tintName);

// web follows the accent; the other categories have fixed colours.
QColor tintedColor(AppCategory category, const QColor& accent);
