/*
 * Checks the value types of the catalogue: moving, copying and comparing apps and videos, turning
 * category text into a category, and the built-in sample apps. The tests share no members, so they
 * can run in any order; what several of them do read is the one list behind AppItem::sampleApps(),
 * which they copy from or hold by const reference. categoryFromRawValue() runs once per row of its
 * _data function. No test needs a window, a file or the network.
 */
#include "model/appcategory.h"
#include "model/appitem.h"
#include "model/portfolioitem.h"

#include <QSet>
#include <QTest>

class TestCatalogModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Views hand values around freely (QML passes them by value, lists move them): a value that
    // was moved from must still read as an empty value, not crash.
    void movedFromValuesStayReadable()
    {
        // This is a copy, so the move below empties the local value and leaves the shared sample
        // list whole. The name comparison two lines down relies on that.
        AppItem app = AppItem::sampleApps().first();
        AppItem taken = std::move(app);
        QCOMPARE(taken.name(), AppItem::sampleApps().first().name());
        // Both sides read the moved-from app, once through the wrapper and once directly. The test
        // asks that reading works and that the two agree, not for a particular id.
        QCOMPARE(PortfolioItem(app).id(), app.id());
        // Writing to a moved-from value has to work too, and the new colour must not show up in
        // the value that took over its contents.
        app.setDominantColorHex(u"FF0000"_qs);
        QCOMPARE(app.dominantColorHex(), std::optional<QString>(u"FF0000"_qs));
        QVERIFY(!taken.dominantColorHex() || *taken.dominantColorHex() != u"FF0000"_qs);

        // A default video has no title before or after the move, so both titles compare equal. Its
        // id text must still have some length.
        VideoItem video;
        VideoItem other = std::move(video);
        QCOMPARE(video.title(), other.title());
        QVERIFY(video.idText().size() > 0);
    }

    void categoryFromRawValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected"); // -1: no category

        QTest::newRow("games") << u"Jeux Vidéo"_qs << int(AppCategory::games);
        // The escape takes exactly four hex digits, so this is a plain e, the combining acute
        // accent and then the letter o. It has to find the same category as the row above, which
        // uses the single composed letter.
        QTest::newRow("decomposed e-acute") << u"Jeux Vide\u0301o"_qs << int(AppCategory::games);
        QTest::newRow("web") << u"Apps Web"_qs << int(AppCategory::web);
        QTest::newRow("videos") << u"Vidéos"_qs << int(AppCategory::videos);
        // Apart from the way an accent is encoded, the match is exact: a change of case, a lost
        // accent or an extra space gives no category.
        QTest::newRow("lower case") << u"jeux vidéo"_qs << -1;
        QTest::newRow("no accent") << u"Jeux Video"_qs << -1;
        QTest::newRow("empty") << QString() << -1;
        QTest::newRow("trailing space") << u"Apps iOS "_qs << -1;
    }

    void categoryFromRawValue()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        const std::optional<AppCategory> category = AppCategory::fromRawValue(text);
        // Any negative number stands for "no category". The optional has to be tested before
        // category->value() is read.
        if (expected < 0) {
            QVERIFY(!category);
        } else {
            QVERIFY(category);
            QCOMPARE(int(category->value()), expected);
        }
    }

    void categoriesInDisplayOrderWithTheirData()
    {
        QStringList raw, icons;
        for (AppCategory category : AppCategory::allCases()) {
            raw << category.rawValue();
            icons << category.icon();
            // The raw value serves as id and title as well, so changing one raw value changes what
            // is shown and what is looked up.
            QCOMPARE(category.id(), category.rawValue());
            QCOMPARE(category.title(), category.rawValue()); // no translation ships
            QCOMPARE(AppCategory::fromRawValue(category.rawValue()), category);
        }
        // Both lists are filled in one loop over allCases(), so they pin the display order as well
        // as the texts: the icon at index 3 belongs to the category at index 3.
        QCOMPARE(raw, (QStringList{u"Apps Web"_qs, u"Apps macOS"_qs, u"Apps iOS"_qs,
                                   u"Jeux Vidéo"_qs, u"Vidéos"_qs}));
        QCOMPARE(icons, (QStringList{u"globe"_qs, u"macbook"_qs, u"iphone"_qs, u"gamecontroller"_qs,
                                     u"play.rectangle"_qs}));
        QCOMPARE(AppCategory(AppCategory::games).localizedSubtitle(),
                 u"Jeux vidéo créés par Olvané"_qs);
    }

    void appsAreEqualByIdAlone()
    {
        // One id is given to two apps with different fields, and the same fields to two apps with
        // different ids, so equality by id and equality by content would give opposite results
        // here.
        const QUuid id = QUuid::createUuid();
        const AppItem a(AppItemFields{.slug = u"a"_qs, .name = u"Alpha"_qs}, id);
        const AppItem b(AppItemFields{.slug = u"b"_qs, .name = u"Beta"_qs}, id);
        const AppItem twin(a.fields()); // same fields, fresh id
        QCOMPARE(a, b);
        QCOMPARE(qHash(a), qHash(b));
        QVERIFY(a != twin);
        // a and b share an id and collapse into one entry, twin has its own: three values, two
        // entries. This needs equal items to hash alike, which is checked just above.
        QCOMPARE(QSet<AppItem>({a, b, twin}).size(), 2);
    }

    void videoIdTextIsCanonical()
    {
        const QUuid id(u"{6ba7b810-9dad-11d1-80b4-00c04fd430c8}"_qs);
        const VideoItem video(VideoItemFields{.title = u"T"_qs}, id);
        // The text form is upper case and has no braces, unlike what QUuid::toString() gives by
        // default.
        QCOMPARE(video.idText(), u"6BA7B810-9DAD-11D1-80B4-00C04FD430C8"_qs);
        QCOMPARE(PortfolioItem(video).id(), id);
        QVERIFY(PortfolioItem(video).isVideo());
        // A wrapped video must yield nothing when asked for an app, so callers can test the result
        // instead of the kind.
        QVERIFY(!PortfolioItem(video).appIf());
    }

    void settingTheColourOfACopyLeavesTheOriginal()
    {
        const AppItem original(AppItemFields{.slug = u"a"_qs});
        AppItem copy = original;
        copy.setDominantColorHex(u"FF8800"_qs);
        QCOMPARE(copy.dominantColorHex(), std::optional(u"FF8800"_qs));
        // A colour set on the copy must not travel back through any data the two values share.
        QVERIFY(!original.dominantColorHex());
        QCOMPARE(copy, original); // still the same item
    }

    void sampleAppsAreBuiltOnce()
    {
        // Bound as references on purpose: the address comparison below would mean nothing with two
        // local copies.
        const QList<AppItem>& first = AppItem::sampleApps();
        const QList<AppItem>& second = AppItem::sampleApps();
        QCOMPARE(first.size(), 9);
        QCOMPARE(&first, &second);
        QSet<QUuid> ids;
        for (const AppItem& app : first) {
            ids.insert(app.id());
            QVERIFY(!app.url() && !app.demoURL() && !app.githubURL() && !app.dominantColorHex());
            QVERIFY(app.images().isEmpty());
            QCOMPARE(app.slogans().size(), 1);
            QCOMPARE(app.highlights().size(), 3);
            QCOMPARE(app.motivation().size(), 1);
            QVERIFY(app.category() != AppCategory::web && app.category() != AppCategory::videos);
        }
        // Nine apps and nine ids: since equality looks at the id alone, a repeated id would make
        // two sample apps count as one.
        QCOMPARE(ids.size(), 9);
    }

    void sampleAppsMatchTheTable()
    {
        const QList<AppItem>& apps = AppItem::sampleApps();
        QStringList slugs;
        for (const AppItem& app : apps)
            slugs << app.slug();
        QCOMPARE(slugs, (QStringList{u"olvane-editor"_qs, u"olvane-media"_qs, u"olvane-terminal"_qs,
                                     u"olvane-fit"_qs, u"olvane-music"_qs, u"olvane-camera"_qs,
                                     u"olvane-quest"_qs, u"olvane-puzzle"_qs, u"olvane-race"_qs}));
        // Positions count from zero, so 6 is the seventh slug in the list above. The checks by
        // position below depend on that order.
        const AppItem& quest = apps.at(6);
        QCOMPARE(quest.name(), u"OlvaneQuest"_qs);
        QCOMPARE(quest.category(), AppCategory::games);
        QCOMPARE(
            quest.description(),
            u"Jeu d'aventure en monde ouvert avec quêtes dynamiques et graphismes époustouflants."_qs);
        QCOMPARE(quest.slogans(), QStringList{u"L'aventure vous attend"_qs});
        QCOMPARE(quest.highlights(),
                 (QStringList{u"Monde ouvert"_qs, u"Quêtes dynamiques"_qs, u"Graphismes 3D"_qs}));
        QCOMPARE(apps.at(5).motivation(),
                 QStringList{u"La meilleure caméra est celle que vous avez avec vous"_qs});
        QCOMPARE(apps.at(1).highlights().at(1), u"Playlists adaptatives"_qs);
        QCOMPARE(apps.at(3).category(), AppCategory::iOS);
        QCOMPARE(apps.at(2).category(), AppCategory::macOS);
    }
};

QTEST_GUILESS_MAIN(TestCatalogModel)
#include "tst_catalogmodel.moc"
