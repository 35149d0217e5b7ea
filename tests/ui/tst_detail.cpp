// The rules of the category, detail, favourites and collection pages: adaptive columns, shown
// addresses, QR codes, rounded pictures, and the facts the detail page follows.

#include "app/demoserver.h"
#include "isolatedprofile.h"
#include "services/cloudsyncservice.h"
#include "state/portfolioviewmodel.h"
#include "testservices.h"
#include "ui/pages/appfacts.h"
#include "ui/pages/details.h"
#include "ui/pages/qrcode.h"
#include "ui/pages/remoteimage.h"

#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Checks the layout arithmetic, QR encoding, picture drawing and app facts behind the detail
// pages. The grid, width and scroll tests call functions of Details with tables of edge values and
// need no setup. The facts tests load a fixture portfolio through a local DemoServer into a
// PortfolioViewModel, then compare what AppFacts derives from it. They share one server and one
// set of services, so a test that changes state has to restore it or compare with the value it
// started from.
AppItem appWith(std::optional<QString> url, std::optional<QString> demo,
                std::optional<QString> github = std::nullopt)
{
    AppItemFields f;
    f.slug = u"essai"_qs;
    f.name = u"Essai"_qs;
    f.url = std::move(url);
    f.demoURL = std::move(demo);
    f.githubURL = std::move(github);
    return AppItem(std::move(f));
}

// A finder pattern: a dark 7 × 7 ring, a light ring inside, a dark 3 × 3 centre.
bool isFinder(const QrMatrix& m, int left, int top)
{
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 7; ++x) {
            const bool ring = x == 0 || y == 0 || x == 6 || y == 6;
            const bool centre = x >= 2 && x <= 4 && y >= 2 && y <= 4;
            // Light modules count as much as dark ones: (1, 1) is in neither ring nor centre and
            // must be light, (3, 3) must be dark. The caller must leave seven modules from left
            // and top.
            if (m.at(left + x, top + y) != (ring || centre))
                return false;
        }
    }
    return true;
}

} // namespace

// Qt Test runs the slots on one instance, so the members outlive the view models that the slots
// build on them.
class TestDetail : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void columnCount_data();
    void columnCount();
    void columnWidthSharesTheRest();
    void contentWidth_data();
    void contentWidth();
    void neighbourCell_data();
    void neighbourCell();
    void revealedY_data();
    void revealedY();
    void shownAddress_data();
    void shownAddress();
    void qrCodeHasItsFindersAndGrowsWithTheText_data();
    void qrCodeHasItsFindersAndGrowsWithTheText();
    void pictureFitsAndLosesItsCorners();
    void filledPictureKeepsItsMiddle_data();
    void filledPictureKeepsItsMiddle();
    void factsOfTheFixtureApps_data();
    void factsOfTheFixtureApps();
    void factsFollowFavouritesAndLaunches();

private:
    std::unique_ptr<PortfolioViewModel> loadedFixture();
    static AppItem bySlug(const PortfolioViewModel& state, const QString& slug);

    // Members are built in this order and destroyed in reverse: the profile is in place before the
    // server and the services exist, and goes last.
    IsolatedProfile m_profile;
    DemoServer m_server;
    TestServices m_test;
};

