// The pages a window goes back and forward through: the rules, and the history that follows the
// state of a window.

#include "isolatedprofile.h"
#include "state/portfolioviewmodel.h"
#include "testservices.h"
#include "ui/navigationcenter.h"
#include "ui/navigationhistory.h"

#include <QSignalSpy>
#include <QtTest>

class TestNavigationHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rules_data();
    void rules();
    void followsTheStateOfAWindow();
    void everyNavigationIsOnePage_data();
    void everyNavigationIsOnePage();
    void aSearchIsOnePageWhereverItStarts_data();
    void aSearchIsOnePageWhereverItStarts();

private:
    IsolatedProfile m_profile;
};

void TestNavigationHistory::rules_data()
{
    // Steps: a word visits that page, "<" goes back, ">" goes forward.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("canGoBack");
    QTest::addColumn<bool>("canGoForward");

    QTest::newRow("first page") << u"home"_qs << 100 << u"home"_qs << 1 << false << false;
    QTest::newRow("pages are pushed")
        << u"home cat app"_qs << 100 << u"app"_qs << 3 << true << false;
    QTest::newRow("back") << u"home cat app <"_qs << 100 << u"cat"_qs << 3 << true << true;
    QTest::newRow("back to the first")
        << u"home cat app < <"_qs << 100 << u"home"_qs << 3 << false << true;
    QTest::newRow("back from the first does nothing")
        << u"home cat < < <"_qs << 100 << u"home"_qs << 2 << false << true;
    QTest::newRow("forward") << u"home cat app < < >"_qs << 100 << u"cat"_qs << 3 << true << true;
    QTest::newRow("forward at the end does nothing")
        << u"home cat < > >"_qs << 100 << u"cat"_qs << 2 << true << false;
    QTest::newRow("a new page clears the forward pages")
        << u"home cat app < < fav"_qs << 100 << u"fav"_qs << 2 << true << false;
    QTest::newRow("the page shown is not pushed twice")
        << u"home cat cat app app"_qs << 100 << u"app"_qs << 3 << true << false;
    QTest::newRow("the page back to is not pushed again")
        << u"home cat < home"_qs << 100 << u"home"_qs << 2 << false << true;
    QTest::newRow("a page seen before is pushed again")
        << u"home cat home"_qs << 100 << u"home"_qs << 3 << true << false;
    QTest::newRow("the oldest pages go past the capacity")
        << u"a b c d e < < < <"_qs << 3 << u"c"_qs << 3 << false << true;

    QStringList many;
    for (int page = 0; page < 150; ++page)
        many << u"p%1"_qs.arg(page);
    QTest::newRow("a hundred pages at most") << many.join(u' ') << int(PageHistory::defaultCapacity)
                                             << u"p149"_qs << 100 << true << false;
}

void TestNavigationHistory::rules()
{
    QFETCH(QString, steps);
    QFETCH(int, capacity);
    PageHistory history(capacity);
    for (const QString& step : steps.split(u' ')) {
        if (step == u"<")
            history.back();
        else if (step == u">")
            history.forward();
        else {
            HistoryPage page;
            page.key = step;
            history.visit(page);
        }
    }
    QTEST(history.current()->key, "shown");
    QTEST(history.size(), "length");
    QTEST(history.canGoBack(), "canGoBack");
    QTEST(history.canGoForward(), "canGoForward");
}

// Writes made together are one page; back and forward write the selections of the page they step
// to, and the page left keeps where it was scrolled to and the card that was opened from it.
void TestNavigationHistory::followsTheStateOfAWindow()
{
    TestServices test;
    PortfolioViewModel state(test.services());
    NavigationHistory history;
    history.setViewModel(&state);
    QSignalSpy entered(&history, &NavigationHistory::entered);
    const AppItem first = AppItem::sampleApps().at(0);
    const AppItem second = AppItem::sampleApps().at(1);

    QCOMPARE(history.currentPage(), u"home"_qs);
    state.setSelectedCategory(AppCategory::games);
    state.setIsShowingFavorites(false);
    QTRY_COMPARE(history.currentPage(), u"category:Jeux Vidéo"_qs);
    history.noteScroll(420);
    state.selectAndOpen(first);
    QTRY_COMPARE(history.currentPage(), u"app:"_qs + first.slug());
    state.selectAndOpen(second);
    QTRY_COMPARE(history.length(), 4);

    entered.clear();
    QVERIFY(history.back());
    QCOMPARE(state.selectedItem()->app().slug(), first.slug());
    QCOMPARE(entered.takeFirst(), (QVariantList{0.0, QString(u"app:"_qs + second.slug())}));
    QVERIFY(history.back());
    QVERIFY(!state.selectedItem());
    QCOMPARE(state.selectedCategory()->value(), AppCategory::games);
    QCOMPARE(entered.takeFirst(), (QVariantList{420.0, QString(u"app:"_qs + first.slug())}));
    QVERIFY(history.forward());
    QCOMPARE(state.selectedItem()->app().slug(), first.slug());
    QCOMPARE(history.length(), 4);
    QVERIFY(history.canGoForward());

    // A page recorded while back: the one ahead goes.
    state.setSelectedItem(std::nullopt);
    state.setSelectedCategory(std::nullopt);
    state.setIsShowingFavorites(true);
    QTRY_COMPARE(history.currentPage(), u"favorites"_qs);
    QVERIFY(!history.canGoForward());
    QCOMPARE(history.length(), 4);
}

