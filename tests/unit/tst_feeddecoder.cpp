/*
 * Checks the feed decoder from whole documents down to single JSON values. Tables of documents go
 * through decodeFeed, which must give either all records or one error that tells what is wrong and
 * where. The key table is generated from a description of each record type, while the tricky
 * documents are also run through a QJsonDocument-based reference decoder, with each row stating
 * how the two should compare. The last tests drive JsonReader directly and check exact messages,
 * encoding back and equality of records.
 */
#include "../../fuzz/referencedecoder.h"
#include "feeds/feeddecoder.h"
#include "feeds/jsonreader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {

// Names a record type at run time, so one table can mix feeds; decode() turns the value back into
// the template argument.
enum class Feed { webApps, installables, videos, games };

// One key of a record: a sample the decoder accepts, and whether the key may be left out. The
// sample's JSON type also decides what counts as mistyped in wrongTypeFor().
struct KeySpec {
    QString key;
    QJsonValue sample;
    bool required;
};

QJsonValue strings(std::initializer_list<const char16_t*> list)
{
    QJsonArray array;
    for (const char16_t* s : list)
        array.append(QString::fromUtf16(s));
    return array;
}

// Both the valid records and the faulty ones are derived from this list. A key the decoder
// requires but this list lacks would make even the valid rows fail.
QList<KeySpec> keysOf(Feed feed)
{
    switch (feed) {
    case Feed::webApps:
        return {{u"slug"_qs, u"atlas"_qs, true},
                {u"title"_qs, u"Atlas"_qs, true},
                {u"description"_qs, u"Cartes de Lyon."_qs, true},
                {u"slogans"_qs, strings({u"Voir loin"}), true},
                {u"highlights"_qs, strings({u"Rapide", u"Libre"}), true},
                {u"motivation"_qs, strings({}), true},
                {u"demo"_qs, u"https://atlas.example"_qs, false},
                {u"github"_qs, u"https://github.com/o/atlas"_qs, false},
                {u"images"_qs, strings({u"https://atlas.example/1.png"}), true}};
    case Feed::installables:
        return {{u"title"_qs, u"Notes Pro"_qs, true},
                {u"description"_qs, u"Des notes."_qs, true},
                {u"href"_qs, u"https://notes.example"_qs, true},
                {u"icon"_qs, u"📝"_qs, true},
                {u"palette"_qs, u"violet"_qs, true},
                {u"platform"_qs, u"macOS"_qs, true},
                {u"visualEmoji"_qs, u"✨"_qs, false},
                {u"chips"_qs, strings({u"Sync"}), false},
                {u"isMore"_qs, false, false}};
    case Feed::videos:
        return {{u"id"_qs, u"v1"_qs, true},
                {u"title"_qs, u"Intro"_qs, true},
                {u"description"_qs, u"Une vidéo"_qs, true},
                {u"videoId"_qs, u"abc123"_qs, true},
                {u"type"_qs, u"youtube"_qs, true},
                {u"duration"_qs, u"12:34"_qs, true}};
    case Feed::games:
        return {{u"slug"_qs, u"bulles"_qs, true},
                {u"title"_qs, u"Bulles"_qs, true},
                {u"slogan"_qs, u"Pop"_qs, true},
                {u"description"_qs, u"Un jeu"_qs, true},
                {u"demo"_qs, u"https://g.example"_qs, true},
                {u"screenshot"_qs, u"https://g.example/s.png"_qs, true}};
    }
    return {};
}

QJsonObject validRecord(Feed feed)
{
    QJsonObject object;
    for (const KeySpec& spec : keysOf(feed))
        object.insert(spec.key, spec.sample);
    return object;
}

// A value of another JSON type than the sample's.
QJsonValue wrongTypeFor(const QJsonValue& sample)
{
    // Strings turn into a number and everything else into a string, so a list such as slogans, or
    // the boolean isMore, becomes a plain text.
    return sample.isString() ? QJsonValue(42) : QJsonValue(u"texte"_qs);
}

// What remains of a DecodeResult once its record type is dropped, so that recordKeys() can treat
// the four feeds alike.
struct Outcome {
    qsizetype count = 0;
    std::optional<DecodeError> error;
};