void TestDetail::columnCount_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<qreal>("minimum");
    QTest::addColumn<qreal>("spacing");
    QTest::addColumn<int>("columns");
    // The category grid: 230 wide columns, 14 apart.
    QTest::newRow("nothing") << 0.0 << 230.0 << 14.0 << 1;
    QTest::newRow("narrower than one") << 120.0 << 230.0 << 14.0 << 1;
    // n columns need n × minimum + (n − 1) × spacing. Two take 460 + 14 = 474, so 473 gives one;
    // three take 690 + 28 = 718.
    QTest::newRow("473") << 473.0 << 230.0 << 14.0 << 1;
    QTest::newRow("474") << 474.0 << 230.0 << 14.0 << 2;
    QTest::newRow("717") << 717.0 << 230.0 << 14.0 << 2;
    QTest::newRow("718") << 718.0 << 230.0 << 14.0 << 3;
    QTest::newRow("962") << 962.0 << 230.0 << 14.0 << 4;
    // The favourites grid: 220; the collection grid: 240.
    QTest::newRow("favourites 453") << 453.0 << 220.0 << 14.0 << 1;
    QTest::newRow("favourites 454") << 454.0 << 220.0 << 14.0 << 2;
    QTest::newRow("collection 493") << 493.0 << 240.0 << 14.0 << 1;
    QTest::newRow("collection 494") << 494.0 << 240.0 << 14.0 << 2;
    // The tint sheet: 56 wide cells, 8 apart.
    QTest::newRow("tints 248") << 248.0 << 56.0 << 8.0 << 4;
    // 4 × 56 + 3 × 8 = 248 fits exactly, so one less loses a column.
    QTest::newRow("tints 247") << 247.0 << 56.0 << 8.0 << 3;
    QTest::newRow("no spacing") << 340.0 << 56.0 << 0.0 << 6;
    QTest::newRow("negative spacing counts as none") << 340.0 << 56.0 << -8.0 << 6;
    // With no minimum, width sets no useful bound on the count, so the answer is one column.
    // Without spacing either, dividing by their sum would be a division by zero.
    QTest::newRow("no minimum") << 100.0 << 0.0 << 8.0 << 1;
    QTest::newRow("no minimum, no spacing") << 100.0 << 0.0 << 0.0 << 1;
    // Infinity cannot be converted to an int, so it gives one column, while a finite but huge
    // width stops at 1000.
    QTest::newRow("infinite width") << qInf() << 56.0 << 8.0 << 1;
    QTest::newRow("huge width is capped") << 1e9 << 1.0 << 0.0 << 1000;
}

void TestDetail::columnCount()
{
    QFETCH(qreal, width);
    QFETCH(qreal, minimum);
    QFETCH(qreal, spacing);
    QTEST(Details::columnCount(width, minimum, spacing), "columns");
}

void TestDetail::columnWidthSharesTheRest()
{
    // The gaps come off first and the rest is split: (474 − 14) / 2 = 230. A single column has no
    // gap and keeps the full width.
    QCOMPARE(Details::columnWidth(474, 2, 14), 230.0);
    QCOMPARE(Details::columnWidth(1000, 3, 14), (1000.0 - 28) / 3);
    QCOMPARE(Details::columnWidth(100, 1, 14), 100.0);
}

void TestDetail::contentWidth_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<qreal>("cap");
    QTest::addColumn<qreal>("padding");
    QTest::addColumn<qreal>("content");
    QTest::addColumn<qreal>("margin");
    // A page of a window 1050, 1400 and 2560 wide (the sidebar takes 230), 24 on each side.
    QTest::newRow("1050: the whole room") << 820.0 << 1300.0 << 24.0 << 772.0 << 24.0;
    QTest::newRow("1400: the whole room") << 1170.0 << 1300.0 << 24.0 << 1122.0 << 24.0;
    QTest::newRow("just at the cap") << 1348.0 << 1300.0 << 24.0 << 1300.0 << 24.0;
    // 1350 − 48 = 1302 is two past the cap, and the excess goes to the margins, one on each side:
    // 25. At 2330 the margin is (2330 − 1300) / 2 = 515.
    QTest::newRow("just past the cap") << 1350.0 << 1300.0 << 24.0 << 1300.0 << 25.0;
    QTest::newRow("2560: capped and centred") << 2330.0 << 1300.0 << 24.0 << 1300.0 << 515.0;
    QTest::newRow("no padding") << 1500.0 << 1300.0 << 0.0 << 1300.0 << 100.0;
    QTest::newRow("negative padding counts as none")
        << 1500.0 << 1300.0 << -10.0 << 1300.0 << 100.0;
    // 30 − 48 is negative: the content stops at 0 and the margin stays at the padding.
    QTest::newRow("narrower than the padding") << 30.0 << 1300.0 << 24.0 << 0.0 << 24.0;
    QTest::newRow("nothing") << 0.0 << 1300.0 << 24.0 << 0.0 << 24.0;
    QTest::newRow("no cap") << 3000.0 << 0.0 << 24.0 << 2952.0 << 24.0;
    // Centring in an infinite width would give an infinite margin, so the margin falls back to the
    // padding.
    QTest::newRow("infinite width") << qInf() << 1300.0 << 24.0 << 1300.0 << 24.0;
    QTest::newRow("no number") << qQNaN() << 1300.0 << 24.0 << 0.0 << 24.0;
}

