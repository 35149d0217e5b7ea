// The C++ side of the views: symbols, the spring, soft shapes, navigation requests and window
// requests, the background's pace.

#include "isolatedprofile.h"
#include "testservices.h"
#include "ui/backgroundpacer.h"
#include "ui/motion.h"
#include "ui/navigationcenter.h"
#include "ui/softshapes.h"
#include "ui/symbols.h"
#include "ui/windowmanager.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTextLayout>
#include <QThread>
#include <QtTest>
#include <cmath>
#include <ctime>

// Checks the C++ helpers behind the views: symbol names shaped with the icon font, the spring and
// its Bézier form, generated images, the pace of background steps, and the rules for navigation,
// search keys and window requests. Pure functions are called directly, several of them on rows
// from a slot ending in _data. The navigation tests build services and a view model, apply one
// request and compare the resulting state. The pacer test alone depends on real time, so its busy
// loops and sleeps must keep their order and lengths.
class TestUiKit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs slots by name: the one ending in _data fills the table, then its namesake runs
    // once per row. Renaming only one of the two breaks the pair.
    void everySymbolTheAppUsesIsAGlyph_data();
    void everySymbolTheAppUsesIsAGlyph();
    void unknownSymbolShowsAQuestionMark();
    void springRisesOvershootsOnceAndSettles();
    void springCurveFollowsTheStepResponse();
    void blurredCircleIsSoftAndCentred();
    void plateHasContinuousCornersAndAFullMiddle();
    void providerRefusesHugeOrMalformedRequests();
    void stepPace_data();
    void stepPace();
    void pacerWaitsInProportionToAStepsCost();
    void navigationRules_data();
    void navigationRules();
    void requestsReachTheSidebarsOfTheManager();
    void keysThatStartASearch_data();
    void keysThatStartASearch();
    void newWindowRequests_data();
    void newWindowRequests();

private:
    // Built with the test object, so it exists before the first slot runs and lasts until after
    // the last one.
    IsolatedProfile m_profile;
};

void TestUiKit::everySymbolTheAppUsesIsAGlyph_data()
{
    QTest::addColumn<QString>("symbol");
    // Every symbol name the views, the categories and the collections use.
    const QStringList used{u"app"_qs,
                           u"app.badge"_qs,
                           u"arrow.up.forward"_qs,
                           u"arrow.up.forward.circle"_qs,
                           u"arrow.up.forward.square"_qs,
                           u"bell"_qs,
                           u"bell.fill"_qs,
                           u"book"_qs,
                           u"calendar"_qs,
                           u"camera"_qs,
                           u"checkmark"_qs,
                           u"checkmark.circle.fill"_qs,
                           u"chevron.left"_qs,
                           u"chevron.right"_qs,
                           u"chevron.up.chevron.down"_qs,
                           u"circle.lefthalf.fill"_qs,
                           u"clock"_qs,
                           u"clock.arrow.circlepath"_qs,
                           u"figure.run"_qs,
                           u"gamecontroller"_qs,
                           u"gearshape"_qs,
                           u"globe"_qs,
                           u"hammer"_qs,
                           u"house"_qs,
                           u"info"_qs,
                           u"info.circle"_qs,
                           u"iphone"_qs,
                           u"macbook"_qs,
                           u"magnifyingglass"_qs,
                           u"magnifyingglass.circle"_qs,
                           u"map"_qs,
                           u"message"_qs,
                           u"music.note"_qs,
                           u"paintbrush"_qs,
                           u"paintpalette"_qs,
                           u"pencil.and.outline"_qs,
                           u"person"_qs,
                           u"person.fill"_qs,
                           u"photo"_qs,
                           u"play.circle.fill"_qs,
                           u"play.rectangle"_qs,
                           u"play.rectangle.fill"_qs,
                           u"quote.opening"_qs,
                           u"sparkle.magnifyingglass"_qs,
                           u"square.3.layers.3d"_qs,
                           u"square.and.arrow.up"_qs,
                           u"square.grid.2x2"_qs,
                           u"square.grid.3x3"_qs,
                           u"star"_qs,
                           u"star.fill"_qs,
                           u"star.slash"_qs,
                           u"tray"_qs,
                           u"video"_qs,
                           u"video.badge.star"_qs,
                           u"xmark.circle.fill"_qs};
    for (const QString& symbol : used)
        QTest::newRow(qPrintable(symbol)) << symbol;
    // Adds what the table knows beyond the list above. Names found in both are skipped so that no
    // symbol is tested twice, and the prefix shows in a failure which side the name came from.
    for (const QString& symbol : Symbols::knownNames())
        if (!used.contains(symbol))
            QTest::newRow(qPrintable(u"table: "_qs + symbol)) << symbol;
}

