/*
 * Checks Text::wordTokens() in two ways. A table of short French texts gives the expected segments
 * and kinds, and each row also checks that the tokens follow one another from the first character
 * to the last. A random test then cuts 40000 short texts both with wordTokens() and with
 * icuTokens(), a reference built directly on ICU's word iterator, and fails on the first
 * difference. The reference has its own copy of the elision and narrow no-break space rules, so a
 * change to them must be made on both sides.
 */
#include "text/wordtokens.h"

#include <QRandomGenerator>
#include <QTest>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>

using Text::WordToken;

namespace {

// The segments straight from ICU's word iterator, elisions and narrow no-break spaces split off
// the words as wordTokens() documents: what it gave before it had a path of its own.
QList<WordToken> icuTokens(const QString& text)
{
    QList<WordToken> tokens;
    UErrorCode error = U_ZERO_ERROR;
    // ICU reads these UTF-16 units in place, so text must outlive the iterator. Its boundaries are
    // then indexes into the QString and need no conversion.
    const auto* units = reinterpret_cast<const UChar*>(text.utf16());
    UBreakIterator* words = ubrk_open(UBRK_WORD, "fr", units, int32_t(text.size()), &error);
    if (U_FAILURE(error))
        return tokens;
    // Drops empty ranges, so the four calls below need no test of their own when a word has no
    // elision or no space at its edges.
    const auto add = [&](qsizetype start, qsizetype end, WordToken::Kind kind) {
        if (end > start)
            tokens.append({text.mid(start, end - start), start, kind});
    };
    int32_t start = ubrk_first(words);
    for (int32_t end = ubrk_next(words); end != UBRK_DONE; start = end, end = ubrk_next(words)) {
        // A status below this limit means a segment that is not a word or number: spaces, signs,
        // and emoji too.
        if (ubrk_getRuleStatus(words) < UBRK_WORD_NONE_LIMIT) {
            const QString segment = text.mid(start, end - start);
            // Tested unit by unit: the surrogates of an emoji are not white space, so it counts as
            // punctuation.
            const bool white = std::all_of(segment.cbegin(), segment.cend(),
                                           [](QChar c) { return u_isUWhiteSpace(c.unicode()); });
            add(start, end, white ? WordToken::Kind::Whitespace : WordToken::Kind::Punctuation);
            continue;
        }
        qsizetype first = start;
        qsizetype last = end;
        while (first < last && text.at(first) == u'\u202F')
            ++first;
        while (last > first && text.at(last - 1) == u'\u202F')
            --last;
        add(start, first, WordToken::Kind::Whitespace);
        const QString word = text.mid(first, last - first);
        qsizetype elision = 0;
        for (const QString& prefix :
             {u"c"_qs, u"d"_qs, u"j"_qs, u"l"_qs, u"m"_qs, u"n"_qs, u"s"_qs, u"t"_qs, u"qu"_qs,
              u"jusqu"_qs, u"lorsqu"_qs, u"puisqu"_qs, u"quoiqu"_qs}) {
            const qsizetype n = prefix.size();
            // The size test comes first because it makes at(n + 1) valid. For "L'app", n is 1, 5 >
            // 2 holds, unit 1 is the apostrophe and unit 2 a letter, so elision becomes 2 and the
            // word splits into "L'" and "app". The apostrophe must directly follow the prefix, so
            // "jusqu'à" does not match "j".
            if (elision == 0 && word.size() > n + 1 &&
                word.startsWith(prefix, Qt::CaseInsensitive) &&
                (word.at(n) == u'\'' || word.at(n) == u'\u2019') && word.at(n + 1).isLetter())
                elision = n + 1;
        }
        add(first, first + elision, WordToken::Kind::Word);
        add(first + elision, last, WordToken::Kind::Word);
        add(last, end, WordToken::Kind::Whitespace);
    }
    ubrk_close(words);
    return tokens;
}

} // namespace

