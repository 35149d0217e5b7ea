#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

// The contrast rule for the views: Theme measures its colours with it and makes coloured labels
// readable on the surfaces they are drawn on.
class Contrast : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // contrastRatio(): `foreground` drawn over the opaque `background`, 1 to 21.
    Q_INVOKABLE double ratio(const QColor& foreground, const QColor& background) const;
    // `top` drawn over `under`.
    Q_INVOKABLE QColor over(const QColor& top, const QColor& under) const;
    // `background` under each background tint at `strength` (where the tint is strongest), and
    // `background` itself first: the surfaces the tinted window can show.
    Q_INVOKABLE QVariantList tinted(const QColor& background, double strength) const;
    // readableColor() over a list of surfaces.
    Q_INVOKABLE QColor readable(const QColor& color, const QVariantList& surfaces,
                                double ratio) const;
};