void TestUiKit::everySymbolTheAppUsesIsAGlyph()
{
    QFETCH(QString, symbol);
    // Has to come before the shaping: materialName answers an unknown name with help_outline, so
    // counting glyphs alone could not tell a missing mapping from a good one.
    QVERIFY2(Symbols::knownNames().contains(symbol), "no mapping");
    QFont font(Symbols::fontFamily());
    // QFont keeps the family it was asked for even when the system substitutes another. QFontInfo
    // reports the family really matched, so the comparison fails when the icon font is not loaded.
    QVERIFY2(QFontInfo(font).family() == Symbols::fontFamily(), "icon font missing");
    font.setPixelSize(24);
    // A ligature the font knows shapes into exactly one glyph.
    QTextLayout layout(Symbols::materialName(symbol), font);
    // Lines can only be created between beginLayout and endLayout, and a layout without a line has
    // no glyph runs to count.
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // A name the font has no ligature for would be drawn letter by letter: help_outline would give
    // 12 glyphs instead of one. A second run would mean that part of the text was shaped apart
    // from the rest.
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.first().glyphIndexes().size(), 1);
}

void TestUiKit::unknownSymbolShowsAQuestionMark()
{
    QCOMPARE(Symbols::materialName(u"no.such.symbol"), u"help_outline"_qs);
}

void TestUiKit::springRisesOvershootsOnceAndSettles()
{
    // QCOMPARE compares doubles relative to their size, so against 0.0 only an exact zero passes.
    QCOMPARE(Motion::springStepResponse(0), 0.0);
    double peak = 0;
    double peakTime = 0;
    // Samples the first second every millisecond and keeps the highest value with its time. The
    // curve is flat around its peak, so the sampled height is very close to the true one.
    for (double t = 0; t < 1; t += 0.001) {
        const double y = Motion::springStepResponse(t);
        if (y > peak) {
            peak = y;
            peakTime = t;
        }
    }
    // Damping 0.7 overshoots by exp(-pi * 0.7 / sqrt(1 - 0.49)) = 4.6 %.
    QVERIFY2(qAbs(peak - 1.046) < 0.002, qPrintable(QString::number(peak)));
    // The height of the peak depends on the damping alone, so the speed needs a check of its own.
    // The peak falls at pi / (w * 0.714): between 0.2 and 0.3 s, w lies between about 22 and 14.7
    // rad/s.
    QVERIFY(peakTime > 0.2 && peakTime < 0.3);
    const double settle = Motion::springSettlingTime();
    QVERIFY(settle > 0.4 && settle < 0.8);
    // Looks at a whole second after the settling time, because an oscillating response can pass
    // through 1 at one instant and still leave it afterwards.
    for (double t = settle; t < settle + 1; t += 0.01)
        QVERIFY(qAbs(Motion::springStepResponse(t) - 1) < 0.001);
}

