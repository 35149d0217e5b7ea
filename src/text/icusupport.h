#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <unicode/umachine.h>

// Internal glue between Qt and ICU for the text services.
namespace Text::Icu {

// The ICU locale identifier for a Qt locale ("fr_FR"); the C locale maps to "en_US_POSIX".
QByteArray localeId(const QLocale& locale);
// The same for collation, where the C locale maps to the root rules: en_US_POSIX collation
// orders by code point and so would make every comparison case-sensitive.
QByteArray collationLocaleId(const QLocale& locale);

// The UTF-16 code units of a QString as ICU sees them, without a copy.
inline const UChar* units(const QString& text)
{
    return reinterpret_cast<const UChar*>(text.constData());
}

// ICU lengths are 32-bit; the texts handled here are far shorter.
inline int32_t length(const QString& text)
{
    return static_cast<int32_t>(text.size());
}

} // namespace Text::Icu