// The room a page's content takes, and where it starts: the content is centred and never wider
// than the cap.
void TestDetail::contentWidth()
{
    QFETCH(qreal, width);
    QFETCH(qreal, cap);
    QFETCH(qreal, padding);
    QFETCH(qreal, content);
    QFETCH(qreal, margin);
    // contentWidth takes the room left once the padding is off, while contentMargin takes the full
    // width and the padding separately. Mixing the two up would count the padding twice or not at
    // all.
    QCOMPARE(Details::contentWidth(width - 2 * std::max<qreal>(padding, 0), cap), content);
    QCOMPARE(Details::contentMargin(width, cap, padding), margin);
    // Content and both margins must add up to the width. This cannot hold for a width under the
    // padding, where 2 × 24 + 0 is more than 30, nor for an infinite one or NaN.
    if (std::isfinite(width) && width > 2 * std::max<qreal>(padding, 0) && cap > 0)
        QCOMPARE(2 * margin + content, width);
}

void TestDetail::neighbourCell_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("to");
    // Ten cells in rows of four: 0-3, 4-7, 8-9.
    QTest::newRow("right") << 1 << int(Qt::Key_Right) << 10 << 4 << 2;
    // Left and right follow reading order across row ends, so 3 goes to 4 and, below, 4 goes back
    // to 3.
    QTest::newRow("right wraps to the next row") << 3 << int(Qt::Key_Right) << 10 << 4 << 4;
    // −1 means that the key leads out of the grid or is not one it handles, so the result must be
    // tested before it is used as an index.
    QTest::newRow("right from the last leaves") << 9 << int(Qt::Key_Right) << 10 << 4 << -1;
    QTest::newRow("left from the first leaves") << 0 << int(Qt::Key_Left) << 10 << 4 << -1;
    QTest::newRow("left") << 4 << int(Qt::Key_Left) << 10 << 4 << 3;
    QTest::newRow("up from the first row leaves") << 2 << int(Qt::Key_Up) << 10 << 4 << -1;
    QTest::newRow("up") << 6 << int(Qt::Key_Up) << 10 << 4 << 2;
    QTest::newRow("down") << 2 << int(Qt::Key_Down) << 10 << 4 << 6;
    // 7 + 4 = 11 is past the last cell, but a row does lie below, so the move lands on 9. From 8,
    // already in the last row, the same key leaves.
    QTest::newRow("down onto the shorter last row") << 7 << int(Qt::Key_Down) << 10 << 4 << 9;
    QTest::newRow("down from the last row leaves") << 8 << int(Qt::Key_Down) << 10 << 4 << -1;
    QTest::newRow("home") << 7 << int(Qt::Key_Home) << 10 << 4 << 0;
    QTest::newRow("end") << 1 << int(Qt::Key_End) << 10 << 4 << 9;
    QTest::newRow("one column, down") << 0 << int(Qt::Key_Down) << 3 << 1 << 1;
    QTest::newRow("another key") << 1 << int(Qt::Key_Space) << 10 << 4 << -1;
    QTest::newRow("empty grid") << 0 << int(Qt::Key_End) << 0 << 4 << -1;
}

void TestDetail::neighbourCell()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, count);
    QFETCH(int, columns);
    QTEST(Details::neighbourCell(from, key, count, columns), "to");
}

void TestDetail::revealedY_data()
{
    QTest::addColumn<qreal>("contentY");
    QTest::addColumn<qreal>("top");
    QTest::addColumn<qreal>("bottom");
    QTest::addColumn<qreal>("lead");
    QTest::addColumn<qreal>("revealed");
    // A view 500 high over 2000 of content.
    const qreal all = qInf();
    QTest::newRow("already shown") << 100.0 << 200.0 << 400.0 << 0.0 << 100.0;
    // The smallest scroll that shows the band: its bottom meets the bottom of the view at 800 −
    // 500 = 300. Going up, its top decides: 600.
    QTest::newRow("below: only enough") << 0.0 << 600.0 << 800.0 << 0.0 << 300.0;
    QTest::newRow("above: only enough") << 700.0 << 600.0 << 800.0 << 0.0 << 600.0;
    // The lead is extra room wanted above the band. An infinite one reaches the start of the
    // content, so 0 to 350 has to show, which fits in 500.
    QTest::newRow("first row shows the header") << 0.0 << 150.0 << 350.0 << all << 0.0;
    QTest::newRow("back up to the first row shows the header")
        << 300.0 << 150.0 << 350.0 << all << 0.0;
    QTest::newRow("a lead of its own") << 300.0 << 150.0 << 350.0 << 50.0 << 100.0;
    // The lead gives way when it does not fit: 0 to 700 is more than 500, so the band from 400 to
    // 700 is revealed alone.
    QTest::newRow("header and row taller than the view: the row")
        << 600.0 << 400.0 << 700.0 << all << 400.0;
    QTest::newRow("band taller than the view: its top") << 0.0 << 600.0 << 1400.0 << 0.0 << 600.0;
    // 2100 − 500 = 1600 would show past the end; the furthest scroll is 2000 − 500 = 1500.
    QTest::newRow("kept inside the content") << 0.0 << 1800.0 << 2100.0 << 0.0 << 1500.0;
    QTest::newRow("never above the top") << 100.0 << -20.0 << 100.0 << 0.0 << 0.0;
    QTest::newRow("no lead for nan") << 300.0 << 150.0 << 350.0 << qQNaN() << 150.0;
}