void TestNavigationHistory::everyNavigationIsOnePage_data()
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("page");
    QTest::newRow("home") << u"home"_qs << u"home"_qs;
    QTest::newRow("favourites") << u"favorites"_qs << u"favorites"_qs;
    QTest::newRow("category") << u"category"_qs << u"category:Apps macOS"_qs;
    QTest::newRow("collection") << u"collection"_qs << u"collection:jeux"_qs;
}

// From an app's page, any navigation shows its destination as one page, and back comes to the
// app again.
void TestNavigationHistory::everyNavigationIsOnePage()
{
    QFETCH(QString, destination);
    TestServices test;
    PortfolioViewModel state(test.services());
    NavigationHistory history;
    history.setViewModel(&state);
    const AppItem app = AppItem::sampleApps().at(0);
    state.selectAndOpen(app);
    QTRY_COMPARE(history.currentPage(), u"app:"_qs + app.slug());

    if (destination == u"home")
        NavigationRules::showHome(state);
    else if (destination == u"favorites")
        NavigationRules::showFavorites(state);
    else if (destination == u"category")
        NavigationRules::showCategory(state, AppCategory::macOS);
    else
        NavigationRules::showCollection(state,
                                        SmartCollection(u"jeux"_qs, u"Jeux"_qs, u"star"_qs, {app}));
    QFETCH(QString, page);
    QTRY_COMPARE(history.currentPage(), page);
    QCOMPARE(history.length(), 3);
    QVERIFY(!state.selectedItem());

    QVERIFY(history.back());
    QCOMPARE(state.selectedItem()->app().slug(), app.slug());
}

void TestNavigationHistory::aSearchIsOnePageWhereverItStarts_data()
{
    QTest::addColumn<QString>("start");
    QTest::newRow("home") << u"home"_qs;
    QTest::newRow("app") << u"app"_qs;
    QTest::newRow("category") << u"category"_qs;
}

// Typed on any page, the search shows its results as one page however long the text; back
// returns to the page it started from, without the text, and forward brings the text again;
// Esc (or a field emptied) ends it on the page it started from.
void TestNavigationHistory::aSearchIsOnePageWhereverItStarts()
{
    QFETCH(QString, start);
    TestServices test;
    PortfolioViewModel state(test.services());
    NavigationHistory history;
    history.setViewModel(&state);
    const AppItem app = AppItem::sampleApps().at(0);
    if (start == u"app")
        state.selectAndOpen(app);
    else if (start == u"category")
        NavigationRules::showCategory(state, AppCategory::games);
    QTRY_VERIFY(history.currentPage().startsWith(start));
    const int before = history.length();

    for (const QString& typed : {u"l"_qs, u"ly"_qs, u"lyo"_qs}) {
        history.search(typed);
        QCoreApplication::processEvents();
    }
    QTRY_COMPARE(history.currentPage(), u"search"_qs);
    QCOMPARE(history.length(), before + 1);
    QVERIFY(!state.selectedItem() && !state.selectedCategory());

    QVERIFY(history.back());
    QVERIFY(history.currentPage().startsWith(start));
    QCOMPARE(state.searchText(), QString());
    QCOMPARE(state.selectedItem().has_value(), start == u"app");
    QVERIFY(history.forward());
    QCOMPARE(state.searchText(), u"lyo"_qs);
    QVERIFY(!state.selectedItem());

    history.endSearch();
    QVERIFY(history.currentPage().startsWith(start));
    QCOMPARE(state.searchText(), QString());
    QCOMPARE(state.selectedCategory().has_value(), start == u"category");

    // Emptied by hand, the field ends the search the same way.
    history.search(u"x"_qs);
    QTRY_COMPARE(history.currentPage(), u"search"_qs);
    history.search(QString());
    QVERIFY(history.currentPage().startsWith(start));
    QCOMPARE(history.length(), before + 1);
}

QTEST_MAIN(TestNavigationHistory)
#include "tst_navigationhistory.moc"