void TestUiKit::springCurveFollowsTheStepResponse()
{
    const QVariantList curve = Motion::springBezierCurve();
    // Six numbers make one cubic segment: two control points and the end point, as x, y pairs. The
    // start is not stored; it is the end of the segment before, or (0, 0) for the first.
    QCOMPARE(curve.size() % 6, 0);
    QVERIFY(curve.size() / 6 <= Motion::maxSplineSegments);
    // The last end point must be exactly (1, 1), where an easing curve has to finish, or the
    // animated value would stop beside its target.
    QCOMPARE(curve.at(curve.size() - 2).toDouble(), 1.0);
    QCOMPARE(curve.last().toDouble(), 1.0);
    // Each segment ends on the response at that time.
    const double total = Motion::springSettlingTime();
    double previousEnd = 0;
    // Leaves out the last segment: with 24 numbers, i takes 0, 6 and 12 but not 18. That segment
    // ends on exactly 1, while the response at the settling time is only known to be within 0.001
    // of it, far outside the 1e-9 asked here.
    for (qsizetype i = 0; i + 5 < curve.size() - 6; i += 6) {
        const double endX = curve.at(i + 4).toDouble();
        const double endY = curve.at(i + 5).toDouble();
        // Time has to move forward from segment to segment, or one progress value could belong to
        // two of them.
        QVERIFY(endX > previousEnd);
        previousEnd = endX;
        // The x values are fractions of the settling time, so they are scaled back to seconds
        // before asking the spring.
        QVERIFY(qAbs(endY - Motion::springStepResponse(endX * total)) < 1e-9);
    }
    // The curve as an easing overshoots like the spring.
    QEasingCurve easing(QEasingCurve::BezierSpline);
    for (qsizetype i = 0; i < curve.size(); i += 6)
        easing.addCubicBezierSegment(QPointF(curve[i].toDouble(), curve[i + 1].toDouble()),
                                     QPointF(curve[i + 2].toDouble(), curve[i + 3].toDouble()),
                                     QPointF(curve[i + 4].toDouble(), curve[i + 5].toDouble()));
    // These times also fall inside the segments, so wrong control points are caught even when
    // every end point is right. The tolerance is wider because a cubic only approximates the
    // spring between its ends.
    for (double t = 0.05; t < 1; t += 0.05) {
        const double expected = Motion::springStepResponse(t * total);
        QVERIFY2(qAbs(easing.valueForProgress(t) - expected) < 0.01, qPrintable(u"t=%1"_qs.arg(t)));
    }
}

void TestUiKit::blurredCircleIsSoftAndCentred()
{
    const QImage image = SoftShapes::blurredCircle(300, 80, QColor(200, 0, 100));
    QVERIFY(!image.isNull());
    // The circle asked for is already 300 wide without its blur, so the image has to be made
    // smaller than it will be drawn.
    QVERIFY(image.width() <= 256);
    QCOMPARE(image.width(), image.height());
    const int c = image.width() / 2;
    const int centre = qAlpha(image.pixel(c, c));
    QVERIFY2(centre > 150, qPrintable(QString::number(centre)));
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0); // the blur fits in the image
    // Falls off smoothly and symmetrically from the centre.
    int previous = centre;
    // Walks right from the centre along the middle row and compares each pixel with its mirror: in
    // a width of 256, x = 128 faces 127. Two levels of difference are allowed for rounding.
    for (int x = c; x < image.width(); x += 4) {
        const int alpha = qAlpha(image.pixel(x, c));
        QVERIFY(alpha <= previous);
        QVERIFY(qAbs(alpha - qAlpha(image.pixel(image.width() - 1 - x, c))) <= 2);
        previous = alpha;
    }
    // Premultiplied: the colour never exceeds the alpha.
    const QRgb middle = image.pixel(c, c);
    // At an alpha of 180, a red of 200 is stored as 200 * 180 / 255 = 141; stored unmultiplied it
    // would stay 200 and exceed the alpha.
    QVERIFY(qRed(middle) <= qAlpha(middle));
}

void TestUiKit::plateHasContinuousCornersAndAFullMiddle()
{
    const QColor fill(255, 255, 255, 153);
    const QImage image = SoftShapes::plateImage(12, fill, Qt::transparent);
    const int border = SoftShapes::plateBorder(12);
    // The image holds a border on either side and two pixels between them. Changing the width of
    // that middle means changing this sum and whatever relies on plateBorder.
    QCOMPARE(image.width(), 2 * border + 2);
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    // width / 2 is border + 1, inside the two middle pixels, where the fill must keep its exact
    // alpha, untouched by the corners.
    QCOMPARE(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 153);
    // A continuous corner reaches further along the edge than a circular one of the same
    // radius, and the path stays inside the rectangle.
    const QPainterPath path = SoftShapes::continuousRoundedRect(QRectF(0, 0, 100, 60), 12);
    // A square corner would contain (1, 1), so this point shows the rounding, while (50, 1) shows
    // that the straight part of the edge is still filled.
    QVERIFY(!path.contains(QPointF(1, 1)));
    QVERIFY(path.contains(QPointF(50, 1)));
    QVERIFY(QRectF(0, 0, 100, 60).contains(path.boundingRect()));
}

