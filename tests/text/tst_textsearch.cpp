/*
 * Checks locale-aware substring search, the prepared texts that answer the same question, and the
 * folding of diacritics. One table of rows feeds both the direct search and PreparedText, and a
 * random test then holds the prepared answers against the direct ones. Folding is treated
 * likewise: rows written by hand, then a comparison with a plain reference built on Qt's
 * normalisation. The random tests use fixed seeds, so a failure comes back on the next run, and
 * their messages give the text in hexadecimal because many of the characters are invisible or look
 * alike.
 */
#include "text/textsearch.h"

#include <QRandomGenerator>
#include <QTest>
#include <QtConcurrent>

using Text::Comparison;
using Text::PreparedText;

namespace {

// Passed explicitly to each search that uses it, so that the system's locale has no part in the
// answers.
const QLocale french(QLocale::French, QLocale::France);

// Haystack, needle, then the answers of the case-insensitive and of the standard comparison.
void addContainsRows()
{
    QTest::addColumn<QString>("haystack");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<bool>("caseInsensitive");
    QTest::addColumn<bool>("standard");

    QTest::newRow("capital needle") << u"Introduction"_qs << u"INTRO"_qs << true << true;
    // The two comparisons part here: both ignore case, but only the standard one ignores accents.
    QTest::newRow("accent missing in needle") << u"École"_qs << u"ecole"_qs << false << true;
    QTest::newRow("accented needle, capital text") << u"ÉCOLE"_qs << u"école"_qs << true << true;
    QTest::newRow("capital needle without accent") << u"école"_qs << u"ECOLE"_qs << false << true;
    QTest::newRow("accent extra in needle") << u"ecole"_qs << u"école"_qs << false << true;
    QTest::newRow("other accent") << u"pêche"_qs << u"péche"_qs << false << true;
    QTest::newRow("inside a word") << u"Mon Éditeur de notes"_qs << u"DITEUR"_qs << true << true;
    QTest::newRow("absent") << u"Photo Studio"_qs << u"musique"_qs << false << false;
    // An empty needle is found nowhere, contrary to QString::contains(), which finds it in any
    // string.
    QTest::newRow("empty needle") << u"Photo"_qs << QString() << false << false;
    QTest::newRow("empty haystack") << QString() << u"a"_qs << false << false;
    QTest::newRow("space needle") << u"carte musique"_qs << u" "_qs << true << true;
    QTest::newRow("space needle, no space") << u"carte"_qs << u" "_qs << false << false;
    QTest::newRow("tab is not a space") << u"a\tb"_qs << u"a b"_qs << false << false;
    QTest::newRow("no-break space is a space")
        << u"prix\u00A0: 5 €"_qs << u"prix :"_qs << true << true;
    QTest::newRow("narrow no-break space") << u"Quoi\u202F?"_qs << u"quoi ?"_qs << true << true;
    // The standard comparison is not loose about everything: the two apostrophes stay different
    // characters.
    QTest::newRow("typographic apostrophe") << u"l’app"_qs << u"l'app"_qs << false << false;
    QTest::newRow("oe ligature, both") << u"cœur"_qs << u"CŒUR"_qs << true << true;
    QTest::newRow("oe ligature spelt out") << u"cœur"_qs << u"coeur"_qs << false << true;
    // A match must cover whole characters. The ligature counts as "oe" in the row above, but a
    // needle that ends in the middle of it finds nothing.
    QTest::newRow("half of a ligature") << u"cœur"_qs << u"o"_qs << false << false;
    QTest::newRow("ae ligature spelt out") << u"Ægis"_qs << u"aegis"_qs << false << true;
    QTest::newRow("sharp s spelt out") << u"Straße"_qs << u"STRASSE"_qs << false << true;
    QTest::newRow("sharp s, capital") << u"STRAẞE"_qs << u"straße"_qs << true << true;
    // Dotless i is a letter of its own in both comparisons, whereas the dot of the capital in the
    // next row counts as an accent.
    QTest::newRow("dotless i") << u"ılık"_qs << u"ilik"_qs << false << false;
    QTest::newRow("dotted capital I") << u"İzmir"_qs << u"izmir"_qs << false << true;
    // Unlike œ, this ligature equals its spelt-out letters even in the case-insensitive
    // comparison; half of it is still no match.
    QTest::newRow("fi ligature") << u"ﬁnal"_qs << u"FIN"_qs << true << true;
    QTest::newRow("half of fi ligature") << u"ﬁnal"_qs << u"f"_qs << false << false;
    QTest::newRow("decomposed text") << u"e\u0301cole"_qs << u"École"_qs << true << true;
    QTest::newRow("decomposed needle") << u"école"_qs << u"E\u0301"_qs << true << true;
    // The letter and its combining accent count as one accented letter, so a bare e matches only
    // where accents are ignored.
    QTest::newRow("base letter of a decomposed e") << u"e\u0301"_qs << u"e"_qs << false << true;
    // The accent by itself is found by the standard comparison, although that comparison ignores
    // accents and an empty needle finds nothing.
    QTest::newRow("lone accent") << u"é"_qs << u"\u0301"_qs << false << true;
    QTest::newRow("soft hyphen ignored") << u"ex\u00ADemple"_qs << u"exemple"_qs << true << true;
    QTest::newRow("ellipsis is three dots") << u"Suite…"_qs << u"..."_qs << true << true;
    QTest::newRow("superscript two") << u"m²"_qs << u"M2"_qs << true << true;
    // Search takes ø for an o, but foldingDiacritics() keeps it, as a row further down shows: the
    // two do not share one notion of accent.
    QTest::newRow("o with stroke") << u"Øre"_qs << u"ore"_qs << false << true;
    // The skin tone is a code point after the thumb, and the needle matches without it.
    QTest::newRow("emoji with skin tone") << u"Bravo 👍🏽"_qs << u"👍"_qs << true << true;
}

} // namespace

class TestTextSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void contains_data() { addContainsRows(); }

    void contains()
    {
        QFETCH(QString, haystack);
        QFETCH(QString, needle);
        QFETCH(bool, caseInsensitive);
        QFETCH(bool, standard);
        QCOMPARE(Text::localizedCaseInsensitiveContains(haystack, needle, french), caseInsensitive);
        QCOMPARE(Text::localizedStandardContains(haystack, needle, french), standard);
    }

    void preparedContains_data() { addContainsRows(); }

    void preparedContains()
    {
        QFETCH(QString, haystack);
        QFETCH(QString, needle);
        QFETCH(bool, caseInsensitive);
        QFETCH(bool, standard);
        // Text and needle are prepared with the same comparison and locale, as the direct search
        // takes one of each for both.
        const auto prepared = [&](Comparison comparison) {
            return PreparedText(haystack, comparison, french)
                .contains(PreparedText(needle, comparison, french));
        };
        QCOMPARE(prepared(Comparison::CaseInsensitive), caseInsensitive);
        QCOMPARE(prepared(Comparison::Standard), standard);
    }

    // Texts assembled from pieces that stress collation: ligatures, expansions, combining marks,
    // ignorable characters, grapheme clusters, a contraction (l·). Prepared matching must agree
    // with the collator search on every one.
    void preparedAgreesWithSearch_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("comparison");
        // Turkish sorts dotted and dotless i as separate letters, so the i pieces below get other
        // answers than in French.
        for (const char* locale : {"fr_FR", "tr_TR"}) {
            for (const Comparison c : {Comparison::CaseInsensitive, Comparison::Standard}) {
                const QByteArray name =
                    QByteArray(locale) + (c == Comparison::Standard ? " standard" : " case");
                QTest::newRow(name.constData()) << QString::fromLatin1(locale) << int(c);
            }
        }
    }

    void preparedAgreesWithSearch()
    {
        QFETCH(QString, locale);
        QFETCH(int, comparison);
        const QLocale loc(locale);
        const auto c = Comparison(comparison);
        // Neighbouring pieces can merge into something new: "e" then U+0301 makes an accented
        // letter, "o" then "e" spells out a ligature, and U+200D can tie two emoji together.
        static const QStringList pieces = {
            u"a"_qs,      u"e"_qs, u"é"_qs,  u"e\u0301"_qs, u"É"_qs,      u"E"_qs,
            u"o"_qs,      u"œ"_qs, u"Œ"_qs,  u"oe"_qs,      u"s"_qs,      u"ß"_qs,
            u"SS"_qs,     u"i"_qs, u"ı"_qs,  u"İ"_qs,       u"I"_qs,      u"l"_qs,
            u"L"_qs,      u"·"_qs, u"'"_qs,  u"’"_qs,       u" "_qs,      u"\u00A0"_qs,
            u"\u202F"_qs, u"ﬁ"_qs, u"f"_qs,  u"\u00AD"_qs,  u"\u0301"_qs, u"\u0308"_qs,
            u"-"_qs,      u"æ"_qs, u"ae"_qs, u"👍"_qs,       u"🏽"_qs,   u"\u200D"_qs,
            u"👩"_qs,      u"💻"_qs, u"\r"_qs, u"\n"_qs,      u"ø"_qs,      u"ŉ"_qs,
            u"n"_qs,      u"ĳ"_qs, u"ij"_qs, u"ǅ"_qs,       u"ž"_qs,      u"\u0327"_qs,
            u"ç"_qs,      u"c"_qs, u"…"_qs,  u"."_qs,       u"²"_qs,      u"2"_qs,
        };
        // Seeded anew for each row, so the four rows go through the same texts and differ only in
        // locale and comparison.
        QRandomGenerator random(20251213);
        const auto draw = [&](int minimum, int maximum) {
            QString text;
            // The upper bound of bounded() is excluded, hence the + 1: draw(0, 10) gives 0 to 10
            // pieces, so empty haystacks occur too.
            const int count = int(random.bounded(minimum, maximum + 1));
            for (int i = 0; i < count; ++i)
                text += pieces.at(int(random.bounded(qsizetype(pieces.size()))));
            return text;
        };
        int found = 0;
        for (int round = 0; round < 4000; ++round) {
            const QString haystack = draw(0, 10);
            QString needle = draw(1, 3);
            if (round % 2 == 0 && haystack.size() > 1) {
                // Half the needles cut from the haystack, so that many rounds find something.
                const auto from = random.bounded(haystack.size());
                // The start lies inside the text, so at least one unit remains and bounded() is
                // not given 0. With 6 units and a start at 4, min(4, 2) is 2 and the length is 1
                // or 2. The cut goes by UTF-16 units and may split a surrogate pair or a letter
                // from its accent, which both searches must treat alike.
                needle = haystack.mid(
                    from, 1 + random.bounded(std::min<qsizetype>(4, haystack.size() - from)));
            }
            // The collator search is the reference; the prepared answer is measured against it.
            const bool expected = Text::localizedContains(haystack, needle, c, loc);
            const bool actual =
                PreparedText(haystack, c, loc).contains(PreparedText(needle, c, loc));
            if (actual != expected) {
                // QFAIL returns from the test, so a row stops at its first disagreement. The
                // hexadecimal digits are the UTF-16 units in the byte order of the machine.
                QFAIL(qPrintable(u"haystack \"%1\" (%2), needle \"%3\" (%4): expected %5"_qs.arg(
                    haystack,
                    QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(haystack.utf16()),
                                                   haystack.size() * 2)
                                            .toHex()),
                    needle,
                    QString::fromLatin1(
                        QByteArray(reinterpret_cast<const char*>(needle.utf16()), needle.size() * 2)
                            .toHex()),
                    expected ? u"found"_qs : u"not found"_qs)));
            }
            found += expected ? 1 : 0;
        }
        // Both answers must be well represented for the comparison to mean something.
        QVERIFY(found > 1000);
        // Out of 4000 rounds, between a quarter and three quarters must find something. A change
        // to the pieces or to the lengths drawn can move the count out of this range although both
        // searches agree.
        QVERIFY(found < 3000);
    }

    // Tables are shared and filled lazily: threads preparing at once must agree with one thread.
    void preparedFromSeveralThreads()
    {
        QStringList texts;
        for (int i = 0; i < 400; ++i)
            texts << u"Éditeur n°%1 : cœur, Straße, ılık, 👍🏽 — l’app"_qs.arg(i);
        const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
        const auto answers = [&](const QString& text) {
            const PreparedText haystack(text, Comparison::Standard, turkish);
            // Three answers in one: the ligature matches its spelt-out form, dotless i stays apart
            // from i, and the last 6 units, a space and "l’app", are found in the text they come
            // from.
            return haystack.contains(PreparedText(u"COEUR"_qs, Comparison::Standard, turkish)) &&
                   !haystack.contains(PreparedText(u"ilik"_qs, Comparison::Standard, turkish)) &&
                   haystack.contains(PreparedText(text.right(6), Comparison::Standard, turkish));
        };
        // The mapping runs on the threads of the global pool and returns when all texts are done;
        // the lambda only reads what it captures.
        const QList<bool> parallel = QtConcurrent::blockingMapped(texts, answers);
        QCOMPARE(parallel.count(true), texts.size());
    }

    void foldingDiacritics_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        QTest::newRow("accents") << u"Élève à l'école"_qs << u"Eleve a l'ecole"_qs;
        QTest::newRow("decomposed") << u"e\u0301te\u0301"_qs << u"ete"_qs;
        QTest::newRow("cedilla, diaeresis, circumflex")
            << u"Ça naïf, entraîné"_qs << u"Ca naif, entraine"_qs;
        // These letters have no canonical decomposition, so there is no mark to remove and they
        // stay.
        QTest::newRow("letters without decomposition") << u"œ ø ß æ"_qs << u"œ ø ß æ"_qs;
        QTest::newRow("case kept") << u"ÉCOLE"_qs << u"ECOLE"_qs;
        QTest::newRow("empty") << QString() << QString();
        // Characters beyond the first plane send the whole text down the general path.
        QTest::newRow("emoji among accents") << u"😀 Élève été 𝐀"_qs << u"😀 Eleve ete 𝐀"_qs;
        // Each é is a single code unit and becomes a single e, so both strings have 200,002 units,
        // two of them for the emoji.
        QTest::newRow("long text with an emoji")
            << u"😀"_qs + QString(200'000, u'é') << u"😀"_qs + QString(200'000, u'e');
    }

    void foldingDiacritics()
    {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QCOMPARE(Text::foldingDiacritics(text), folded);
        // For these rows it makes no difference whether the text is lowered before or after
        // folding; the reference in the next test lowers first.
        QCOMPARE(Text::lowerCasedFoldingDiacritics(text), folded.toLower());
    }

    // Folding goes character by character through a table where it can: every character, alone
    // and among its neighbours, and random mixtures must fold as the normalisations do.
    void foldingAgreesWithNormalisation()
    {
        // The definition of folding, step by step: decompose, drop the non-spacing marks, compose
        // again. "é" becomes e and U+0301, loses the mark and ends as "e".
        const auto reference = [](const QString& text) {
            const QString decomposed = text.normalized(QString::NormalizationForm_D);
            QString kept;
            for (qsizetype i = 0; i < decomposed.size(); ++i) {
                qsizetype width = 1;
                char32_t cp = decomposed.at(i).unicode();
                // A surrogate pair is judged as one code point and copied whole. A lone surrogate
                // keeps width 1 and is kept, since its category is not a mark.
                if (decomposed.at(i).isHighSurrogate() && i + 1 < decomposed.size() &&
                    decomposed.at(i + 1).isLowSurrogate()) {
                    cp = QChar::surrogateToUcs4(decomposed.at(i), decomposed.at(i + 1));
                    width = 2;
                }
                // Only non-spacing marks go. Spacing ones such as U+0BBE stay, as do Hangul jamo.
                if (QChar::category(cp) != QChar::Mark_NonSpacing)
                    kept += decomposed.mid(i, width);
                // The loop adds the other 1, so a pair advances by 2.
                i += width - 1;
            }
            // Needed for what was taken apart but not dropped: 가 has become U+1100 and U+1161 and
            // must be one syllable again.
            return kept.normalized(QString::NormalizationForm_C);
        };
        // QFAIL leaves only this lambda, so the loops below carry on after a mismatch and can
        // report more than one text.
        const auto check = [&](const QString& text) {
            if (Text::foldingDiacritics(text) != reference(text) ||
                Text::lowerCasedFoldingDiacritics(text) != reference(text.toLower()))
                QFAIL(qPrintable(u"\"%1\" (%2)"_qs.arg(
                    text,
                    QString::fromLatin1(
                        QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2)
                            .toHex()))));
        };
        QString all;
        // Starts at 1 and leaves out the surrogates, which puts U+D7FF next to U+E000 in the
        // string.
        for (char32_t c = 1; c < 0x10000; ++c) {
            if (!QChar::isSurrogate(c))
                all += QChar(char16_t(c));
        }
        for (qsizetype i = 0; i < all.size(); ++i) {
            check(all.mid(i, 1));
            // Three characters in code order, so that each is also folded with others around it;
            // the last two windows are shorter.
            check(all.mid(i, 3));
        }
        // Beside accents and case, the list has jamo and Tamil vowel signs that compose without a
        // non-spacing mark, and a lone high surrogate. Drawn just before the thumb, that surrogate
        // must not be paired with the thumb's own high half.
        const QStringList pieces = {
            u"a"_qs,
            u"E"_qs,
            u"é"_qs,
            u"É"_qs,
            u"e\u0301"_qs,
            u"\u0301"_qs,
            u"ç"_qs,
            u"œ"_qs,
            u"ß"_qs,
            u"ẞ"_qs,
            u"İ"_qs,
            u"I"_qs,
            u"ı"_qs,
            u"Σ"_qs,
            u"ς"_qs,
            u"ΐ"_qs,
            u"ﬁ"_qs,
            u"ǅ"_qs,
            u"ŉ"_qs,
            u"Å"_qs,
            u"Ω"_qs,
            u"가"_qs,
            u"\u1100"_qs,
            u"\u1161"_qs,
            u"\u11A8"_qs,
            u"\u0BC6"_qs,
            u"\u0BBE"_qs,
            u"👍"_qs,
            QString(QChar(0xD83D)),
            u" "_qs,
            u"’"_qs,
            u"\u00A0"_qs,
        };
        QRandomGenerator random(20251215);
        for (int round = 0; round < 20000; ++round) {
            QString text;
            // One to seven pieces, since the upper bound is excluded.
            for (int n = int(random.bounded(1, 8)); n > 0; --n)
                text += pieces.at(random.bounded(pieces.size()));
            check(text);
        }
    }

    // The table's premise: a character composes with the one before it only when it is a mark,
    // a conjoining jamo or a character of non-zero combining class.
    void compositionsEndInMarks()
    {
        for (char32_t c = 0; c <= 0x10FFFF; ++c) {
            // Compatibility decompositions do not matter here: normalisation form C does not
            // compose them back.
            if (QChar::decompositionTag(c) != QChar::Canonical)
                continue;
            const QList<uint> parts = QChar::decomposition(c).toUcs4();
            // A decomposition into one character, such as that of the ångström sign U+212B, is not
            // composed back either. Counting in UCS-4 keeps a part beyond the first plane from
            // counting twice.
            if (parts.size() != 2)
                continue;
            const char32_t second = parts.at(1);
            const QChar::Category category = QChar::category(second);
            const bool mark = category == QChar::Mark_NonSpacing ||
                              category == QChar::Mark_SpacingCombining ||
                              category == QChar::Mark_Enclosing;
            // Conjoining vowels and final consonants are letters of combining class 0, so neither
            // the mark test nor the class test would accept them.
            const bool jamo = (second >= 0x1100 && second <= 0x11FF) ||
                              (second >= 0xA960 && second <= 0xA97F) ||
                              (second >= 0xD7B0 && second <= 0xD7FF);
            // On failure the message is the composed character's code point in hexadecimal.
            // U+00E9, for one, passes because its second part, U+0301, is a non-spacing mark.
            QVERIFY2(mark || jamo || QChar::combiningClass(second) != 0,
                     qPrintable(QString::number(uint(c), 16)));
        }
    }
};

// Starts a QCoreApplication without the GUI module; the include after it brings in the moc code a
// Q_OBJECT class in a .cpp file needs.
QTEST_GUILESS_MAIN(TestTextSearch)
#include "tst_textsearch.moc"
