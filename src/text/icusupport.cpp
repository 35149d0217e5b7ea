/*
 * Turns a Qt locale into ICU identifiers, treating the C locale apart because QLocale names it
 * "C", not language_territory.
 */
#include "text/icusupport.h"

namespace Text::Icu {

QByteArray localeId(const QLocale& locale)
{
    if (locale.language() == QLocale::C)
        return QByteArrayLiteral("en_US_POSIX");
    return locale.name().toLatin1();
}

QByteArray collationLocaleId(const QLocale& locale)
{
    if (locale.language() == QLocale::C)
        return QByteArrayLiteral("root");
    return locale.name().toLatin1();
}

} // namespace Text::Icu
