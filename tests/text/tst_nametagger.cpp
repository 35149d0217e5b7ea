/*
 * Checks the name lexicon and the tagger that marks places, organisations and people in French
 * text. The tagging tables hold a text and the "word=tag" strings expected from it, which names()
 * derives from the tokens. The same tokens are then used to check that they cover the text without
 * gaps and agree with Text::nameSpans(). Further tables cover the options, above all the joining
 * of neighbouring names and the tag the joined token gets. The rows lean on the contents of the
 * real lexicon, so a change to its data can change the answers.
 */
#include "text/namelexicon.h"
#include "text/nametagger.h"

#include <QTest>

using Text::NameTag;
using Text::TaggedToken;
using Text::TaggerOption;
using Text::TaggerOptions;

namespace {

// "word=tag" for every tagged token, in order: the compact form the tables below use.
QStringList names(const QList<TaggedToken>& tokens)
{
    QStringList out;
    for (const TaggedToken& token : tokens) {
        // With no default label, a compiler that warns about unhandled enumerators points here
        // when a tag is added.
        switch (token.tag) {
        case NameTag::None:
            // Plain words, spaces and punctuation leave no trace, so a row lists its names only.
            break;
        case NameTag::PlaceName:
            out << token.text + u"=place"_qs;
            break;
        case NameTag::OrganizationName:
            out << token.text + u"=organisation"_qs;
            break;
        case NameTag::PersonalName:
            out << token.text + u"=person"_qs;
            break;
        }
    }
    return out;
}

} // namespace

