// The pages a window goes back and forward through: the rules, and the history that follows the
// state of a window.

#include "isolatedprofile.h"
#include "state/portfolioviewmodel.h"
#include "testservices.h"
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

QTEST_MAIN(TestNavigationHistory)
#include "tst_navigationhistory.moc"