void TestUiKit::providerRefusesHugeOrMalformedRequests()
{
    SoftShapeProvider provider;
    QSize size;
    const QImage huge =
        provider.requestImage(u"circle/999999999/99999/ff00ff00/1000"_qs, &size, {});
    // An oversized request is cut down to the limit and still answered with an image, not refused
    // with a null one.
    QVERIFY(!huge.isNull());
    QVERIFY(huge.width() <= SoftShapes::maxCirclePixels);
    // A circle is delivered at the size it is drawn.
    const QImage drawn = provider.requestImage(u"circle/400/80/ff00ff00/70"_qs, &size, {});
    QCOMPARE(drawn.width(), qRound(400 + 2 * SoftShapes::circleMargin(80)));
    // With its opacity applied: the centre is at about 0.07 of full alpha.
    const int centre = qAlpha(drawn.pixel(drawn.width() / 2, drawn.height() / 2));
    // The last field of the id counts thousandths: 70 gives 0.07 * 255 = 17.9. The range leaves
    // room below for what the blur takes from the centre.
    QVERIFY2(centre >= 12 && centre <= 19, qPrintable(QString::number(centre)));
    // In turn: an empty id, a kind without its numbers, fields that are not numbers, and an
    // unknown kind. Each must still give a small image, since Qt Quick reports an error when a
    // provider returns a null one.
    for (const QString& id : {u""_qs, u"circle"_qs, u"plate/x/y/z"_qs, u"nothing/1/2/3"_qs}) {
        const QImage image = provider.requestImage(id, &size, {});
        QVERIFY(!image.isNull());
        QVERIFY(image.width() <= 64);
    }
}

void TestUiKit::stepPace_data()
{
    // The rows use LL literals because the type streamed into a column must match its declared
    // type exactly.
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<qint64>("costMs"); // -1: not read yet
    QTest::addColumn<bool>("may");
    // At 2.5 % of a core: a step of 5 ms waits the cost window, one of 16 ms 640 ms.
    QTest::newRow("cheap step, within the window") << 150LL << 5LL << false;
    // The wait is the cost divided by the share: 5 / 0.025 = 200 ms and 16 / 0.025 = 640 ms. The
    // limit itself is enough, so equality counts as allowed.
    QTest::newRow("cheap step, after the window") << 200LL << 5LL << true;
    QTest::newRow("costly step, soon after") << 600LL << 16LL << false;
    QTest::newRow("costly step, long after") << 640LL << 16LL << true;
    // By proportion 300 ms would ask for 12 000 ms, but the pause is capped at 3 000: 2 900 is
    // refused here and 3 000 accepted in the next row.
    QTest::newRow("a page built next to the step") << 2900LL << 300LL << false;
    QTest::newRow("the longest pause") << 3000LL << 300LL << true;
    // An unread cost refuses the step however much time has passed, even beyond the longest pause.
    QTest::newRow("cost not read yet") << 5000LL << -1LL << false;
    QTest::newRow("a clock going back") << -5LL << 0LL << false;
}

void TestUiKit::stepPace()
{
    QFETCH(qint64, elapsedMs);
    QFETCH(qint64, costMs);
    QFETCH(bool, may);
    // A table column holds a plain number, so -1 stands for the empty optional and is turned back
    // into one here.
    const auto cost =
        costMs < 0 ? std::nullopt
                   : std::optional<std::chrono::nanoseconds>(std::chrono::milliseconds(costMs));
    QCOMPARE(mayStepAfter(std::chrono::milliseconds(elapsedMs), cost, 0.025), may);
}

void TestUiKit::pacerWaitsInProportionToAStepsCost()
{
    BackgroundPacer pacer;
    pacer.setShare(0.1);
    QVERIFY(pacer.mayStep()); // the first step is free
    // The step costs 30 ms of processor time: the next one comes 300 ms after it.
    const std::clock_t start = std::clock();
    // Being volatile, the sum must really be computed, so the compiler cannot drop the loops that
    // burn the processor time.
    volatile double sink = 0;
    // std::clock counts the processor time of the process, which a sleep barely advances; only
    // real work can make the step cost 30 ms.
    while (std::clock() - start < 30 * CLOCKS_PER_SEC / 1000)
        sink = sink + std::sqrt(sink + 1.0);
    QThread::msleep(230);
    // At least 30 + 230 = 260 ms have passed since the step, short of the 300 it has to wait. A
    // longer sleep above would let this check fall after the limit.
    QVERIFY(!pacer.mayStep()); // the cost is read here, 230 ms or more after the step
    // Work after the cost was read is not the step's.
    const std::clock_t later = std::clock();
    while (std::clock() - later < 30 * CLOCKS_PER_SEC / 1000)
        sink = sink + std::sqrt(sink + 1.0);
    QThread::msleep(150);
    // By now at least 260 + 30 + 150 = 440 ms have passed, more than the 300 needed. Had the
    // second loop been charged to the step, its cost would be 60 ms and the wait 600, and this
    // would fail.
    QVERIFY(pacer.mayStep());
}