Outcome decode(Feed feed, const QByteArray& json)
{
    // A generic lambda, because each decodeFeed call returns a different type; it keeps the number
    // of records and the error.
    const auto run = [&json](auto result) { return Outcome{result.records.size(), result.error}; };
    switch (feed) {
    case Feed::webApps:
        return run(decodeFeed<RemoteApp>(json));
    case Feed::installables:
        return run(decodeFeed<RemoteInstallableApp>(json));
    case Feed::videos:
        return run(decodeFeed<RemoteVideo>(json));
    case Feed::games:
        return run(decodeFeed<RemoteGame>(json));
    }
    return {};
}

// Puts a valid record ahead of the one under test. A fault must then be reported at index 1, and
// the good record at index 0 must not be returned either.
QByteArray documentWithSecond(Feed feed, const QJsonObject& second)
{
    return QJsonDocument(QJsonArray{validRecord(feed), second}).toJson(QJsonDocument::Compact);
}

// How the former QJsonDocument-based decoder judges a document of the tricky table.
enum class Reference {
    agrees,               // same records, or the same fault
    accepts,              // Qt lets through what the reader refuses
    agreesOnceBomEscaped, // Qt drops a raw U+FEFF opening a string; agrees once it is escaped
    refusesNumber,        // Qt refuses a number out of the range of a double
    refusesScalar         // Qt calls a top-level scalar malformed
};

// JSON written with single quotes for double ones: moc misreads raw strings ending in a quote.
QByteArray js(const char* text)
{
    // Every single quote is replaced, so text with a real apostrophe must not pass through here.
    // An escaped quote works: 'a\'b' becomes "a\"b".
    return QByteArray(text).replace('\'', '"');
}

// A game record whose title is the given JSON text, followed by the given members.
QByteArray game(const QByteArray& title, const QByteArray& more = {})
{
    // Only the fixed parts go through js(); title and more are inserted as they are. The title has
    // to bring its own quotes and may bring further members: 'a','title':'b' makes a duplicate
    // key. Any text in more starts with a comma.
    return js(R"([{'slug':'s','title':)") + title +
           js(R"(,'slogan':'s','description':'d','demo':'x','screenshot':'y')") + more + "}]";
}

// Arrays inside one another: a depth of 2 gives [[]]. Within game() the outer array and the record
// add two more levels.
QByteArray nested(int depth)
{
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

} // namespace

// Lets the enums be used as table columns. The declarations must stand outside any namespace and
// ahead of the first addColumn or QFETCH that uses the types.
Q_DECLARE_METATYPE(Feed)
Q_DECLARE_METATYPE(Reference)

