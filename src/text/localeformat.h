#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// Date and time texts in a locale's conventions (ICU date formats).
namespace Text {

// The time of day of instant, short style, as its own clock shows it ("14:05" for fr_FR).
QString shortTime(const QDateTime& instant, const QLocale& locale = QLocale::system());

// The date of instant, medium style, as its own calendar day ("13 déc. 2025" for fr_FR).
QString mediumDate(const QDateTime& instant, const QLocale& locale = QLocale::system());

} // namespace Text