class TestNameTagger : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lexicon()
    {
        // The flags are compared as a whole, so a flag too many fails just as a missing one does.
        const Text::NameLexicon& lexicon = Text::NameLexicon::instance();
        QCOMPARE(lexicon.nameFlags(u"Lyon"_qs), Text::NameLexicon::Place);
        QCOMPARE(lexicon.nameFlags(u"SNCF"_qs), Text::NameLexicon::Organisation);
        QCOMPARE(lexicon.nameFlags(u"Marie"_qs), Text::NameLexicon::FirstName);
        QCOMPARE(lexicon.nameFlags(u"Curie"_qs),
                 Text::NameLexicon::Surname | Text::NameLexicon::AlsoCommonWord);
        // A city and a first name; "florence" is also a common word.
        QCOMPARE(lexicon.nameFlags(u"Florence"_qs), Text::NameLexicon::Place |
                                                        Text::NameLexicon::FirstName |
                                                        Text::NameLexicon::AlsoCommonWord);
        QCOMPARE(lexicon.nameFlags(u"YouTube"_qs), Text::NameLexicon::Organisation);
        QCOMPARE(lexicon.nameFlags(u"Pierre"_qs),
                 Text::NameLexicon::FirstName | Text::NameLexicon::AlsoCommonWord);
        // Name lookup depends on case: the same letters with a capital give Place above.
        QCOMPARE(lexicon.nameFlags(u"lyon"_qs), 0);
        QVERIFY(lexicon.isCommonWord(u"photo"_qs));
        QVERIFY(lexicon.isCommonWord(u"photos"_qs)); // an inflected form
        QVERIFY(lexicon.isCommonWord(u"partagez"_qs));
        QVERIFY(!lexicon.isCommonWord(u"olvané"_qs));
        // Common words are found in lower case only, so a caller must lower a capitalised word
        // before asking.
        QVERIFY(!lexicon.isCommonWord(u"Photo"_qs));
        // Lower bounds, not exact counts: the lists may grow, but an empty or badly cut one fails.
        QVERIFY(lexicon.nameCount() > 5000);
        QVERIFY(lexicon.commonWordCount() > 100000);
    }

    void tags_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("city") << u"Une application née à Lyon."_qs << QStringList{u"Lyon=place"_qs};
        QTest::newRow("acronym organisation")
            << u"Les horaires de la SNCF en direct"_qs << QStringList{u"SNCF=organisation"_qs};
        QTest::newRow("first name and surname")
            << u"Un hommage à Marie Curie et à Pierre Curie."_qs
            << QStringList{u"Marie=person"_qs, u"Curie=person"_qs, u"Pierre=person"_qs,
                           u"Curie=person"_qs};
        // Both capitals come from opening a sentence, so they say nothing about a name.
        QTest::newRow("capitalised first word of a sentence")
            << u"Découvrez vos photos. Rangez-les."_qs << QStringList();
        // In mid-sentence a capital is evidence enough: a word the lexicon does not know is taken
        // for an organisation.
        QTest::newRow("unknown capitalised word mid-sentence")
            << u"Synchronisé avec Zorbix chaque nuit"_qs << QStringList{u"Zorbix=organisation"_qs};
        // The capital alone does not suffice when the word is a common one.
        QTest::newRow("common word capitalised mid-sentence")
            << u"Le mode Photos et le mode Studio, Partagez !"_qs << QStringList();
        QTest::newRow("punctuation stripped")
            << u"Paris, Lyon; (Marseille) « Nantes »"_qs
            << QStringList{u"Paris=place"_qs, u"Lyon=place"_qs, u"Marseille=place"_qs,
                           u"Nantes=place"_qs};
        // One straight and one typographic apostrophe; in both cases the article is a token apart
        // from the name.
        QTest::newRow("elided article") << u"Les musées d'Avignon et l’Europe"_qs
                                        << QStringList{u"Avignon=place"_qs, u"Europe=place"_qs};
        QTest::newRow("known name opens a sentence")
            << u"Lyon brille. Grenoble aussi"_qs
            << QStringList{u"Lyon=place"_qs, u"Grenoble=place"_qs};
        // The lexicon has this word as a first name and as a common word, and the opening capital
        // cannot settle which. The next row settles it by the surname that follows.
        QTest::newRow("name that is also a common word, opening a sentence")
            << u"Pierre angulaire du projet"_qs << QStringList();
        QTest::newRow("same, followed by a surname")
            << u"Pierre Curie a travaillé ici"_qs
            << QStringList{u"Pierre=person"_qs, u"Curie=person"_qs};
        // Alone in mid-sentence an unknown word would be an organisation, like Zorbix above; the
        // first name before it makes it a person.
        QTest::newRow("first name then an unknown surname")
            << u"Créé par Marie Zorbinsky"_qs
            << QStringList{u"Marie=person"_qs, u"Zorbinsky=person"_qs};
        // The lexicon flags this word as both; with no surname after it, the place wins.
        QTest::newRow("place and first name, alone")
            << u"Vacances à Florence"_qs << QStringList{u"Florence=place"_qs};
        // The hyphens do not split these names: each is one token.
        QTest::newRow("compound name of the lexicon")
            << u"Au Puy-en-Velay et à Saint-Étienne"_qs
            << QStringList{u"Puy-en-Velay=place"_qs, u"Saint-Étienne=place"_qs};
        QTest::newRow("name set in capitals")
            << u"Bienvenue à LYON"_qs << QStringList{u"LYON=place"_qs};
        QTest::newRow("lower-case name is no name") << u"un lyon, une marie"_qs << QStringList();
        // A line break opens a sentence as a full stop does, so this unknown word gets no tag,
        // unlike in mid-sentence.
        QTest::newRow("after a line break") << u"Fonctions\nZorbix intégré"_qs << QStringList();
        QTest::newRow("mixed-case brand")
            << u"Compatible avec iCloud et YouTube"_qs << QStringList{u"YouTube=organisation"_qs};
        QTest::newRow("narrow no-break space")
            << u"Direction Lyon\u202F!"_qs << QStringList{u"Lyon=place"_qs};
        QTest::newRow("empty") << QString() << QStringList();
    }

    void tags()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        const QList<TaggedToken> tokens = Text::tagNames(text);
        QCOMPARE(names(tokens), expected);
        // With no options every token is kept, covering the text.
        QString rebuilt;
        for (const TaggedToken& token : tokens) {
            // The position must equal the summed length of the tokens before it, in UTF-16 units;
            // a gap or an overlap fails here.
            QCOMPARE(token.position, rebuilt.size());
            rebuilt += token.text;
        }
        QCOMPARE(rebuilt, text);
        // The names alone, by place, are the tagged tokens.
        QList<Text::NameSpan> spans;
        for (const TaggedToken& token : tokens) {
            if (token.tag != NameTag::None)
                spans.append({token.position, token.text.size(), token.tag});
        }
        // For "Lyon brille. Grenoble aussi" the spans are position 0, length 4 and position 13,
        // length 8, both places.
        QCOMPARE(Text::nameSpans(text), spans);
    }

    void options_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("options");
        QTest::addColumn<QStringList>("tokens");

        const QString sentence = u"Marie Curie, à Paris !"_qs;
        // With no option set, a comma and the space after it are two tokens, and nothing is
        // dropped.
        QTest::newRow("none") << sentence << 0
                              << QStringList{u"Marie"_qs, u" "_qs, u"Curie"_qs, u","_qs, u" "_qs,
                                             u"à"_qs,     u" "_qs, u"Paris"_qs, u" "_qs, u"!"_qs};
        QTest::newRow("omit white space and punctuation")
            << sentence
            << int(TaggerOptions(TaggerOption::OmitWhitespace | TaggerOption::OmitPunctuation))
            << QStringList{u"Marie"_qs, u"Curie"_qs, u"à"_qs, u"Paris"_qs};
        // The space inside a joined name stays although white space is omitted; only the spaces
        // between tokens go.
        QTest::newRow("join names, omit all")
            << sentence
            << int(TaggerOptions(TaggerOption::OmitWhitespace | TaggerOption::OmitPunctuation |
                                 TaggerOption::JoinNames))
            << QStringList{u"Marie Curie"_qs, u"à"_qs, u"Paris"_qs};
        // Nothing is omitted here, so the comma and the space that keep the names apart show up as
        // tokens.
        QTest::newRow("names across a comma are not joined")
            << u"Lyon, Paris"_qs << int(TaggerOptions(TaggerOption::JoinNames))
            << QStringList{u"Lyon"_qs, u","_qs, u" "_qs, u"Paris"_qs};
    }

    void options()
    {
        QFETCH(QString, text);
        QFETCH(int, options);
        QFETCH(QStringList, tokens);
        QStringList actual;
        // The flags travel through the table as a plain int and are turned back here.
        for (const TaggedToken& token : Text::tagNames(text, TaggerOptions::fromInt(options)))
            actual << token.text;
        QCOMPARE(actual, tokens);
    }

    void joinedTags_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("person") << u"selon Marie Curie"_qs << QStringList{u"Marie Curie=person"_qs};
        QTest::newRow("two places")
            << u"la ligne Paris Lyon"_qs << QStringList{u"Paris Lyon=place"_qs};
        // When the tags differ, the joined token takes one tag for all of it: here organisation
        // prevails over place.
        QTest::newRow("place and organisation")
            << u"avec Lyon Zorbix"_qs << QStringList{u"Lyon Zorbix=organisation"_qs};
        // White space joins names only within a line; a line break keeps them apart.
        QTest::newRow("across a line break")
            << u"Lyon\nParis"_qs << QStringList{u"Lyon=place"_qs, u"Paris=place"_qs};
    }

    void joinedTags()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QCOMPARE(names(Text::tagNames(text, TaggerOption::JoinNames)), expected);
    }
};

QTEST_GUILESS_MAIN(TestNameTagger)
#include "tst_nametagger.moc"