void TestUiKit::navigationRules_data()
{
    // "home", "favorites", "collection", "search:TEXT" or a category's raw value.
    QTest::addColumn<QString>("request");
    // This column and those after it describe the state expected once the request has been
    // applied.
    QTest::addColumn<QString>("category"); // raw value, empty for none
    QTest::addColumn<bool>("favorites");
    QTest::addColumn<bool>("collection");
    QTest::addColumn<QString>("searchText");
    QTest::addColumn<bool>("keepsItem");
    QTest::newRow("category") << u"Jeux Vidéo"_qs << u"Jeux Vidéo"_qs << false << false << QString()
                              << false;
    QTest::newRow("favourites") << u"favorites"_qs << QString() << true << false << QString()
                                << false;
    QTest::newRow("home") << u"home"_qs << QString() << false << false << QString() << false;
    QTest::newRow("collection") << u"collection"_qs << QString() << false << true << QString()
                                << false;
    QTest::newRow("search") << u"search:lyon"_qs << QString() << false << false << u"lyon"_qs
                            << false;
    // Every other field keeps the value navigationRules gave it beforehand, so this row also
    // proves that the setup really sets them all.
    QTest::newRow("empty search only clears the text")
        << u"search:"_qs << u"Apps Web"_qs << true << true << QString() << true;
}

// Whatever page is shown (here an app opened from a collection, under a search), a navigation
// shows its destination and nothing of the page before.
void TestUiKit::navigationRules()
{
    QFETCH(QString, request);
    QFETCH(QString, category);
    QFETCH(bool, favorites);
    QFETCH(bool, collection);
    QFETCH(QString, searchText);
    QFETCH(bool, keepsItem);

    TestServices test;
    PortfolioViewModel state(test.services());
    const SmartCollection games(u"jeux"_qs, u"Jeux"_qs, u"gamecontroller"_qs,
                                {AppItem::sampleApps().first()});
    // Fills every field first, so that one a rule forgets to reset shows up in the comparisons
    // below.
    state.setSelectedCategory(AppCategory::web);
    state.setIsShowingFavorites(true);
    state.setSelectedCollection(games);
    state.setSearchText(u"ciel"_qs);
    state.setSelectedItem(PortfolioItem(AppItem::sampleApps().first()));
    // The keywords are tried first and anything else is taken as a category's raw value. That
    // value is dereferenced unchecked, so a new row must use a keyword or an existing raw value.
    // mid(7) drops "search:", leaving "lyon" or an empty text.
    if (request == u"home")
        NavigationRules::showHome(state);
    else if (request == u"favorites")
        NavigationRules::showFavorites(state);
    else if (request == u"collection")
        NavigationRules::showCollection(state, games);
    else if (request.startsWith(u"search:"))
        NavigationRules::search(state, request.mid(7));
    else
        NavigationRules::showCategory(state, *AppCategory::fromRawValue(request));

    QCOMPARE(state.selectedCategory() ? state.selectedCategory()->rawValue() : QString(), category);
    QCOMPARE(state.isShowingFavorites(), favorites);
    QCOMPARE(state.selectedCollection().has_value(), collection);
    QCOMPARE(state.searchText(), searchText);
    QCOMPARE(state.selectedItem().has_value(), keepsItem);
}