void TestDetail::revealedY()
{
    QFETCH(qreal, contentY);
    QFETCH(qreal, top);
    QFETCH(qreal, bottom);
    QFETCH(qreal, lead);
    QTEST(Details::revealedY(contentY, 500, 2000, top, bottom, lead), "revealed");
}

void TestDetail::shownAddress_data()
{
    QTest::addColumn<AppItem>("app");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("opened");

    // The host shown is looked for in the demo first, the address opened in the url first, so the
    // text and its target can differ.
    QTest::newRow("demo shown, url opened")
        << appWith(u"https://app.example.org/go"_qs, u"https://demo.example.net/try"_qs)
        << u"demo.example.net"_qs << u"https://app.example.org/go"_qs;
    QTest::newRow("url alone") << appWith(u"https://app.example.org/go"_qs, std::nullopt)
                               << u"app.example.org"_qs << u"https://app.example.org/go"_qs;
    QTest::newRow("unparsable demo falls back to the url")
        << appWith(u"https://app.example.org"_qs, u"pas une adresse"_qs) << u"app.example.org"_qs
        << u"https://app.example.org"_qs;
    QTest::newRow("no host: the whole address")
        << appWith(std::nullopt, u"mailto:olvane@example.org"_qs) << u"mailto:olvane@example.org"_qs
        << u"mailto:olvane@example.org"_qs;
    QTest::newRow("international host, encoded")
        << appWith(std::nullopt, u"https://café.fr/menu"_qs) << u"xn--caf-dma.fr"_qs
        << u"https://xn--caf-dma.fr/menu"_qs;
    QTest::newRow("nothing") << appWith(std::nullopt, std::nullopt) << QString() << QString();
    // An empty string counts as no address, just like nullopt.
    QTest::newRow("empty texts") << appWith(u""_qs, u""_qs) << QString() << QString();
}

void TestDetail::shownAddress()
{
    QFETCH(AppItem, app);
    QFETCH(QString, shown);
    QFETCH(QString, opened);
    AppFacts facts;
    // No view model is set: the addresses come from the app alone.
    facts.setApp(app);
    QCOMPARE(facts.shownAddress(), shown);
    QCOMPARE(facts.openAddress(), opened);
}

void TestDetail::qrCodeHasItsFindersAndGrowsWithTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size");
    QTest::newRow("empty") << QString() << 0;
    // 14 bytes fit version 1 at medium correction, 15 need version 2.
    QTest::newRow("version 1") << u"https://a.b/cd"_qs << 21;
    // A side has 17 + 4 × version modules: 21 for version 1, 25 for version 2.
    QTest::newRow("version 2") << u"https://a.b/cde"_qs << 25;
    // Only 14 characters, but é and ù take two bytes each: 16 bytes, past the 14 of version 1.
    QTest::newRow("accents are UTF-8 bytes") << u"https://é.fr/ù"_qs << 25;
    // Version 40, the largest, holds 2331 bytes at medium correction. Size 0 reports the failure,
    // as it does for an empty text.
    QTest::newRow("too long for any version") << QString(3000, u'a') << 0;
}

