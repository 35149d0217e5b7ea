#include "services/interesttracker.h"

#include <QSignalSpy>
#include <QTest>

namespace {

AppItem app(const char16_t* name, const char16_t* description = u"", QStringList slogans = {},
            QStringList highlights = {}, QStringList motivation = {})
{
    return AppItem(AppItemFields{.slug = QString::fromUtf16(name).toLower(),
                                 .name = QString::fromUtf16(name),
                                 .description = QString::fromUtf16(description),
                                 .slogans = std::move(slogans),
                                 .highlights = std::move(highlights),
                                 .motivation = std::move(motivation)});
}

QStringList names(const QList<AppItem>& apps)
{
    QStringList list;
    for (const AppItem& a : apps)
        list << a.name();
    return list;
}

const QList<AppItem>& catalogue()
{
    static const QList<AppItem> apps{
        app(u"Photo Studio", u"Retouchez vos images."),
        app(u"Carte", u"Une carte de Lyon."),
        app(u"Musique", u"Écoutez.", {}, {u"Playlists musique"_qs}),
        app(u"École", u"Apprendre à lire."),
        app(u"Mémo", u"Notes", {}, {}, {u"Pour la musique"_qs}),
        app(u"Trajet", u"Carte musique et carte des trains."),
        app(u"Solo", u"Sans-espace."),
    };
    return apps;
}

} // namespace

class TestInterestTracker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void countsRankMostViewedFirst()
    {
        InterestTracker tracker;
        QVERIFY(tracker.topApps().isEmpty() && tracker.suggestedAppIds().isEmpty());
        const AppItem a = app(u"A"), b = app(u"B");
        const VideoItem c(VideoItemFields{.title = u"C"_qs});
        QSignalSpy suggested(&tracker, &InterestTracker::suggestedAppIdsChanged);
        for (const PortfolioItem& item : {PortfolioItem(a), PortfolioItem(b), PortfolioItem(a),
                                          PortfolioItem(c), PortfolioItem(c), PortfolioItem(a)})
            tracker.recordView(item);
        const QList<QUuid> expected{a.id(), c.id(), b.id()};
        QCOMPARE(tracker.topApps(), expected);
        QCOMPARE(tracker.suggestedAppIds(), expected);
        QCOMPARE(tracker.viewCount(c.id()), 2);
        // [a] [a b] [a b] [a c b]... only actual changes of the list notify.
        QCOMPARE(suggested.count(), 4);
    }

    void capsAtSixAndTen()
    {
        InterestTracker tracker;
        QList<QUuid> opened;
        for (int i = 0; i < 12; ++i) {
            const AppItem item = app(u"x");
            opened << item.id();
            tracker.recordView(item);
        }
        QCOMPARE(tracker.topApps(), opened.mid(0, 6)); // equal counts: first viewed first
        QCOMPARE(tracker.suggestedAppIds(), opened.mid(0, 10));
    }

    void search_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("empty query keeps everything") << QString() << names(catalogue());
        QTest::newRow("case ignored, direct pass in catalogue order")
            << u"PHOTO"_qs << QStringList{u"Photo Studio"_qs};
        QTest::newRow("diacritics matter") << u"ecole"_qs << QStringList();
        QTest::newRow("accented query") << u"école"_qs << QStringList{u"École"_qs};
        QTest::newRow("highlights are searched") << u"playlists"_qs << QStringList{u"Musique"_qs};
        QTest::newRow("motivation is not") << u"pour"_qs << QStringList();
        QTest::newRow("one space is a query")
            << u" "_qs
            << QStringList{u"Photo Studio"_qs, u"Carte"_qs, u"Musique"_qs, u"École"_qs,
                           u"Trajet"_qs};
        // No field holds "carte musique trains": tokens "carte", " ", "musique", " ", "trains".
        // Trajet scores 5; Photo Studio, Carte and Musique 4 each (ties in catalogue order),
        // École 2 through its spaces alone.
        QTest::newRow("token pass ranks by matching pairs")
            << u"carte musique trains"_qs
            << QStringList{u"Trajet"_qs, u"Photo Studio"_qs, u"Carte"_qs, u"Musique"_qs,
                           u"École"_qs};
    }

    void search()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        QCOMPARE(names(InterestTracker::smartFilter(catalogue(), query)), expected);
        QCOMPARE(names(SearchIndex(catalogue(), QLocale::system()).filter(query)), expected);
    }
};

QTEST_GUILESS_MAIN(TestInterestTracker)
#include "tst_interesttracker.moc"
