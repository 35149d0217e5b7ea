#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// Date and time texts in a locale's conventions (ICU date formats), and the small rules of the
// interface's French.
namespace Text {

// The time of day of instant, short style, as its own clock shows it ("14:05" for fr_FR).
QString shortTime(const QDateTime& instant, const QLocale& locale = QLocale::system());

// The date of instant, medium style, as its own calendar day ("13 déc. 2025" for fr_FR).
QString mediumDate(const QDateTime& instant, const QLocale& locale = QLocale::system());

// The day of instant with its month in full, and the year when it is not that of now
// ("14 décembre", "14 décembre 2025" for fr_FR).
QString dayAndMonth(const QDateTime& instant, const QDateTime& now,
                    const QLocale& locale = QLocale::system());

// When something happened, in the words of the interface, which is French whatever the system's
// language: "14 décembre à 18:02".
QString dayAndTime(const QDateTime& instant, const QDateTime& now);

// "de" before a name, elided before a vowel or a mute h as French writes it: "d'Olvané",
// "d'Hugo", "d'Yves", but "de Marc", "de Yann" (a y before a vowel is a consonant).
QString deBefore(const QString& name);

} // namespace Text