class TestFeedDecoder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every key of every record type: required keys missing, null or mistyped fail the whole
    // document and are named; optional keys may be absent or null but not mistyped; extra keys
    // are ignored.
    void recordKeys_data()
    {
        QTest::addColumn<Feed>("feed");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("kind");

        const QList<std::pair<Feed, const char*>> feeds{{Feed::webApps, "web"},
                                                        {Feed::installables, "installable"},
                                                        {Feed::videos, "video"},
                                                        {Feed::games, "game"}};
        // A key that is absent and a key that is null are different faults: the first is
        // missingKey, the second wrongType.
        const int missing = int(DecodeError::Kind::missingKey);
        const int wrong = int(DecodeError::Kind::wrongType);
        for (const auto& [feed, name] : feeds) {
            QJsonObject extra = validRecord(feed);
            // The extra value is an array, so the decoder has to step over a nested value, not
            // just a scalar.
            extra.insert(u"unknownKey"_qs, QJsonArray{1, 2});
            QTest::addRow("%s valid with an extra key", name)
                << feed << documentWithSecond(feed, extra) << true << QString() << 0;

            // Three rows for each key, each changing that one key in an otherwise valid record.
            // The videos, with six keys, get 18 such rows and the valid one.
            for (const KeySpec& spec : keysOf(feed)) {
                const QByteArray key = spec.key.toUtf8();
                QJsonObject absent = validRecord(feed);
                absent.remove(spec.key);
                QJsonObject null = validRecord(feed);
                null.insert(spec.key, QJsonValue::Null);
                QJsonObject mistyped = validRecord(feed);
                mistyped.insert(spec.key, wrongTypeFor(spec.sample));

                // For an optional key the row expects success, and recordKeys() then returns
                // before it looks at the key and kind given here.
                QTest::addRow("%s %s absent", name, key.constData())
                    << feed << documentWithSecond(feed, absent) << !spec.required << spec.key
                    << missing;
                QTest::addRow("%s %s null", name, key.constData())
                    << feed << documentWithSecond(feed, null) << !spec.required << spec.key
                    << wrong;
                // Fails for optional keys too: chips may be left out, but a text in its place is
                // an error.
                QTest::addRow("%s %s mistyped", name, key.constData())
                    << feed << documentWithSecond(feed, mistyped) << false << spec.key << wrong;
            }
        }
    }

    void recordKeys()
    {
        QFETCH(Feed, feed);
        QFETCH(QByteArray, json);
        QFETCH(bool, ok);
        QFETCH(QString, key);
        QFETCH(int, kind);

        const Outcome outcome = decode(feed, json);
        if (ok) {
            // Failing with the decoder's own description shows the reason in the test log, which a
            // plain check for no error would not.
            if (outcome.error)
                QFAIL(qPrintable(outcome.error->description()));
            QCOMPARE(outcome.count, 2);
            return;
        }
        // Leaves the test if there is no error, so the lines below can dereference it.
        QVERIFY(outcome.error);
        QCOMPARE(outcome.count, 0); // all or nothing
        QCOMPARE(int(outcome.error->kind), kind);
        // Counted from 0: the second record has index 1, and the message says Enregistrement 1 as
        // well.
        QCOMPARE(outcome.error->recordIndex, 1);
        QCOMPARE(outcome.error->key, key);
        const QString description = outcome.error->description();
        QVERIFY2(description.contains(u"Enregistrement 1") && description.contains(key),
                 qPrintable(description));
    }

    void documentShape_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("count"); // -1: fails
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("mentions");

        // Stands in the kind column of the rows that decode; documentShape() returns before
        // reading it.
        const int none = -1;
        QTest::newRow("empty array") << QByteArray("[]") << 0 << none << QString();
        QTest::newRow("whitespace around") << QByteArray(" \n [ ] \n") << 0 << none << QString();
        QTest::newRow("empty body")
            << QByteArray() << -1 << int(DecodeError::Kind::emptyDocument) << u"vide"_qs;
        // A document of white space alone counts as empty, not as malformed.
        QTest::newRow("only spaces")
            << QByteArray("   ") << -1 << int(DecodeError::Kind::emptyDocument) << u"vide"_qs;
        QTest::newRow("object") << QByteArray(R"({"slug":"a"})") << -1
                                << int(DecodeError::Kind::notAnArray) << u"tableau"_qs;
        QTest::newRow("not json") << QByteArray("<html>oops</html>") << -1
                                  << int(DecodeError::Kind::malformedJson)
                                  << u"JSON invalide à la position 0 : caractère inattendu."_qs;
        QTest::newRow("string") << js(R"( 'texte' )") << -1 << int(DecodeError::Kind::notAnArray)
                                << u"pas une chaîne"_qs;
        QTest::newRow("number") << QByteArray("42") << -1 << int(DecodeError::Kind::notAnArray)
                                << u"pas un nombre"_qs;
        // The text is 20 bytes long, so position 20 is just past its last byte, where the value of
        // title should begin.
        QTest::newRow("cut off") << QByteArray(R"([{"id":"v1","title":)") << -1
                                 << int(DecodeError::Kind::malformedJson)
                                 << u"position 20 : fin de document inattendue"_qs;
        QTest::newRow("number element")
            << QByteArray("[1]") << -1 << int(DecodeError::Kind::recordNotAnObject)
            << u"un nombre"_qs;
        QTest::newRow("null element") << QByteArray("[null]") << -1
                                      << int(DecodeError::Kind::recordNotAnObject) << u"null"_qs;
    }

    void documentShape()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, count);
        QFETCH(int, kind);
        QFETCH(QString, mentions);

        // No row holds a complete record, so the choice of RemoteVideo does not affect the
        // expected results.
        const DecodeResult<RemoteVideo> result = decodeFeed<RemoteVideo>(json);
        if (count >= 0) {
            QVERIFY(!result.error);
            QCOMPARE(result.records.size(), count);
            return;
        }
        QVERIFY(result.error);
        QCOMPARE(int(result.error->kind), kind);
        QVERIFY2(result.error->description().contains(mentions),
                 qPrintable(result.error->description()));
    }

    // Documents at the edges of the grammar, decoded as games: the outcome (the first title, or
    // a fault with its offset), and how the former QJsonDocument-based decoder compares.
    void trickyDocuments_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("kind");       // -1: decodes
        QTest::addColumn<QString>("detail"); // the title, or a part of the fault's description
        QTest::addColumn<int>("offset");     // of a syntax fault, or -1
        QTest::addColumn<Reference>("reference");

        const int decodes = -1;
        const int malformed = int(DecodeError::Kind::malformedJson);
        const int notAnArray = int(DecodeError::Kind::notAnArray);
        const QByteArray bom("\xEF\xBB\xBF");
        const QString longText = u"Une météo sobre : la pluie dans l'heure, « sans bruit » 😀."_qs;
        // The offset comes in as qsizetype, the type indexOf() returns, and is narrowed to the int
        // column here.
        const auto row = [](const char* name, const QByteArray& json, int kind,
                            const QString& detail, qsizetype offset, Reference reference) {
            QTest::newRow(name) << json << kind << detail << int(offset) << reference;
        };
        // A row for a syntax fault. The expected offset is the first place where the text at
        // occurs in the document, so it must not appear any earlier: for 'n':012 the text 12
        // points at the digit after the zero.
        const auto bad = [&](const char* name, const QByteArray& json, const char* fault,
                             const char* at, Reference reference) {
            row(name, json, malformed, QString::fromUtf8(fault), json.indexOf(at), reference);
        };

        // Escapes and raw UTF-8.
        row("escapes of é and É", game(js(R"('\u00e9t\u00C9')")), decodes, u"étÉ"_qs, -1,
            Reference::agrees);
        // The two halves join into one character: 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600.
        row("escaped surrogate pair", game(js(R"('\ud83d\ude00!')")), decodes, u"😀!"_qs, -1,
            Reference::agrees);
        row("every short escape", game(js(R"('\'\\\/\b\f\n\r\t')")), decodes, u"\"\\/\b\f\n\r\t"_qs,
            -1, Reference::agrees);
        // The explicit length of 3 is needed, since the view would otherwise end at the NUL and
        // hold only the a.
        row("escaped NUL", game(js(R"('a\u0000b')")), decodes, QStringView(u"a\0b", 3).toString(),
            -1, Reference::agrees);
        row("raw 4-byte UTF-8", game("\"\xF0\x9D\x84\x9E\""), decodes, u"𝄞"_qs, -1,
            Reference::agrees);
        // U+FFFE is a noncharacter, but its UTF-8 form is valid, so it is kept.
        row("raw noncharacter", game("\"\xEF\xBF\xBE\""), decodes, u"\uFFFE"_qs, -1,
            Reference::agrees);
        // The text contains an apostrophe, which js() would turn into a quote; it is therefore
        // added directly as UTF-8.
        row("long accented string", game('"' + longText.toUtf8() + '"'), decodes, longText, -1,
            Reference::agrees);
        row("escaped key", game(js(R"('a','t\u0069tle':'b')")), decodes, u"b"_qs, -1,
            Reference::agrees);

        // Byte order marks: skipped opening the document, kept opening a string.
        row("document opening with a BOM", bom + game(js(R"('t')")), decodes, u"t"_qs, -1,
            Reference::agrees);
        row("string opening with a BOM", game('"' + bom + "t\""), decodes, u"\uFEFFt"_qs, -1,
            Reference::agreesOnceBomEscaped);
        row("string opening with two BOMs", game('"' + bom + bom + '"'), decodes,
            u"\uFEFF\uFEFF"_qs, -1, Reference::agreesOnceBomEscaped);
        row("string opening with an escaped BOM", game(js(R"('\ufefft')")), decodes, u"\uFEFFt"_qs,
            -1, Reference::agrees);
        // The mark stays part of the key, which makes it an unknown one. Were it dropped, the key
        // would duplicate title and the result would be u instead of t.
        row("key opening with a BOM", game(js(R"('t',')") + bom + js(R"(title':'u')")), decodes,
            u"t"_qs, -1, Reference::agrees);

        // Keys: the last duplicate wins; unknown values of any shape are skipped.
        row("duplicate key", game(js(R"('a','title':'b')")), decodes, u"b"_qs, -1,
            Reference::agrees);
        // The type of a value that a later duplicate replaces does not matter; in the next row the
        // mistyped value comes last and fails.
        row("mistyped then right", game(js(R"(5,'title':'b')")), decodes, u"b"_qs, -1,
            Reference::agrees);
        row("right then mistyped", game(js(R"('a','title':5)")), int(DecodeError::Kind::wrongType),
            u"« title » doit être une chaîne, pas un nombre"_qs, -1, Reference::agrees);
        row("numbers in an unknown key",
            game(js(R"('t')"),
                 js(R"(,'n':[0,-0,1.5e+3,-2E-2,0.0e0,123456789012345678901234567890])")),
            decodes, u"t"_qs, -1, Reference::agrees);
        // A double reaches about 1.8e308, so 1e400 does not fit, and 1e-400 is too small. The
        // grammar is still right, which is all an unknown key needs.
        row("numbers out of range", game(js(R"('t')"), js(R"(,'n':[1e400,-1e400,1e-400])")),
            decodes, u"t"_qs, -1, Reference::refusesNumber);
        row("everything in an unknown key",
            game(js(R"('t')"), js(R"(,'x':{'a':[true,false,null,{},[]],'b':'','t':{'title':1}})")),
            decodes, u"t"_qs, -1, Reference::agrees);
        // The outer array and the record take two levels and the nested arrays 1022, which makes
        // exactly 1024, the deepest that is accepted.
        row("1024 levels deep", game(js(R"('t')"), ",\"x\":" + nested(1022)), decodes, u"t"_qs, -1,
            Reference::agrees);
        row("whitespace everywhere",
            " \n\t\r[ \n{ \"slug\" :\"s\" , \"title\"\r:\t\"t\" ,\"slogan\":\"s\",\"description\""
            ":\"d\",\"demo\":\"x\",\"screenshot\":\"y\"\n}\r\n]\t ",
            decodes, u"t"_qs, -1, Reference::agrees);

        // Record faults: the first in field order, not in document order.
        row("fault order follows the fields",
            js(R"([{'screenshot':5,'title':7,'slogan':'s','description':'d','demo':'x'}])"),
            int(DecodeError::Kind::missingKey), u"« slug » est absente"_qs, -1, Reference::agrees);
        // The first record is already wrong, yet the x after the second one is what gets reported.
        // A record fault may only be returned once the whole document is known to be well formed.
        bad("a syntax fault outranks a record fault", js(R"([{'slug':1},{'slug':'a'}x])"),
            "caractère inattendu", "x", Reference::agrees);

        // Syntax faults, with the byte they are found at.
        bad("unknown escape", game(js(R"('a\qb')")), "échappement invalide", "\\q",
            Reference::accepts);
        // The fault is placed at the backslash that opens the escape, not at the digit g.
        bad("bad hex digit", game(js(R"('\u12g4')")), "échappement invalide", "\\u",
            Reference::agrees);
        bad("lone high surrogate", game(js(R"('\ud83d')")),
            "paire de substitution UTF-16 incomplète", "\\u", Reference::accepts);
        bad("lone low surrogate", game(js(R"('\ude00')")),
            "paire de substitution UTF-16 incomplète", "\\u", Reference::accepts);
        bad("surrogates reversed", game(js(R"('\ude00\ud83d')")),
            "paire de substitution UTF-16 incomplète", "\\u", Reference::accepts);
        // The second escape is valid by itself but is no low surrogate, so the fault lies at the
        // first one.
        bad("high surrogate then a letter", game(js(R"('\ud83d\u0041')")),
            "paire de substitution UTF-16 incomplète", "\\u", Reference::accepts);
        // The literal is split because a hex escape takes in every hex digit that follows: \x01b
        // would be the single character 0x1B.
        bad("raw control character",
            game("\"a\x01"
                 "b\""),
            "caractère de contrôle", "\x01", Reference::accepts);
        // A tab is white space between tokens but must be escaped inside a string.
        bad("raw tab", game("\"a\tb\""), "caractère de contrôle", "\t", Reference::accepts);
        bad("lone continuation byte", game("\"a\x80\""), "UTF-8 invalide", "\x80",
            Reference::agrees);
        // These two bytes would decode to 0x2F, the slash, which must be written as one byte. The
        // next row stretches the same character to three.
        bad("overlong slash", game("\"\xC0\xAF\""), "UTF-8 invalide", "\xC0", Reference::agrees);
        bad("overlong 3 bytes", game("\"\xE0\x80\xAF\""), "UTF-8 invalide", "\xE0",
            Reference::agrees);
        // These bytes would give U+D800, a surrogate, which UTF-8 may not encode.
        bad("surrogate in UTF-8", game("\"\xED\xA0\x80\""), "UTF-8 invalide", "\xED",
            Reference::agrees);
        // One past the last code point: these bytes would give U+110000.
        bad("beyond U+10FFFF", game("\"\xF4\x90\x80\x80\""), "UTF-8 invalide", "\xF4",
            Reference::agrees);
        // C3 needs a continuation byte and the closing quote is not one, so the fault is at C3.
        bad("sequence cut by the quote", game("\"\xC3\""), "UTF-8 invalide", "\xC3",
            Reference::agrees);
        // With 21 plain bytes before the bad one, the next two rows would catch a reader that goes
        // through plain text in blocks and loses the exact offset.
        const QByteArray longRun(21, 'a');
        bad("invalid byte after a long run", game('"' + longRun + "\xFF\""), "UTF-8 invalide",
            "\xFF", Reference::agrees);
        bad("control after a long run", game('"' + longRun + "\x1F\""), "caractère de contrôle",
            "\x1F", Reference::accepts);
        // With two faults in one string, the one that comes first in the bytes is reported; the
        // next row swaps them.
        bad("invalid byte before a bad escape", game("\"\xFF\\q\""), "UTF-8 invalide", "\xFF",
            Reference::agrees);
        bad("bad escape before an invalid byte", game("\"\\q\xFF\""), "échappement invalide", "\\q",
            Reference::agrees);
        bad("leading zero", game(js(R"('t')"), js(R"(,'n':012)")), "nombre invalide", "12",
            Reference::agrees);
        // The fault lies at the byte found where a digit was needed, here the brace that closes
        // the record.
        bad("no fraction digits", game(js(R"('t')"), js(R"(,'n':1.)")), "nombre invalide", "}",
            Reference::accepts);
        bad("no integer part", game(js(R"('t')"), js(R"(,'n':.5)")), "nombre invalide", ".5",
            Reference::accepts);
        bad("minus alone", game(js(R"('t')"), js(R"(,'n':-)")), "nombre invalide", "}",
            Reference::agrees);
        // A plus sign cannot begin a value at all, so this is an unexpected character, whereas a
        // leading point, as in .5, is reported as an invalid number.
        bad("plus sign", game(js(R"('t')"), js(R"(,'n':+1)")), "caractère inattendu", "+",
            Reference::agrees);
        bad("trailing garbage", game(js(R"('t')")) + " #", "contenu après la fin du document", "#",
            Reference::agrees);
        // The offset is given by hand because a search for the bracket would find the first one,
        // at 0.
        row("a second document", "[][]", malformed, u"contenu après la fin du document"_qs, 2,
            Reference::agrees);
        bad("trailing comma", "[{},]", "caractère inattendu", "]", Reference::agrees);
        bad("missing colon", js(R"([{'slug' 1}])"), "caractère inattendu", "1", Reference::agrees);
        bad("unquoted key", "[{slug:1}]", "caractère inattendu", "slug", Reference::agrees);
        bad("capitalised literal", "[True]", "caractère inattendu", "T", Reference::agrees);
        // An unterminated string is reported at its opening quote, offset 9 here, and not at the
        // end of the document.
        bad("cut inside a string", js(R"([{'slug':'ab)"), "chaîne non terminée", "\"ab",
            Reference::agrees);
        // The document is 8 bytes long and the fault lies just past its end, where there is no
        // text to search for.
        row("cut after a key", js(R"([{'slug')"), malformed, u"fin de document inattendue"_qs, 8,
            Reference::agrees);
        row("cut inside a literal", "[nul", malformed, u"fin de document inattendue"_qs, 4,
            Reference::agrees);
        const QByteArray tooDeep = game(js(R"('t')"), ",\"x\":" + nested(1023));
        // The first nested bracket is level 3, so the one 1022 places further on is level 1025,
        // the first beyond the limit.
        row("1025 levels deep", tooDeep, malformed, u"document trop imbriqué"_qs,
            tooDeep.indexOf('[', 1) + 1022, Reference::agrees);
        // A byte order mark is skipped only as the very first bytes of the document.
        bad("BOM after whitespace", " " + bom + "[]", "caractère inattendu", "\xEF",
            Reference::agrees);

        // Top-level scalars are reported by type.
        row("top-level string", js(R"('texte')"), notAnArray, u"pas une chaîne"_qs, -1,
            Reference::refusesScalar);
        row("top-level number", " -1.5e3 ", notAnArray, u"pas un nombre"_qs, -1,
            Reference::refusesScalar);
        row("top-level true", "true", notAnArray, u"pas un booléen"_qs, -1,
            Reference::refusesScalar);
        row("top-level null", "null", notAnArray, u"pas null"_qs, -1, Reference::refusesScalar);
        // The scalar itself is still checked: a bad escape in it is a syntax fault, which comes
        // before the complaint that the document is not an array.
        bad("top-level bad string", js(R"('\q')"), "échappement invalide", "\\q",
            Reference::agrees);
    }

    void trickyDocuments()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, kind);
        QFETCH(QString, detail);
        QFETCH(int, offset);
        QFETCH(Reference, reference);

        const DecodeResult<RemoteGame> ours = decodeFeed<RemoteGame>(json);
        if (kind < 0) {
            if (ours.error)
                QFAIL(qPrintable(ours.error->description()));
            QCOMPARE(ours.records.size(), 1);
            QCOMPARE(ours.records.first().title, detail);
        } else {
            QVERIFY(ours.error);
            QVERIFY(ours.records.isEmpty());
            QCOMPARE(int(ours.error->kind), kind);
            QVERIFY2(ours.error->description().contains(detail),
                     qPrintable(ours.error->description()));
            // Record faults and a wrong top-level type carry no byte offset, so their rows expect
            // -1.
            QCOMPARE(ours.error->offset, qsizetype(offset));
        }

        const reference::Result<RemoteGame> theirs = reference::decodeFeed<RemoteGame>(json);
        // Both decoders must succeed with the same records or both must fail. For malformed JSON
        // only the kind is compared, not the position or the reason; other faults go through
        // sameFault.
        const auto agrees = [&ours](const reference::Result<RemoteGame>& r) {
            if (!ours.error)
                return !r.decoded.error && reference::sameRecords(ours.records, r.decoded.records);
            if (!r.decoded.error)
                return false;
            return ours.error->kind == DecodeError::Kind::malformedJson
                       ? r.decoded.error->kind == DecodeError::Kind::malformedJson
                       : reference::sameFault(*ours.error, *r.decoded.error);
        };
        switch (reference) {
        case Reference::agrees:
            QVERIFY(agrees(theirs));
            break;
        case Reference::accepts:
            QVERIFY(!theirs.decoded.error);
            break;
        case Reference::agreesOnceBomEscaped:
            // The plain document must really give a different result, so the row fails if the two
            // decoders ever come to agree on it.
            QVERIFY(!agrees(theirs));
            QVERIFY(
                agrees(reference::decodeFeed<RemoteGame>(reference::escapeByteOrderMarks(json))));
            break;
        case Reference::refusesNumber:
            QCOMPARE(theirs.parseError, QJsonParseError::IllegalNumber);
            break;
        case Reference::refusesScalar:
            QCOMPARE(theirs.parseError, QJsonParseError::IllegalValue);
            break;
        }
    }

    // The reader alone on single values: checking a value and reading it agree.
    void readerFaults_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("offset");

        using F = JsonReader::Fault;
        QTest::newRow("nothing") << QByteArray() << int(F::unexpectedEnd) << 0;
        // Offsets count the skipped mark, so the end of this document is at 3.
        QTest::newRow("BOM alone") << QByteArray("\xEF\xBB\xBF") << int(F::unexpectedEnd) << 3;
        QTest::newRow("string") << js(R"('a\'b')") << int(F::none) << -1;
        QTest::newRow("cut escape") << js(R"('a\)") << int(F::unterminatedString) << 0;
        QTest::newRow("cut \\u") << js(R"('\u00)") << int(F::unterminatedString) << 0;
        QTest::newRow("cut pair") << js(R"('\ud83d\)") << int(F::unterminatedString) << 0;
        // The character is cut off by the end of the document, so the string counts as
        // unterminated and not as invalid UTF-8.
        QTest::newRow("cut UTF-8") << QByteArray("\"\xE2\x82") << int(F::unterminatedString) << 0;
        // The opening quote is byte 0 and the first escape takes bytes 1 to 6, so the faulty
        // second one starts at 7.
        QTest::newRow("bad hex in pair") << js(R"('\ud83d\uDXYZ')") << int(F::invalidEscape) << 7;
        QTest::newRow("number") << QByteArray("-0.5E-7") << int(F::none) << -1;
        QTest::newRow("exponent without digits")
            << QByteArray("1e+x") << int(F::invalidNumber) << 3;
        // Where the input stops, the fault is an unexpected end; a wrong byte in the same place,
        // as in the row before, makes the number invalid.
        QTest::newRow("cut exponent") << QByteArray("1e") << int(F::unexpectedEnd) << 2;
        // 12 is a complete number, so skipValue() succeeds and it is finish() that refuses the a.
        QTest::newRow("number then garbage") << QByteArray("12a") << int(F::trailingContent) << 2;
        QTest::newRow("literal") << QByteArray(" false ") << int(F::none) << -1;
        // The offset is that of the first letter that differs, not of the start of the word.
        QTest::newRow("misspelt literal") << QByteArray("nulL") << int(F::unexpectedCharacter) << 3;
        QTest::newRow("1024 deep") << nested(1024) << int(F::none) << -1;
        QTest::newRow("1025 deep") << nested(1025) << int(F::tooDeep) << 1024;
        QByteArray objects;
        for (int i = 0; i < 1025; ++i)
            objects += js(R"({'a':)");
        // Each level is 5 bytes long, so the brace of level 1025 is at 5 * 1024 = 5120. The
        // objects are never closed, but the depth fault comes before the end is reached.
        QTest::newRow("1025 objects deep") << objects << int(F::tooDeep) << 5 * 1024;
        QTest::newRow("empty containers") << js(R"([{},[],{'':[]}])") << int(F::none) << -1;
        QTest::newRow("missing comma") << QByteArray("[1 2]") << int(F::unexpectedCharacter) << 3;
        QTest::newRow("object cut after comma") << js(R"({'a':1,)") << int(F::unexpectedEnd) << 7;
        // The vertical tab is not among the four white space characters of JSON.
        QTest::newRow("vertical tab") << QByteArray("[\v]") << int(F::unexpectedCharacter) << 1;
    }

    void readerFaults()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, fault);
        QFETCH(int, offset);

        JsonReader reader(json);
        // Both calls are needed: skipValue() checks one value, and finish() that nothing but white
        // space follows it. finish() is not called if the first one fails.
        const bool valid = reader.skipValue() && reader.finish();
        QCOMPARE(valid, fault == int(JsonReader::Fault::none));
        QCOMPARE(int(reader.fault()), fault);
        QCOMPARE(reader.faultOffset(), qsizetype(offset));
        // Once failed, the reader stays failed.
        QString ignored;
        QVERIFY(valid || (!reader.peek() && !reader.readString(ignored) && !reader.finish()));
    }

    void badElementInsideAStringArrayIsNamed()
    {
        QJsonObject record = validRecord(Feed::webApps);
        record.insert(u"images"_qs, QJsonArray{u"a.png"_qs, QJsonValue::Null});
        const auto result = decodeFeed<RemoteApp>(documentWithSecond(Feed::webApps, record));
        QVERIFY(result.error);
        // Elements are counted from 0 like records, so the null after a.png is element 1.
        QCOMPARE(result.error->elementIndex, 1);
        QCOMPARE(
            result.error->description(),
            u"Enregistrement 1 : l'élément 1 de la clé « images » doit être une chaîne, pas null."_qs);
    }

    void valuesAreReadAsWritten()
    {
        QJsonObject record = validRecord(Feed::installables);
        record.insert(u"title"_qs, u"Éditeur  Pro"_qs);
        // A null and a missing key, as with chips below, must both leave the optional empty.
        record.insert(u"isMore"_qs, QJsonValue::Null);
        record.remove(u"chips"_qs);
        const auto result =
            decodeFeed<RemoteInstallableApp>(QJsonDocument(QJsonArray{record}).toJson());
        QVERIFY(!result.error);
        const RemoteInstallableApp& app = result.records.first();
        QCOMPARE(app.title, u"Éditeur  Pro"_qs);
        QCOMPARE(app.icon, u"📝"_qs);
        QCOMPARE(app.visualEmoji, std::optional(u"✨"_qs));
        // Tests that no value is held, not that the value is false: the null must not turn into
        // false.
        QVERIFY(!app.isMore);
        QVERIFY(!app.chips);

        // Encoding back writes the same keys; absent optionals stay absent.
        const QJsonObject encoded = toJson(app);
        QVERIFY(!encoded.contains(u"chips"_qs));
        QVERIFY(!encoded.contains(u"isMore"_qs));
        QCOMPARE(encoded.value(u"palette"_qs), record.value(u"palette"_qs));
    }

    void recordsAreEqualByIdentifier()
    {
        RemoteGame a{.slug = u"bulles"_qs, .title = u"A"_qs};
        RemoteGame b{.slug = u"bulles"_qs, .title = u"B"_qs};
        // The titles differ but the slug is the same, so the records are equal. A comparison of
        // whole records therefore says nothing about their other fields.
        QCOMPARE(a, b);
        // Equal values must have equal hashes, or QHash and QSet lookups would miss them; the hash
        // must not take in a field that equality ignores.
        QCOMPARE(qHash(a), qHash(b));
        QVERIFY(!(RemoteVideo{.id = u"1"_qs} == RemoteVideo{.id = u"2"_qs}));
    }
};

QTEST_GUILESS_MAIN(TestFeedDecoder)
#include "tst_feeddecoder.moc"
