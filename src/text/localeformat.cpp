/*
 * Turns moments into localized date and time strings through ICU, and chooses between "de" and
 * "d'" before a French name. The date functions end in format(), which opens a formatter for one
 * call, writes into a QString buffer and closes it again; dayAndMonth() first asks ICU for the
 * locale's own pattern. An invalid date or an ICU failure comes back as an empty string, so
 * callers have no error code to look at.
 */
#include "text/localeformat.h"

#include "text/icusupport.h"

#include <QCoreApplication>
#include <cstdlib>
#include <unicode/udat.h>
#include <unicode/udatpg.h>

namespace Text {

namespace {

QString format(const QDateTime& instant, const QLocale& locale, UDateFormatStyle timeStyle,
               UDateFormatStyle dateStyle, const QString& pattern = {})
{
    if (!instant.isValid())
        return {};
    // The fixed offset of the instant keeps the wall clock of the QDateTime, whatever its zone.
    const int offset = instant.offsetFromUtc();
    // The sign is set apart so that division and padding work on a positive number: -12600 seconds
    // gives 210 minutes, then "GMT-03:30".
    const int minutes = std::abs(offset) / 60;
    const QString zone = QStringLiteral("GMT%1%2:%3")
                             .arg(offset < 0 ? QStringLiteral("-") : QStringLiteral("+"))
                             .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                             .arg(minutes % 60, 2, 10, QLatin1Char('0'));
    UErrorCode error = U_ZERO_ERROR;
    UDateFormat* formatter =
        udat_open(timeStyle, dateStyle, Icu::localeId(locale).constData(), Icu::units(zone),
                  Icu::length(zone), pattern.isEmpty() ? nullptr : Icu::units(pattern),
                  pattern.isEmpty() ? 0 : Icu::length(pattern), &error);
    if (U_FAILURE(error))
        return {};
    const auto date = static_cast<UDate>(instant.toMSecsSinceEpoch());
    QString text(64, Qt::Uninitialized);
    int32_t length = udat_format(formatter, date, reinterpret_cast<UChar*>(text.data()),
                                 Icu::length(text), nullptr, &error);
    // 64 units is a first guess; on overflow ICU returns the full length needed. The error has to
    // be reset before the second call, since ICU functions do nothing when handed a failure code.
    if (error == U_BUFFER_OVERFLOW_ERROR) {
        error = U_ZERO_ERROR;
        text.resize(length);
        length = udat_format(formatter, date, reinterpret_cast<UChar*>(text.data()),
                             Icu::length(text), nullptr, &error);
    }
    udat_close(formatter);
    // Tested after the close, so that the formatter is released on failure too.
    if (U_FAILURE(error))
        return {};
    text.resize(length);
    return text;
}

// The locale's own pattern for a skeleton ("dMMMM" → "d MMMM" in French, "MMMM d" in English).
QString bestPattern(const QLocale& locale, const QString& skeleton)
{
    UErrorCode error = U_ZERO_ERROR;
    UDateTimePatternGenerator* generator = udatpg_open(Icu::localeId(locale).constData(), &error);
    if (U_FAILURE(error))
        return {};
    QString pattern(64, Qt::Uninitialized);
    const int32_t length = udatpg_getBestPattern(
        generator, Icu::units(skeleton), Icu::length(skeleton),
        reinterpret_cast<UChar*>(pattern.data()), Icu::length(pattern), &error);
    udatpg_close(generator);
    if (U_FAILURE(error))
        return {};
    pattern.resize(length);
    return pattern;
}

} // namespace

QString dayAndMonth(const QDateTime& instant, const QDateTime& now, const QLocale& locale)
{
    const bool sameYear = instant.date().year() == now.date().year();
    const QString pattern = bestPattern(locale, sameYear ? u"dMMMM"_qs : u"dMMMMy"_qs);
    return pattern.isEmpty() ? QString()
                             : format(instant, locale, UDAT_PATTERN, UDAT_PATTERN, pattern);
}

QString dayAndTime(const QDateTime& instant, const QDateTime& now)
{
    // Without this test an invalid moment would give the sentence with both its places empty, not
    // an empty string.
    if (!instant.isValid())
        return {};
    const QLocale french(QLocale::French, QLocale::France);
    //: A moment: its day, then its time of day ("14 décembre à 18:02")
    return QCoreApplication::translate("Text", "%1 à %2")
        .arg(dayAndMonth(instant, now, french), shortTime(instant, french));
}

QString shortTime(const QDateTime& instant, const QLocale& locale)
{
    return format(instant, locale, UDAT_SHORT, UDAT_NONE);
}

QString mediumDate(const QDateTime& instant, const QLocale& locale)
{
    return format(instant, locale, UDAT_NONE, UDAT_MEDIUM);
}

QString deBefore(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return u"de"_qs;
    // The base letter, accents aside: "É" elides as "E" does.
    const QString decomposed = trimmed.left(2).normalized(QString::NormalizationForm_D);
    // The letter at a position, nonspacing marks not counted, in lower case; a null QChar past the
    // end, which vowels does not contain.
    const auto letterAt = [&decomposed](qsizetype at) {
        qsizetype seen = 0;
        for (const QChar c : decomposed) {
            if (c.category() == QChar::Mark_NonSpacing)
                continue;
            if (seen++ == at)
                return c.toLower();
        }
        return QChar();
    };
    // The ligatures are listed because canonical decomposition leaves them whole, unlike accented
    // letters.
    static const QString vowels = u"aeiouœæ"_qs;
    const QChar first = letterAt(0);
    bool elides = vowels.contains(first) || first == u'h';
    // "Yves" has v second and elides, "Yann" has a and does not; a lone "Y" has no second letter
    // and elides.
    if (first == u'y')
        elides = !vowels.contains(letterAt(1));
    return elides ? u"d'"_qs + trimmed : u"de "_qs + trimmed;
}

} // namespace Text
