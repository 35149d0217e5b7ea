#include "text/wordtokens.h"

#include <QTest>

using Text::WordToken;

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
        QTest::newRow("apostrophe inside a word")
            << u"aujourd'hui"_qs << QStringList{u"aujourd'hui"_qs} << u"W"_qs;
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
        QCOMPARE(position, text.size());
        QCOMPARE(texts, segments);
        QCOMPARE(actualKinds, kinds);
    }
};

QTEST_GUILESS_MAIN(TestWordTokens)
#include "tst_wordtokens.moc"