class TestWordTokens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tokens_data()
    {
        // The expected segments and their kinds: W word, S white space, P punctuation.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("segments");
        QTest::addColumn<QString>("kinds");

        QTest::newRow("sentence with elisions")
            << u"L'app d'Olvané, à Lyon !"_qs
            << QStringList{u"L'"_qs, u"app"_qs, u" "_qs, u"d'"_qs,   u"Olvané"_qs, u","_qs,
                           u" "_qs,  u"à"_qs,   u" "_qs, u"Lyon"_qs, u" "_qs,      u"!"_qs}
            << u"WWSWWPSWSWSP"_qs;
        QTest::newRow("query of two words")
            << u"carte musique"_qs << QStringList{u"carte"_qs, u" "_qs, u"musique"_qs} << u"WSW"_qs;
        QTest::newRow("typographic apostrophe")
            << u"Qu’il jusqu’à"_qs
            << QStringList{u"Qu’"_qs, u"il"_qs, u" "_qs, u"jusqu’"_qs, u"à"_qs} << u"WWSWW"_qs;
        // "aujourd" is not among the elided prefixes, so the apostrophe stays inside one word.
        QTest::newRow("apostrophe inside a word")
            << u"aujourd'hui"_qs << QStringList{u"aujourd'hui"_qs} << u"W"_qs;
        // With a space after it the apostrophe joins nothing: it needs a letter on both sides to
        // stay in the word.
        QTest::newRow("lone apostrophe")
            << u"l' app"_qs << QStringList{u"l"_qs, u"'"_qs, u" "_qs, u"app"_qs} << u"WPSW"_qs;
        QTest::newRow("hyphens split")
            << u"Puy-en-Velay"_qs << QStringList{u"Puy"_qs, u"-"_qs, u"en"_qs, u"-"_qs, u"Velay"_qs}
            << u"WPWPW"_qs;
        QTest::newRow("spaces run, line break")
            << u"a  b\nc"_qs << QStringList{u"a"_qs, u"  "_qs, u"b"_qs, u"\n"_qs, u"c"_qs}
            << u"WSWSW"_qs;
        QTest::newRow("no-break spaces")
            << u"Quoi\u202F?"_qs << QStringList{u"Quoi"_qs, u"\u202F"_qs, u"?"_qs} << u"WSP"_qs;
        // A point between two digits does not end the number, and a number has the kind of a word.
        QTest::newRow("number") << u"version 2.5"_qs
                                << QStringList{u"version"_qs, u" "_qs, u"2.5"_qs} << u"WSW"_qs;
        QTest::newRow("emoji") << u"Top 👍🏽"_qs
                               << QStringList{u"Top"_qs, u" "_qs, u"👍🏽"_qs} << u"WSP"_qs;
        QTest::newRow("empty") << QString() << QStringList() << QString();
    }

    void tokens()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, segments);
        QFETCH(QString, kinds);
        const QList<WordToken> tokens = Text::wordTokens(text);
        QStringList texts;
        QString actualKinds;
        // Where the next token must start. It moves to the end of each token, so a gap, an overlap
        // or a wrong order fails at the token concerned.
        qsizetype position = 0;
        for (const WordToken& token : tokens) {
            // Segments cover the text, in order, each at its own place.
            QCOMPARE(token.position, position);
            QCOMPARE(text.mid(token.position, token.text.size()), token.text);
            position = token.end();
            texts << token.text;
            actualKinds += token.kind == WordToken::Kind::Word         ? u'W'
                           : token.kind == WordToken::Kind::Whitespace ? u'S'
                                                                       : u'P';
        }
        // Catches a tail left out, which the loop cannot see, and an empty result for a text that
        // is not empty.
        QCOMPARE(position, text.size());
        QCOMPARE(texts, segments);
        QCOMPARE(actualKinds, kinds);
    }

    // Most texts are segmented without ICU: texts drawn from Latin letters and general
    // punctuation, with now and then a character beyond, must be cut exactly as ICU cuts them.
    void agreesWithIcu()
    {
        // One string for each unit from U+0020 to U+017F and from U+2000 to U+206F, 464 in all,
        // controls and unassigned code points included.
        QStringList pieces;
        for (char16_t c = 0x20; c < 0x180; ++c)
            pieces << QString(QChar(c));
        for (char16_t c = 0x2000; c < 0x2070; ++c)
            pieces << QString(QChar(c));
        // What the word rules treat specially, drawn more often so that awkward neighbours meet:
        // signs that join letters or digits, line breaks, a combining accent, invisible joiners,
        // other scripts.
        const QStringList common = {
            u"a"_qs,  u"é"_qs,      u"Z"_qs,      u"œ"_qs,      u"1"_qs,  u"0"_qs,
            u" "_qs,  u"  "_qs,     u"'"_qs,      u"’"_qs,      u"."_qs,  u","_qs,
            u";"_qs,  u":"_qs,      u"·"_qs,      u"-"_qs,      u"@"_qs,  u"_"_qs,
            u"l'"_qs, u"qu’"_qs,    u"jusqu'"_qs, u"\u202F"_qs, u"\n"_qs, u"\r\n"_qs,
            u"\r"_qs, u"\t"_qs,     u"\u00A0"_qs, u"\u2028"_qs, u"!"_qs,  u"…"_qs,
            u"👍"_qs,  u"\u0301"_qs, u"\u00AD"_qs, u"中文"_qs,   u"ש"_qs,  u"\u200D"_qs,
        };
        // The fixed seed gives the same texts on each run, so a failure can be repeated.
        QRandomGenerator random(20251215);
        for (int round = 0; round < 40000; ++round) {
            QString text;
            // The upper bound is excluded: a text has 1 to 11 pieces, about a third of them from
            // the wide list.
            for (int n = int(random.bounded(1, 12)); n > 0; --n) {
                const QStringList& from = random.bounded(3) == 0 ? pieces : common;
                text += from.at(random.bounded(from.size()));
            }
            const QList<WordToken> expected = icuTokens(text);
            if (Text::wordTokens(text) != expected) {
                QStringList actual;
                for (const WordToken& token : Text::wordTokens(text))
                    actual << token.text;
                QFAIL(qPrintable(u"\"%1\" cut as \"%2\""_qs.arg(text, actual.join(u'|'))));
            }
        }
    }
};

// Cutting text needs no window system, so a core application is enough.
QTEST_GUILESS_MAIN(TestWordTokens)
#include "tst_wordtokens.moc"