void TestDetail::qrCodeHasItsFindersAndGrowsWithTheText()
{
    QFETCH(QString, text);
    QFETCH(int, size);
    const QrMatrix matrix = encodeQr(text);
    QCOMPARE(matrix.size, size);
    if (size == 0)
        return;
    QVERIFY(isFinder(matrix, 0, 0));
    QVERIFY(isFinder(matrix, size - 7, 0));
    QVERIFY(isFinder(matrix, 0, size - 7));
    // The fourth corner has no finder, which lets a reader tell which way up the code is.
    QVERIFY(!isFinder(matrix, size - 7, size - 7));
}

void TestDetail::pictureFitsAndLosesItsCorners()
{
    // A 16:10 picture in a 240 × 160 tile: full width, centred vertically.
    QCOMPARE(RoundedImage::fittedRect(QSizeF(1280, 800), QRectF(0, 0, 240, 160)),
             QRectF(0, 5, 240, 150));
    // Here the height limits: the scale is 160 / 480 = 1/3, so the width is 320 / 3, centred on x
    // = 120.
    QCOMPARE(RoundedImage::fittedRect(QSizeF(320, 480), QRectF(0, 0, 240, 160)),
             QRectF(120 - 160.0 / 3, 0, 320.0 / 3, 160));
    QVERIFY(RoundedImage::fittedRect(QSizeF(), QRectF(0, 0, 240, 160)).isEmpty());

    QImage red(400, 300, QImage::Format_RGB32);
    red.fill(Qt::red);
    // The source format has no alpha, so the result needs a format that does for its corners to be
    // clear. 200 × 150 keeps the 4:3 shape of 400 × 300.
    const QImage rounded = RoundedImage::roundedImage(red, QSize(200, 150), 8);
    QCOMPARE(rounded.size(), QSize(200, 150));
    QCOMPARE(qAlpha(rounded.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(rounded.pixel(199, 149)), 0);
    QCOMPARE(rounded.pixelColor(100, 75), QColor(Qt::red));
    QCOMPARE(rounded.pixelColor(100, 0), QColor(Qt::red)); // edges stay, only corners go
}

void TestDetail::filledPictureKeepsItsMiddle_data()
{
    QTest::addColumn<QSize>("item");
    QTest::addColumn<QRectF>("painted");
    QTest::addColumn<QColor>("leftEdge");
    QTest::addColumn<QColor>("rightEdge");
    // Red, green and blue thirds of a 300 × 100 picture.
    QTest::newRow("fitted: the whole picture, centred")
        << QSize(150, 150) << QRectF(0, 50, 150, 50) << QColor(Qt::red) << QColor(Qt::blue);
    // Filling takes the larger scale, max(100 / 300, 100 / 100) = 1, and crops the width to x 100
    // to 200, the green third. Fitting takes the smaller: 150 / 300 gives 150 × 50.
    QTest::newRow("filled: the middle third, cropped")
        << QSize(100, 100) << QRectF(0, 0, 100, 100) << QColor(Qt::green) << QColor(Qt::green);
}

void TestDetail::filledPictureKeepsItsMiddle()
{
    QFETCH(QSize, item);
    QFETCH(QRectF, painted);
    QFETCH(QColor, leftEdge);
    QFETCH(QColor, rightEdge);
    QImage thirds(300, 100, QImage::Format_RGB32);
    thirds.fill(Qt::green);
    // Each temporary painter ends with its statement, because an image can have just one active
    // painter at a time.
    QPainter(&thirds).fillRect(0, 0, 100, 100, Qt::red);
    QPainter(&thirds).fillRect(200, 0, 100, 100, Qt::blue);

    RoundedImage image;
    image.setSize(item);
    image.setRadius(8);
    // The rows have no column for the mode: a painted area as large as the item means filled.
    image.setFill(painted.size() == QSizeF(item));
    image.setImage(thirds);
    QCOMPARE(image.paintedRect(), painted);

    // Starts transparent, so a pixel left unpainted reads alpha 0. The item paints straight into
    // this image, with no window.
    QImage drawn(item, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    image.paint(&painter);
    painter.end();
    const int middle = int(painted.center().y());
    // Sampled one pixel in from the sides and at mid-height, away from the rounded corners.
    QCOMPARE(drawn.pixelColor(1, middle), leftEdge);
    QCOMPARE(drawn.pixelColor(item.width() - 2, middle), rightEdge);
    // The corner is that of the painted area, not of the item: (0, 50) in the fitted row.
    QCOMPARE(qAlpha(drawn.pixel(painted.toRect().topLeft())), 0); // rounded corner
}

std::unique_ptr<PortfolioViewModel> TestDetail::loadedFixture()
{
    // The server starts on first use and is kept for later calls. A fixture that cannot be served
    // aborts the run.
    if (m_server.baseURL().isEmpty() && !m_server.start(QStringLiteral(OLVANE_SCREENS_FIXTURE)))
        qFatal("fixture: %s", qPrintable(m_server.errorString()));
    auto state = std::make_unique<PortfolioViewModel>(m_test.services());
    state->setPortfolioBaseURL(m_server.baseURL());
    // The spy has to listen before loadApps starts; wait then runs the event loop until
    // loadFinished comes or ten seconds pass.
    QSignalSpy finished(state.get(), &PortfolioViewModel::loadFinished);
    state->loadApps();
    // On failure QVERIFY returns without a value, which this function cannot do, hence the void
    // lambda. A timeout marks the test failed, and the state is still returned.
    [&] { QVERIFY(finished.wait(10000)); }();
    return state;
}

AppItem TestDetail::bySlug(const PortfolioViewModel& state, const QString& slug)
{
    for (const AppItem& app : state.allApps()) {
        if (app.slug() == slug)
            return app;
    }
    // qFatal does not return, so no value is needed here.
    qFatal("no app %s", qPrintable(slug));
}

void TestDetail::factsOfTheFixtureApps_data()
{
    QTest::addColumn<QString>("slug");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("collections");
    QTest::addColumn<int>("suggestions");
    QTest::newRow("in six collections") << u"sixtine"_qs << 8 << 6 << 2;
    QTest::newRow("in four") << u"quadra"_qs << 8 << 4 << 1;
    // The same app under two limits: twelve suggestions are cut to eight, and −1 keeps all twelve.
    QTest::newRow("twelve suggestions, eight kept") << u"arcade-01"_qs << 8 << 1 << 8;
    QTest::newRow("twelve without a limit") << u"arcade-01"_qs << -1 << 1 << 12;
    QTest::newRow("in none") << u"sobre"_qs << 8 << 0 << 0;
}

void TestDetail::factsOfTheFixtureApps()
{
    QFETCH(QString, slug);
    QFETCH(int, limit);
    QFETCH(int, collections);
    QFETCH(int, suggestions);
    const auto state = loadedFixture();
    // Checked first, so that a failed load shows as such and not as wrong counts.
    QVERIFY(!state->errorMessage());
    AppFacts facts;
    facts.setViewModel(state.get());
    facts.setApp(bySlug(*state, slug));
    facts.setSuggestionLimit(limit);
    QCOMPARE(facts.collections().size(), collections);
    QCOMPARE(facts.suggestions().size(), suggestions);
    for (const AppItem& app : facts.suggestions())
        QVERIFY(app.slug() != slug);
}

void TestDetail::factsFollowFavouritesAndLaunches()
{
    const auto state = loadedFixture();
    const AppItem app = bySlug(*state, u"vitrine"_qs);
    AppFacts facts;
    facts.setViewModel(state.get());
    facts.setApp(app);
    // The spies are attached after the setup, so signals sent by setViewModel and setApp are not
    // counted.
    QSignalSpy favorite(&facts, &AppFacts::favoriteChanged);
    QSignalSpy launches(&facts, &AppFacts::launchCountChanged);

    // The starting state is read, not assumed, and the second toggle restores it for whatever uses
    // the same services next.
    const bool before = facts.isFavorite();
    state->toggleFavorite(app.slug());
    QCOMPARE(facts.isFavorite(), !before);
    QVERIFY(!favorite.isEmpty());
    state->toggleFavorite(app.slug());
    QCOMPARE(facts.isFavorite(), before);

    // Launches may already be counted, so the test compares with the starting value. Nothing
    // waits: the count must be up by the time selectAndOpen returns.
    const qint64 count = facts.launchCount();
    state->selectAndOpen(app);
    QCOMPARE(facts.launchCount(), count + 1);
    QVERIFY(!launches.isEmpty());

    QCOMPARE(facts.githubAddress(), u"https://github.com/olvane/vitrine"_qs);
    QCOMPARE(facts.shownAddress(), u"demo.example.org"_qs);
}

QTEST_MAIN(TestDetail)
#include "tst_detail.moc"
