#include "feeds/feeddecoder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {

enum class Feed { webApps, installables, videos, games };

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
    return sample.isString() ? QJsonValue(42) : QJsonValue(u"texte"_qs);
}

struct Outcome {
    qsizetype count = 0;
    std::optional<DecodeError> error;
};

Outcome decode(Feed feed, const QByteArray& json)
{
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

QByteArray documentWithSecond(Feed feed, const QJsonObject& second)
{
    return QJsonDocument(QJsonArray{validRecord(feed), second}).toJson(QJsonDocument::Compact);
}

} // namespace

Q_DECLARE_METATYPE(Feed)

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
        const int missing = int(DecodeError::Kind::missingKey);
        const int wrong = int(DecodeError::Kind::wrongType);
        for (const auto& [feed, name] : feeds) {
            QJsonObject extra = validRecord(feed);
            extra.insert(u"unknownKey"_qs, QJsonArray{1, 2});
            QTest::addRow("%s valid with an extra key", name)
                << feed << documentWithSecond(feed, extra) << true << QString() << 0;

            for (const KeySpec& spec : keysOf(feed)) {
                const QByteArray key = spec.key.toUtf8();
                QJsonObject absent = validRecord(feed);
                absent.remove(spec.key);
                QJsonObject null = validRecord(feed);
                null.insert(spec.key, QJsonValue::Null);
                QJsonObject mistyped = validRecord(feed);
                mistyped.insert(spec.key, wrongTypeFor(spec.sample));

                QTest::addRow("%s %s absent", name, key.constData())
                    << feed << documentWithSecond(feed, absent) << !spec.required << spec.key
                    << missing;
                QTest::addRow("%s %s null", name, key.constData())
                    << feed << documentWithSecond(feed, null) << !spec.required << spec.key
                    << wrong;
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
            if (outcome.error)
                QFAIL(qPrintable(outcome.error->description()));
            QCOMPARE(outcome.count, 2);
            return;
        }
        QVERIFY(outcome.error);
        QCOMPARE(outcome.count, 0); // all or nothing
        QCOMPARE(int(outcome.error->kind), kind);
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

        const int none = -1;
        QTest::newRow("empty array") << QByteArray("[]") << 0 << none << QString();
        QTest::newRow("whitespace around") << QByteArray(" \n [ ] \n") << 0 << none << QString();
        QTest::newRow("empty body")
            << QByteArray() << -1 << int(DecodeError::Kind::emptyDocument) << u"vide"_qs;
        QTest::newRow("only spaces")
            << QByteArray("   ") << -1 << int(DecodeError::Kind::emptyDocument) << u"vide"_qs;
        QTest::newRow("object") << QByteArray(R"({"slug":"a"})") << -1
                                << int(DecodeError::Kind::notAnArray) << u"tableau"_qs;
        QTest::newRow("not json") << QByteArray("<html>oops</html>") << -1
                                  << int(DecodeError::Kind::malformedJson) << u"position 1"_qs;
        QTest::newRow("cut off") << QByteArray(R"([{"id":"v1","title":)") << -1
                                 << int(DecodeError::Kind::malformedJson) << u"JSON invalide"_qs;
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

    void badElementInsideAStringArrayIsNamed()
    {
        QJsonObject record = validRecord(Feed::webApps);
        record.insert(u"images"_qs, QJsonArray{u"a.png"_qs, QJsonValue::Null});
        const auto result = decodeFeed<RemoteApp>(documentWithSecond(Feed::webApps, record));
        QVERIFY(result.error);
        QCOMPARE(result.error->elementIndex, 1);
        QCOMPARE(
            result.error->description(),
            u"Enregistrement 1 : l'élément 1 de la clé « images » doit être une chaîne, pas null."_qs);
    }

    void valuesAreReadAsWritten()
    {
        QJsonObject record = validRecord(Feed::installables);
        record.insert(u"title"_qs, u"Éditeur  Pro"_qs);
        record.insert(u"isMore"_qs, QJsonValue::Null);
        record.remove(u"chips"_qs);
        const auto result =
            decodeFeed<RemoteInstallableApp>(QJsonDocument(QJsonArray{record}).toJson());
        QVERIFY(!result.error);
        const RemoteInstallableApp& app = result.records.first();
        QCOMPARE(app.title, u"Éditeur  Pro"_qs);
        QCOMPARE(app.icon, u"📝"_qs);
        QCOMPARE(app.visualEmoji, std::optional(u"✨"_qs));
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
        QCOMPARE(a, b);
        QCOMPARE(qHash(a), qHash(b));
        QVERIFY(!(RemoteVideo{.id = u"1"_qs} == RemoteVideo{.id = u"2"_qs}));
    }
};

QTEST_GUILESS_MAIN(TestFeedDecoder)
#include "tst_feeddecoder.moc"
