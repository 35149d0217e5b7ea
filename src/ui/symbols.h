#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>

// The app names its symbols as the original design did ("star.fill"); they are drawn with the
// Material Icons font, whose ligatures turn a Material name into its glyph.
class Symbols : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)

public:
    using QObject::QObject;

    // The Material ligature for a symbol name; "help_outline" for a name we do not know, so a
    // missing mapping shows as a question mark rather than as the raw name.
    static QString materialName(QStringView symbolName);
    // Every symbol name with a mapping.
    static QStringList knownNames();
    static QString fontFamily() { return u"Material Icons"_qs; }

    Q_INVOKABLE QString ligature(const QString& symbolName) const
    {
        return materialName(symbolName);
    }
};
