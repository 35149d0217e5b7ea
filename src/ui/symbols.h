#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>

// The app names its symbols as the original design did ("star.fill"); they are drawn with the
// Material Icons font, whose ligatures turn a Material name into its glyph.
namespace Symbols {

// The Material ligature for a symbol name; "help_outline" for a name we do not know, so a
// missing mapping shows as a question mark rather than as the raw name.
QString materialName(QStringView symbolName);

// Every symbol name with a mapping.
QStringList knownNames();

inline const QString fontFamily = u"Material Icons"_qs;

} // namespace Symbols

class SymbolTable : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Symbols)
    QML_SINGLETON
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)

public:
    using QObject::QObject;

    QString fontFamily() const { return Symbols::fontFamily; }
    Q_INVOKABLE QString ligature(const QString& symbolName) const
    {
        return Symbols::materialName(symbolName);
    }
};
