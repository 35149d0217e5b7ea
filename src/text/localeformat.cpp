#include "text/localeformat.h"

#include "text/icusupport.h"

#include <cstdlib>
#include <unicode/udat.h>

namespace Text {

namespace {

QString format(const QDateTime& instant, const QLocale& locale, UDateFormatStyle timeStyle,
               UDateFormatStyle dateStyle)
{
    if (!instant.isValid())
        return {};
    // The fixed offset of the instant keeps the wall clock of the QDateTime, whatever its zone.
    const int offset = instant.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    const QString zone = QStringLiteral("GMT%1%2:%3")
                             .arg(offset < 0 ? QStringLiteral("-") : QStringLiteral("+"))
                             .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                             .arg(minutes % 60, 2, 10, QLatin1Char('0'));
    UErrorCode error = U_ZERO_ERROR;
    UDateFormat* formatter = udat_open(timeStyle, dateStyle, Icu::localeId(locale).constData(),
                                       Icu::units(zone), Icu::length(zone), nullptr, 0, &error);
    if (U_FAILURE(error))
        return {};
    const auto date = static_cast<UDate>(instant.toMSecsSinceEpoch());
    QString text(64, Qt::Uninitialized);
    int32_t length = udat_format(formatter, date, reinterpret_cast<UChar*>(text.data()),
                                 Icu::length(text), nullptr, &error);
    if (error == U_BUFFER_OVERFLOW_ERROR) {
        error = U_ZERO_ERROR;
        text.resize(length);
        length = udat_format(formatter, date, reinterpret_cast<UChar*>(text.data()),
                             Icu::length(text), nullptr, &error);
    }
    udat_close(formatter);
    if (U_FAILURE(error))
        return {};
    text.resize(length);
    return text;
}

} // namespace

QString shortTime(const QDateTime& instant, const QLocale& locale)
{
    return format(instant, locale, UDAT_SHORT, UDAT_NONE);
}

QString mediumDate(const QDateTime& instant, const QLocale& locale)
{
    return format(instant, locale, UDAT_NONE, UDAT_MEDIUM);
}

} // namespace Text