// Each request is told as a signal of its own, to which a sidebar applies the rule.
void TestUiKit::requestsReachTheSidebarsOfTheManager()
{
    QQmlEngine engine;
    TestServices test;
    WindowManager windows(&engine, test.services());
    NavigationCenter& center = *windows.navigation();
    // The factory that serves QML must hand out the manager's own object; with a second one,
    // requests from the views would reach nobody listening to the first.
    QCOMPARE(NavigationCenter::create(&engine, nullptr), &center);

    PortfolioViewModel state(test.services());
    state.setSelectedCategory(AppCategory::iOS);
    state.setIsShowingFavorites(true);
    state.setSelectedItem(PortfolioItem(AppItem::sampleApps().first()));
    state.setSearchText(u"jeu"_qs);
    // The view model plays the sidebar here. As the context object it ends the connection when it
    // is destroyed, and on a single thread the rule has run by the time focusSearch returns.
    QObject::connect(&center, &NavigationCenter::searchRequested, &state,
                     [&state] { NavigationRules::focusSearch(state); });
    QSignalSpy home(&center, &NavigationCenter::homeRequested);
    QSignalSpy category(&center, &NavigationCenter::categoryRequested);
    QSignalSpy favorites(&center, &NavigationCenter::favoritesRequested);
    QSignalSpy back(&center, &NavigationCenter::backRequested);

    center.goBack();
    QCOMPARE(back.size(), 1);

    center.focusSearch();
    QCOMPARE(state.searchText(), QString());

    center.navigateToCategory(AppCategory::games);
    QCOMPARE(category.size(), 1);
    QCOMPARE(category.first().first().value<AppCategory>().value(), AppCategory::games);
    center.navigateHome();
    center.navigateToFavorites();
    // Counted after all the requests, so another request that also emitted one of these signals
    // would make the count two.
    QCOMPARE(home.size(), 1);
    QCOMPARE(favorites.size(), 1);
}

void TestUiKit::keysThatStartASearch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("starts");
    QTest::newRow("letter") << u"l"_qs << 0 << true;
    QTest::newRow("capital, with Shift") << u"L"_qs << int(Qt::ShiftModifier) << true;
    QTest::newRow("accented") << u"é"_qs << 0 << true;
    QTest::newRow("digit on the keypad") << u"3"_qs << int(Qt::KeypadModifier) << true;
    // One character but two UTF-16 units, so the length of the string cannot decide: "ab" in the
    // last row has the same length and must be refused.
    QTest::newRow("beyond the BMP") << u"\U0001F600"_qs << 0 << true;
    QTest::newRow("space presses buttons") << u" "_qs << 0 << false;
    // Backspace and Return do carry text, but control characters, so a text that is merely not
    // empty must not start a search.
    QTest::newRow("Backspace") << u"\b"_qs << 0 << false;
    QTest::newRow("Return") << u"\r"_qs << 0 << false;
    QTest::newRow("arrow, no text") << QString() << 0 << false;
    QTest::newRow("Ctrl+A") << u"\u0001"_qs << int(Qt::ControlModifier) << false;
    // The text is an ordinary letter, so only the modifier can refuse it; Shift and the keypad
    // flag above do not.
    QTest::newRow("Alt+f") << u"f"_qs << int(Qt::AltModifier) << false;
    QTest::newRow("two characters") << u"ab"_qs << 0 << false;
}

void TestUiKit::keysThatStartASearch()
{
    QFETCH(QString, text);
    QFETCH(int, modifiers);
    QFETCH(bool, starts);
    QCOMPARE(NavigationCenter::startsSearch(text, modifiers), starts);
}

void TestUiKit::newWindowRequests_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("new") << u"olvaneapps://new"_qs << true;
    QTest::newRow("trailing slash") << u"olvaneapps://new/"_qs << true;
    // Scheme and host are compared without regard to case, as URLs define them.
    QTest::newRow("scheme case") << u"OlvaneApps://NEW"_qs << true;
    QTest::newRow("other host") << u"olvaneapps://delete"_qs << false;
    // In this row and the next two the host is still "new", so the path, the query and the user
    // name each have to be checked as well.
    QTest::newRow("path") << u"olvaneapps://new/../../etc"_qs << false;
    QTest::newRow("query") << u"olvaneapps://new?url=file:///etc/passwd"_qs << false;
    QTest::newRow("user") << u"olvaneapps://me@new"_qs << false;
    QTest::newRow("other scheme") << u"https://new"_qs << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("garbage") << u"\x01\x02"_qs << false;
}

void TestUiKit::newWindowRequests()
{
    QFETCH(QString, request);
    QFETCH(bool, accepted);
    QCOMPARE(isNewWindowRequest(request), accepted);
}

// Creates the GUI application before the test object; the fonts and text layouts used above cannot
// work without one.
QTEST_MAIN(TestUiKit)
#include "tst_uikit.moc"
