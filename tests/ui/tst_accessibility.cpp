// The real windows as a screen reader and a keyboard user meet them, on the demo portfolio: every
// screen, menu, popover and window names what can be acted on; Tab goes from the sidebar to the
// search field, then into the page; a keyboard stop shows that it has the focus.

#include "accessibilityaudit.h"
#include "demowindows.h"
#include "isolatedprofile.h"
#include "services/smartcollectionservice.h"
#include "state/portfolioviewmodel.h"
#include "ui/quicklook.h"

#include <QAccessible>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>
#include <functional>

// A static QML plugin is linked in only when something refers to it; without this the engine would
// not find the application's types.
Q_IMPORT_QML_PLUGIN(OlvaneAppsPlugin)

using namespace AccessibilityAudit;

namespace {

// The QML type name without the engine's suffix, so that a search for "AppCardView" matches
// "AppCardView_QMLTYPE_12".
QString typeOf(const QObject* object)
{
    static const QRegularExpression generated(u"(_QML(TYPE)?_\\d+)+$"_qs);
    return QString::fromLatin1(object->metaObject()->className()).remove(generated);
}

// Items and popups alike: a popup's items hang under the window's overlay, not under the popup.
QObject* find(QObject* root, const std::function<bool(QObject*)>& matches)
{
    if (!root)
        return nullptr;
    // Depth first, the root before what it holds, so the first match in that order wins. The
    // callers that want "the first card" rely on it.
    if (matches(root))
        return root;
    for (QObject* child : root->children())
        if (QObject* found = find(child, matches))
            return found;
    // An item can be shown in one parent and owned by another object. The second loop follows the
    // visual children, leaving out those already visited as QObject children.
    if (auto* item = qobject_cast<QQuickItem*>(root))
        for (QQuickItem* child : item->childItems())
            if (child->parent() != root)
                if (QObject* found = find(child, matches))
                    return found;
    return nullptr;
}

void closeOpenPopups(QObject* root)
{
    // The matcher notes the open popups and returns false, which makes find() visit the whole
    // tree. They are closed only afterwards, since closing may change the lists being walked.
    QList<QObject*> open;
    find(root, [&](QObject* o) {
        if (o->inherits("QQuickPopup") && o->property("visible").toBool())
            open.append(o);
        return false;
    });
    for (QObject* popup : std::as_const(open))
        QMetaObject::invokeMethod(popup, "close");
}

QObject* findNamed(QObject* root, const QString& name)
{
    return find(root, [&](QObject* o) { return o->objectName() == name; });
}

QObject* findType(QObject* root, const QString& type)
{
    return find(root, [&](QObject* o) { return typeOf(o) == type; });
}

// True for the ancestor itself as well as for what it holds; false when either is null, so a lost
// focus fails the check instead of crashing it.
bool within(const QQuickItem* ancestor, const QQuickItem* item)
{
    return ancestor && item && (ancestor == item || ancestor->isAncestorOf(item));
}

// The window's menu, made on demand as a click on its button would.
QObject* windowMenu(QObject* window)
{
    // Stays empty if the call fails. The result is then null, which find() and openPopup() both
    // accept.
    QVariant menu;
    QMetaObject::invokeMethod(window, "buildMenu", Q_RETURN_ARG(QVariant, menu));
    return menu.value<QObject*>();
}

bool openPopup(QObject* popup)
{
    if (!popup)
        return false;
    QMetaObject::invokeMethod(popup, "open");
    // "opened" becomes true only when the opening transition has ended, later than "visible", so
    // nothing is audited half shown.
    return QTest::qWaitFor([&] { return popup->property("opened").toBool(); });
}

} // namespace

// Drives one main window on the demo portfolio through all the tests. initTestCase() loads it once
// and init() brings it back to the home page before each row. The tests then reach a state through
// showScreen(), which looks up a name in screens() and runs its function; the openings add a key
// that opens something over such a screen. A helper that cannot reach its state returns null, and
// the test checks that before going on.
class TestAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void plantedFaultsAreCaught_data();
    void plantedFaultsAreCaught();
    void everyScreenNamesWhatActs_data();
    void everyScreenNamesWhatActs();
    void tabGoesFromTheSidebarToTheSearchFieldThenThePage_data();
    void tabGoesFromTheSidebarToTheSearchFieldThenThePage();
    void keyboardFocusIsVisible_data();
    void keyboardFocusIsVisible();
    void escapeGivesTheFocusBackToTheOpener_data();
    void escapeGivesTheFocusBackToTheOpener();
    void tabStaysInsideWhatIsModal_data();
    void tabStaysInsideWhatIsModal();
    void sidebarRowsFromTheKeyboard();
    void dialogWindowsCloseWithEscape_data();
    void dialogWindowsCloseWithEscape();

private:
    // The name is both the label of the data row and the key that showScreen() looks for, so it
    // must be unique in the list.
    struct Screen {
        QString name;
        // Shows the screen and returns the window that holds it; null when it could not.
        std::function<QQuickWindow*(TestAccessibility&)> show;
    };
    // Something opened from the keyboard over a screen: who opens it, with which key, and what.
    struct Opening {
        QString name;
        QString screen;
        // The opener and the popup are functions, not pointers: the items exist only once the
        // screen is shown, and some popups only once the key is pressed.
        std::function<QQuickItem*(TestAccessibility&)> opener;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::function<QObject*(TestAccessibility&, QQuickItem* opener)> popup;
    };
    static const QList<Opening>& openings();
    static const QList<Screen>& screens();
    static void addScreenRows(const QStringList& only = {});
    QQuickWindow* showScreen(const QString& name);

    QQuickItem* content() const;
    QQuickItem* sidebar() const;
    QQuickItem* currentScreen() const;
    // Waits for the current screen to be fully opaque and, if given, for the extra condition.
    // False when the wait runs out.
    bool settled(const std::function<bool()>& ready = {});
    QQuickWindow* page(const std::function<void(PortfolioViewModel&)>& select);
    QQuickWindow* popupOf(QQuickWindow* window, QObject* popup);
    QQuickWindow* settingsTab(int index);
    QQuickWindow* onboardingStep(int step);
    QQuickWindow* appPage();
    QQuickWindow* cardMenu(const QString& cardType);
    QQuickWindow* preview();
    AppItem appWithScreenshots() const;

    // Declared before m_app, so it is constructed first and destroyed last.
    IsolatedProfile m_profile;
    DemoWindows m_app;
    // This window and its view model are set once in initTestCase() and used by nearly every
    // helper; no test deletes them.
    QQuickWindow* m_main = nullptr;
    PortfolioViewModel* m_state = nullptr;
};

void TestAccessibility::initTestCase()
{
    // What a screen reader does on connecting: every control publishes its role and name.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    QVERIFY(QAccessible::isActive());

    // Needed before anything else here: it creates the engine and the window manager, and an empty
    // string means both are ready.
    const QString failure = m_app.start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    m_main = m_app.windows->openMainWindow();
    QVERIFY(m_main);
    m_state = m_main->property("viewModel").value<PortfolioViewModel*>();
    QVERIFY(m_state);
    // The portfolio comes over loopback and loads in the background. The checks that follow would
    // look at an empty model without this wait.
    QTRY_VERIFY_WITH_TIMEOUT(!m_state->isLoading(), 30000);
    QVERIFY2(!m_state->errorMessage(), qPrintable(m_state->errorMessage().value_or(QString())));
    // The screens take the first collection, the first video and an app with captures without
    // testing for them. These three checks make a poor demo portfolio fail here, with a clear
    // cause.
    QVERIFY(!m_state->smartCollections()->collections().isEmpty());
    QVERIFY(!m_state->remoteVideos().isEmpty());
    QVERIFY(!appWithScreenshots().images().isEmpty());
    // Two favourites, so the favourites page shows its cells.
    m_state->toggleFavorite(m_state->allApps().at(0).slug());
    m_state->toggleFavorite(m_state->allApps().at(1).slug());
}

void TestAccessibility::cleanupTestCase()
{
    // The windows go before the engine that they were built on.
    m_app.windows.reset();
    m_app.engine.reset();
}

// Every screen starts from the home page with nothing open over it.
void TestAccessibility::init()
{
    // Settings, about and preview windows left by the row before would otherwise stay open and
    // could keep the keyboard.
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window != m_main && window->isVisible())
            window->close();
    // The welcome sheet is shown through a property of the content, not as a popup alone, so it is
    // switched off separately from the popups.
    content()->setProperty("showOnboarding", false);
    closeOpenPopups(m_main);
    // Each kind of selection is cleared, because the view model outlives the test: a category or a
    // search text left behind would change the page of the next row.
    m_state->setSelectedItem(std::nullopt);
    m_state->setSelectedCollection(std::nullopt);
    m_state->setSelectedCategory(std::nullopt);
    m_state->setIsShowingFavorites(false);
    m_state->setSearchText(QString());
    QVERIFY(settled());
}

QQuickItem* TestAccessibility::content() const
{
    return m_main->property("content").value<QQuickItem*>();
}

QQuickItem* TestAccessibility::sidebar() const
{
    return content()->property("sidebar").value<QQuickItem*>();
}

QQuickItem* TestAccessibility::currentScreen() const
{
    return content()->property("currentScreen").value<QQuickItem*>();
}

// The page faded in and the event queue drained (grids place their cells in a later frame).
bool TestAccessibility::settled(const std::function<bool()>& ready)
{
    // A page change fades the new screen in. Until it exists and its opacity is 1 the condition is
    // false, so the caller does not audit a page still on its way.
    const bool done = QTest::qWaitFor([&] {
        QQuickItem* screen = currentScreen();
        return screen && qFuzzyCompare(screen->opacity(), 1.0) && (!ready || ready());
    });
    // Done even after a timeout, but the result returned is the one from before this pause.
    QTest::qWait(50);
    return done;
}

QQuickWindow* TestAccessibility::page(const std::function<void(PortfolioViewModel&)>& select)
{
    // The selection works on the view model alone; the window follows through its bindings, hence
    // the wait that comes next.
    select(*m_state);
    return settled() ? m_main : nullptr;
}

QQuickWindow* TestAccessibility::popupOf(QQuickWindow* window, QObject* popup)
{
    // The order matters: a null window from an earlier step stops here, and the page is waited for
    // only once the popup is open.
    return window && openPopup(popup) && settled() ? window : nullptr;
}

AppItem TestAccessibility::appWithScreenshots() const
{
    // At least two images, because the capture viewer is opened on index 1, and a GitHub address.
    // If no app fits, the empty item returned has no images, which initTestCase() checks.
    for (const AppItem& app : m_state->allApps())
        if (app.images().size() > 1 && app.githubURL())
            return app;
    return {};
}

QQuickWindow* TestAccessibility::appPage()
{
    return page([this](PortfolioViewModel& s) { s.selectAndOpen(appWithScreenshots()); });
}

QQuickWindow* TestAccessibility::settingsTab(int index)
{
    QQuickWindow* window = m_app.windows->showSettings();
    // The view is looked up by type under the window that showSettings() returned; its current
    // index picks the tab.
    QObject* view = findType(window, u"SettingsView"_qs);
    if (!view)
        return nullptr;
    view->setProperty("currentIndex", index);
    QTest::qWait(50);
    return window;
}

QQuickWindow* TestAccessibility::onboardingStep(int step)
{
    content()->setProperty("showOnboarding", true);
    QObject* sheet = nullptr;
    // The sheet may come into being only after the property is set, so the search is repeated
    // until it finds the object. The assignment inside the condition keeps the one found.
    if (!QTest::qWaitFor([&] { return (sheet = findNamed(m_main, u"onboardingView"_qs)); }))
        return nullptr;
    sheet->setProperty("step", step);
    QTest::qWait(400); // the steps slide in
    return m_main;
}

QQuickWindow* TestAccessibility::preview()
{
    // Two captures served by the demo server itself, so the preview needs no outside network.
    const QString images = m_app.demo.baseURL() + u"/images/apps/"_qs;
    m_app.windows->quickLook()->show(
        QList<QUrl>{QUrl(images + u"ciel-clair-1.png"_qs), QUrl(images + u"ciel-clair-2.png"_qs)});
    QQuickWindow* window = nullptr;
    const bool ready = QTest::qWaitFor([&] {
        window = m_app.windows->showPreview();
        QObject* loader = window ? window->property("loader").value<QObject*>() : nullptr;
        return loader && loader->property("status").toInt() > 1;
    });
    return ready ? window : nullptr;
}

// The first card of that type on the page, its menu opened with the Menu key.
QQuickWindow* TestAccessibility::cardMenu(const QString& cardType)
{
    // Only the current page is searched, so a card of the same type elsewhere in the window is not
    // taken. A null result ends the helper before any key is sent.
    auto* card = qobject_cast<QQuickItem*>(findType(currentScreen(), cardType));
    if (!card)
        return nullptr;
    // The key event goes to the item that has the focus; without this the Menu key would reach
    // whatever had it before.
    card->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(m_main, Qt::Key_Menu);
    // The menu is read after the key press. popupOf() also asks it to open, so this screen shows
    // the menu in any case; that the key alone opens it is what the opener test checks.
    return popupOf(m_main, card->property("contextMenu").value<QObject*>());
}

const QList<TestAccessibility::Screen>& TestAccessibility::screens()
{
    using T = TestAccessibility;
    // Built once, since the data functions and showScreen() go through it again and again. The
    // entries hold functions only, so nothing is shown until one is called.
    static const QList<Screen> list = [] {
        QList<Screen> all;
        // Nothing to select: init() has already put the window on the home page.
        all.append({u"accueil"_qs, [](T& t) { return t.page([](PortfolioViewModel&) {}); }});
        // One screen for each category. The outer function keeps its own copy of the category,
        // because it runs long after this loop variable is gone.
        for (const AppCategory& category : AppCategory::allCases())
            all.append({u"catégorie "_qs + category.rawValue(), [category](T& t) {
                            return t.page(
                                [&](PortfolioViewModel& s) { s.setSelectedCategory(category); });
                        }});
        all.append({u"favoris"_qs, [](T& t) {
                        return t.page([](PortfolioViewModel& s) { s.setIsShowingFavorites(true); });
                    }});
        all.append({u"collection"_qs, [](T& t) {
                        return t.page([](PortfolioViewModel& s) {
                            s.setSelectedCollection(s.smartCollections()->collections().first());
                        });
                    }});
        all.append({u"fiche d'app"_qs, [](T& t) { return t.appPage(); }});
        all.append({u"fiche de vidéo"_qs, [](T& t) {
                        return t.page(
                            [](PortfolioViewModel& s) { s.selectVideo(s.remoteVideos().first()); });
                    }});
        all.append({u"recherche"_qs, [](T& t) {
                        return t.page(
                            [](PortfolioViewModel& s) { s.setSearchText(u"musique"_qs); });
                    }});
        all.append({u"recherche sans résultat"_qs, [](T& t) {
                        // A text chosen to match nothing, which brings up the empty result page.
                        return t.page([](PortfolioViewModel& s) { s.setSearchText(u"zzzzqx"_qs); });
                    }});
        all.append({u"menu de la fenêtre"_qs,
                    [](T& t) { return t.popupOf(t.m_main, windowMenu(t.m_main)); }});
        all.append({u"sous-menu Navigation"_qs, [](T& t) {
                        QObject* menu = windowMenu(t.m_main);
                        // The submenu is searched for by its title in the menu just built. The
                        // parent is opened first, then the submenu over it, and both must succeed.
                        QObject* submenu = find(menu, [](QObject* o) {
                            return o->property("title").toString() == u"Navigation";
                        });
                        return openPopup(menu) ? t.popupOf(t.m_main, submenu) : nullptr;
                    }});
        all.append(
            {u"menu contextuel d'une app"_qs, [](T& t) { return t.cardMenu(u"AppCardView"_qs); }});
        all.append({u"menu contextuel d'une vidéo"_qs,
                    [](T& t) { return t.cardMenu(u"FeaturedVideoCard"_qs); }});
        all.append({u"recherche web"_qs, [](T& t) -> QQuickWindow* {
                        t.currentScreen()->setProperty("showWebSearch", true);
                        QObject* field = nullptr;
                        // The search popover is ready when its field holds the keyboard, which is
                        // a later moment than when the field exists.
                        const bool open = QTest::qWaitFor([&] {
                            field = findNamed(t.m_main, u"webSearchField"_qs);
                            return field && field->property("activeFocus").toBool();
                        });
                        return open ? t.m_main : nullptr;
                    }});
        all.append({u"menu de partage"_qs, [](T& t) -> QQuickWindow* {
                        // If the app's page does not come, window is null and popupOf() gives up.
                        // The search for the menu still runs before that, as an argument, and
                        // returns null when it finds nothing.
                        QQuickWindow* window = t.appPage();
                        return t.popupOf(window, findNamed(t.currentScreen(), u"shareMenu"_qs));
                    }});
        all.append({u"code QR"_qs, [](T& t) -> QQuickWindow* {
                        QQuickWindow* window = t.appPage();
                        return t.popupOf(window, findNamed(t.currentScreen(), u"qrPopup"_qs));
                    }});
        all.append({u"visionneuse de captures"_qs, [](T& t) -> QQuickWindow* {
                        QQuickWindow* window = t.appPage();
                        QObject* viewer = findNamed(t.currentScreen(), u"viewer"_qs);
                        // Set before opening, so the viewer starts on the second capture, with one
                        // on the side before it.
                        if (viewer)
                            viewer->setProperty("index", 1);
                        return t.popupOf(window, viewer);
                    }});
        all.append({u"accueil de bienvenue : prénom"_qs, [](T& t) { return t.onboardingStep(0); }});
        all.append(
            {u"accueil de bienvenue : couleur"_qs, [](T& t) { return t.onboardingStep(1); }});
        all.append({u"accueil de bienvenue : visite"_qs, [](T& t) { return t.onboardingStep(2); }});
        all.append({u"réglages : général"_qs, [](T& t) { return t.settingsTab(0); }});
        all.append({u"réglages : apparence"_qs, [](T& t) { return t.settingsTab(1); }});
        all.append({u"réglages : notifications"_qs, [](T& t) { return t.settingsTab(2); }});
        all.append({u"réglages : à propos"_qs, [](T& t) { return t.settingsTab(3); }});
        all.append({u"aperçu rapide"_qs, [](T& t) { return t.preview(); }});
        all.append({u"à propos"_qs, [](T& t) { return t.m_app.windows->showAbout(); }});
        return all;
    }();
    return list;
}

// An empty list means all the screens. Rows come in the order of screens(), whatever the order of
// the names asked for, and a name that matches none of them adds no row, so the spelling must be
// exact.
void TestAccessibility::addScreenRows(const QStringList& only)
{
    QTest::addColumn<QString>("screen");
    for (const Screen& screen : screens())
        if (only.isEmpty() || only.contains(screen.name))
            QTest::newRow(qPrintable(screen.name)) << screen.name;
}

// Null both for an unknown name and for a screen that could not be shown; the tests treat the two
// alike.
QQuickWindow* TestAccessibility::showScreen(const QString& name)
{
    for (const Screen& screen : screens())
        if (screen.name == name)
            return screen.show(*this);
    return nullptr;
}

void TestAccessibility::plantedFaultsAreCaught_data()
{
    // One QML element and the problem it must raise; an empty problem means that the audit must
    // find nothing. The rows without a problem guard against an audit that reports too much.
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("problem");

    QTest::newRow("named button") << u"Button { text: \"Fermer\" }"_qs << QString();
    QTest::newRow("nameless button") << u"Button {}"_qs << u"sans nom"_qs;
    QTest::newRow("icon named Image")
        << u"Button { Accessible.name: \"Image\" }"_qs << u"nom générique"_qs;
    // "star.fill" is not a stock word: it is caught through the list of icon names.
    QTest::newRow("icon named after its symbol")
        << u"Button { Accessible.name: \"star.fill\" }"_qs << u"nom générique"_qs;
    QTest::newRow("a sign, not a word") << u"Button { text: \"›\" }"_qs << u"nom générique"_qs;
    QTest::newRow("nameless check box") << u"CheckBox {}"_qs << u"sans nom"_qs;
    QTest::newRow("nameless field") << u"TextField {}"_qs << u"sans nom"_qs;
    QTest::newRow("field named") << u"TextField { Accessible.name: \"Prénom\" }"_qs << QString();
    // A hidden element is out of reach, so its missing name is no problem.
    QTest::newRow("hidden nameless button") << u"Button { visible: false }"_qs << QString();
    // A plain Item has no accessible role, so only the pass over the keyboard stops can notice it.
    QTest::newRow("keyboard stop without a role")
        << u"Item { width: 10; height: 10; activeFocusOnTab: true }"_qs
        << u"arrêt clavier sans rôle"_qs;
    // A list item is checked only if it acts; the press handler is what makes this one count.
    QTest::newRow("acting list item without a name")
        << u"Item { width: 10; height: 10; Accessible.role: Accessible.ListItem; "
           "Accessible.onPressAction: {} }"_qs
        << u"sans nom"_qs;
    QTest::newRow("text") << u"Text { text: \"Bonjour\" }"_qs << QString();
}

void TestAccessibility::plantedFaultsAreCaught()
{
    QFETCH(QString, element);
    QFETCH(QString, problem);
    QQmlComponent component(m_app.engine.get());
    // The element is placed beside a button with a proper name, which must not be reported with
    // it.
    const QString source = u"import QtQuick\nimport QtQuick.Controls.Basic\n"
                           "Window { width: 200; height: 200; visible: true\n"
                           "  Column { Button { text: \"Voisin\" }\n"_qs +
                           element + u"\n  }\n}\n"_qs;
    // Nothing is read from this address. It becomes the base URL of the component, whose file name
    // describe() prints and the last check looks for.
    component.setData(source.toUtf8(), QUrl(u"qrc:/planted/Planted.qml"_qs));
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    auto* window = qobject_cast<QQuickWindow*>(object.get());
    // The audit skips what is invisible, so the window must be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(window));

    const QList<Finding> findings = audit(window);
    if (problem.isEmpty()) {
        QVERIFY2(findings.isEmpty(), qPrintable(report(findings)));
        return;
    }
    // Exactly one, even for a nameless button that Tab stops on too: both passes meet it, but the
    // object is reported only once.
    QCOMPARE(findings.size(), 1);
    QCOMPARE(findings.first().problem, problem);
    QVERIFY2(findings.first().path.contains(u"Planted.qml"), qPrintable(report(findings)));
}

void TestAccessibility::everyScreenNamesWhatActs_data()
{
    addScreenRows();
}

void TestAccessibility::everyScreenNamesWhatActs()
{
    QFETCH(QString, screen);
    QQuickWindow* window = showScreen(screen);
    QVERIFY2(window, "the screen did not show");
    const QList<Finding> findings = audit(window);
    // The failure message starts on a new line, so that each finding stands on its own line in the
    // log.
    QVERIFY2(findings.isEmpty(), qPrintable(u"\n"_qs + report(findings)));
}

void TestAccessibility::tabGoesFromTheSidebarToTheSearchFieldThenThePage_data()
{
    // Pages only: an open menu, sheet or popup would take Tab for itself.
    addScreenRows({u"accueil"_qs, u"catégorie Apps Web"_qs, u"catégorie Vidéos"_qs, u"favoris"_qs,
                   u"collection"_qs, u"fiche d'app"_qs, u"fiche de vidéo"_qs, u"recherche"_qs});
}

void TestAccessibility::tabGoesFromTheSidebarToTheSearchFieldThenThePage()
{
    QFETCH(QString, screen);
    QVERIFY(showScreen(screen));
    QQuickItem* side = sidebar();
    auto* searchField = side->property("searchField").value<QQuickItem*>();
    QQuickItem* page = currentScreen();

    // The first stop of the sidebar: the one Tab reaches first from the window's top.
    QQuickItem* first = m_main->contentItem()->nextItemInFocusChain(true);
    // The focus chain is circular, so the number of steps is limited in case no stop lies in the
    // sidebar.
    for (int i = 0; i < 100 && first && !within(side, first); ++i)
        first = first->nextItemInFocusChain(true);
    QVERIFY(first);
    first->forceActiveFocus(Qt::TabFocusReason);

    // The names of the stops in the order Tab reached them. They serve the order check below and
    // make the failure messages readable.
    QStringList stops;
    bool searched = false;
    QQuickItem* firstInPage = nullptr;
    for (int i = 0; i < 60 && !firstInPage; ++i) {
        QQuickItem* focus = m_main->activeFocusItem();
        QVERIFY(focus);
        stops.append(describe(focus));
        // The search field is tested before the sidebar, as it would otherwise pass for an
        // ordinary stop of the sidebar. Any stop that is in neither the sidebar nor the page fails
        // at once.
        if (focus == searchField)
            searched = true;
        else if (within(page, focus))
            firstInPage = focus;
        else
            QVERIFY2(within(side, focus),
                     qPrintable(u"Tab left the sidebar for elsewhere: "_qs + stops.join(u" → ")));
        // No Tab is sent after the page is reached: the keyboard must still be on its first stop
        // when Shift+Tab is tried.
        if (!firstInPage)
            QTest::keyClick(m_main, Qt::Key_Tab);
    }
    QVERIFY2(searched, qPrintable(stops.join(u" → ")));
    QVERIFY2(firstInPage, qPrintable(stops.join(u" → ")));
    // The last stop recorded is the first one in the page. With the stops "home", "search",
    // "card", the field is at 1 and 1 < 2 holds.
    QVERIFY2(stops.indexOf(describe(searchField)) < stops.size() - 1,
             "search field after the page");

    // And back: Shift+Tab from the page's first stop returns to the sidebar.
    QTest::keyClick(m_main, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY2(within(side, m_main->activeFocusItem()),
             qPrintable(describe(m_main->activeFocusItem())));
}

void TestAccessibility::keyboardFocusIsVisible_data()
{
    addScreenRows({u"accueil"_qs, u"catégorie Apps Web"_qs, u"favoris"_qs, u"collection"_qs,
                   u"fiche d'app"_qs, u"fiche de vidéo"_qs, u"recherche"_qs,
                   u"réglages : général"_qs, u"réglages : apparence"_qs,
                   u"réglages : notifications"_qs, u"réglages : à propos"_qs,
                   u"accueil de bienvenue : prénom"_qs, u"accueil de bienvenue : couleur"_qs,
                   u"accueil de bienvenue : visite"_qs, u"à propos"_qs});
}

// Tab through the window once; each stop changes the pixels around it when it takes the focus,
// and lies inside the window, so one sees where the keyboard is.
void TestAccessibility::keyboardFocusIsVisible()
{
    QFETCH(QString, screen);
    QQuickWindow* window = showScreen(screen);
    QVERIFY(window);
    // Keys and active focus belong to the active window, and the settings and about screens come
    // in a window of their own.
    window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window));

    QStringList problems;
    QList<QQuickItem*> visited;
    // The picture before the first Tab. From then on each stop is compared with the picture taken
    // at the stop before it, when it did not have the focus yet.
    QImage before = window->grabWindow();
    for (int i = 0; i < 120; ++i) {
        QTest::keyClick(window, Qt::Key_Tab);
        QQuickItem* focus = window->activeFocusItem();
        // Meeting a stop for the second time means that Tab has gone round. The limit of 120 ends
        // the loop if that does not happen.
        if (!focus || visited.contains(focus))
            break;
        visited.append(focus);
        // The page scrolls the stop into view: wait until it is still and inside the window.
        QRectF scene;
        // Counts the polls in a row that found the stop at the same place. Three are needed, since
        // a scroll in progress moves it between polls.
        int still = 0;
        const bool shown = QTest::qWaitFor(
            [&] {
                const QRectF now = focus->mapRectToScene(focus->boundingRect());
                still = now == scene ? still + 1 : 0;
                scene = now;
                // The whole rectangle must be inside the window; a stop cut off at an edge runs
                // into the timeout and is reported as outside.
                return still >= 3 && QRectF(QPointF(), window->size()).contains(now);
            },
            1500);
        const QImage after = window->grabWindow();
        const qreal dpr = after.devicePixelRatio();
        // A focus ring is often drawn just outside the item, so four units around it are compared
        // as well.
        scene.adjust(-4, -4, 4, 4);
        // Scene coordinates become pixels of the picture. At a ratio of 2, a 20 by 20 item at (10,
        // 10), widened to 28 by 28 at (6, 6), gives 56 by 56 pixels at (12, 12). The part outside
        // the picture is cut off.
        const QRect area =
            QRectF(scene.topLeft() * dpr, scene.size() * dpr).toAlignedRect() & after.rect();
        if (!shown)
            problems.append(u"hors de la fenêtre : "_qs + describe(focus));
        else if (before.copy(area) == after.copy(area))
            problems.append(u"aucune marque de focus : "_qs + describe(focus));
        before = after;
    }
    QVERIFY2(!visited.isEmpty(), "Tab found no stop");
    // Problems are gathered over the whole round, so one run shows all the stops that fail on a
    // screen.
    QVERIFY2(problems.isEmpty(), qPrintable(u"\n"_qs + problems.join(u'\n')));
}

const QList<TestAccessibility::Opening>& TestAccessibility::openings()
{
    using T = TestAccessibility;
    // These two return a function that keeps its own copy of the type or name and searches the
    // page only when the test calls it, after the screen is shown.
    const auto inPage = [](const QString& type) {
        return
            [type](T& t) { return qobject_cast<QQuickItem*>(findType(t.currentScreen(), type)); };
    };
    const auto named = [](const QString& name) {
        return
            [name](T& t) { return qobject_cast<QQuickItem*>(findNamed(t.currentScreen(), name)); };
    };
    // The menu is read from the card that opened it, which the test passes in after pressing the
    // key.
    const auto cardMenu = [](T&, QQuickItem* card) {
        return card->property("contextMenu").value<QObject*>();
    };
    // The same card is opened both with the Menu key and with Shift+F10, as not every keyboard has
    // the first.
    static const QList<Opening> list = {
        {u"recherche web"_qs,
         u"accueil"_qs,
         named(u"webSearchButton"_qs),
         Qt::Key_Space,
         {},
         [](T&, QQuickItem* button) { return findType(button, u"WebSearchPopover"_qs); }},
        {u"menu d'une carte, touche Menu"_qs,
         u"accueil"_qs,
         inPage(u"AppCardView"_qs),
         Qt::Key_Menu,
         {},
         cardMenu},
        {u"menu d'une carte, Maj+F10"_qs, u"accueil"_qs, inPage(u"AppCardView"_qs), Qt::Key_F10,
         Qt::ShiftModifier, cardMenu},
        {u"menu d'une vidéo à la une"_qs,
         u"accueil"_qs,
         inPage(u"FeaturedVideoCard"_qs),
         Qt::Key_Menu,
         {},
         cardMenu},
        {u"menu d'une cellule"_qs,
         u"catégorie Apps Web"_qs,
         inPage(u"CategoryCell"_qs),
         Qt::Key_Menu,
         {},
         cardMenu},
        {u"menu d'une vidéo"_qs,
         u"catégorie Vidéos"_qs,
         inPage(u"VideoCell"_qs),
         Qt::Key_Menu,
         {},
         cardMenu},
        {u"menu de partage"_qs,
         u"fiche d'app"_qs,
         named(u"shareButton"_qs),
         Qt::Key_Space,
         {},
         [](T& t, QQuickItem*) { return findNamed(t.currentScreen(), u"shareMenu"_qs); }},
        {u"visionneuse de captures"_qs,
         u"fiche d'app"_qs,
         named(u"gallery"_qs),
         Qt::Key_Return,
         {},
         [](T& t, QQuickItem*) { return findNamed(t.currentScreen(), u"viewer"_qs); }},
        {u"menu de la fenêtre"_qs,
         u"accueil"_qs,
         [](T& t) {
             // This button is in the sidebar, not in the page, and is recognised by its type and
             // its text together.
             return qobject_cast<QQuickItem*>(find(t.sidebar(), [](QObject* o) {
                 return typeOf(o) == u"IconButton" && o->property("text") == u"Menu"_qs;
             }));
         },
         Qt::Key_Space,
         {},
         [](T& t, QQuickItem*) { return t.m_main->property("menu").value<QObject*>(); }},
    };
    return list;
}

void TestAccessibility::escapeGivesTheFocusBackToTheOpener_data()
{
    // The row carries an index, because the functions of an opening cannot go in a data column as
    // they are. openings() keeps one list, so the index means the same in the test.
    QTest::addColumn<int>("row");
    for (int i = 0; i < openings().size(); ++i)
        QTest::newRow(qPrintable(openings().at(i).name)) << i;
}

// Opened with its key, closed with Esc, and the keyboard is where it was.
void TestAccessibility::escapeGivesTheFocusBackToTheOpener()
{
    QFETCH(int, row);
    const Opening& opening = openings().at(row);
    QVERIFY(showScreen(opening.screen));
    QQuickItem* opener = opening.opener(*this);
    QVERIFY(opener);
    // Focus is given as Tab would give it, so the key goes to the opener and there is a known
    // place to come back to.
    opener->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(m_main, opening.key, opening.modifiers);
    // Looked up after the key press, since a menu made on demand does not exist before.
    QObject* popup = opening.popup(*this, opener);
    QVERIFY(popup);
    QTRY_VERIFY(popup->property("opened").toBool());
    // The popup must have taken the keyboard; otherwise the check after Esc would pass without the
    // focus having moved at all.
    QVERIFY2(!within(opener, m_main->activeFocusItem()), "the keyboard is in what opened");

    QTest::keyClick(m_main, Qt::Key_Escape);
    // "visible" turns false only when the closing transition has ended, so the focus is looked at
    // once the popup has really gone.
    QTRY_VERIFY(!popup->property("visible").toBool());
    // The focus may also come back to an item inside the opener, so that counts as well.
    QVERIFY2(within(opener, m_main->activeFocusItem()),
             qPrintable(describe(m_main->activeFocusItem())));
    QVERIFY(opener->hasActiveFocus() || within(opener, m_main->activeFocusItem()));
}

void TestAccessibility::tabStaysInsideWhatIsModal_data()
{
    QTest::addColumn<QString>("screen");
    // The object name of what is modal, searched for in the whole window because the welcome sheet
    // is not part of the page.
    QTest::addColumn<QString>("popup");
    QTest::newRow("accueil de bienvenue")
        << u"accueil de bienvenue : prénom"_qs << u"onboardingView"_qs;
    QTest::newRow("visionneuse de captures") << u"visionneuse de captures"_qs << u"viewer"_qs;
    QTest::newRow("code QR") << u"code QR"_qs << u"qrPopup"_qs;
}

// Tab and Shift+Tab go round what a modal sheet holds, never behind it.
void TestAccessibility::tabStaysInsideWhatIsModal()
{
    QFETCH(QString, screen);
    QFETCH(QString, popup);
    QVERIFY(showScreen(screen));
    QObject* sheet = findNamed(m_main, popup);
    QVERIFY(sheet);
    // A popup is not an item: what it shows hangs under the window's overlay. The parent of its
    // content item is the item that holds the whole popup. A sheet that is an item itself is used
    // directly.
    auto* popupItem = sheet->inherits("QQuickPopup")
                          ? sheet->property("contentItem").value<QQuickItem*>()->parentItem()
                          : qobject_cast<QQuickItem*>(sheet);
    QVERIFY(popupItem);
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        // Twelve steps one way, then twelve back from where the first round ended. The check after
        // each key names the first stop that lies outside.
        for (int i = 0; i < 12; ++i) {
            // Shift+Tab arrives as its own key, Backtab, together with the Shift modifier.
            QTest::keyClick(m_main, modifiers ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
            QVERIFY2(within(popupItem, m_main->activeFocusItem()),
                     qPrintable(describe(m_main->activeFocusItem())));
        }
    }
}

// Up and Down go from row to row, Return and Space go where the row says.
void TestAccessibility::sidebarRowsFromTheKeyboard()
{
    QVERIFY(showScreen(u"accueil"_qs));
    // Searches again on each call, so a row that was created anew after a page change is the one
    // tested.
    const auto row = [this](const QString& name) {
        return qobject_cast<QQuickItem*>(findNamed(sidebar(), name));
    };
    const QString web = u"categoryRow:"_qs + AppCategory::allCases().front().rawValue();
    row(u"homeRow"_qs)->forceActiveFocus(Qt::TabFocusReason);

    // The home row is the first, so Up has nowhere to go and must not wrap round to the end.
    QTest::keyClick(m_main, Qt::Key_Up);
    QVERIFY2(row(u"homeRow"_qs)->hasActiveFocus(), "the first row keeps the focus");
    QTest::keyClick(m_main, Qt::Key_Down);
    QVERIFY(row(u"favoritesRow"_qs)->hasActiveFocus());
    // Space opens the page of the row but leaves the keyboard there: the Down that follows must
    // start from the favourites row.
    QTest::keyClick(m_main, Qt::Key_Space);
    QVERIFY(m_state->isShowingFavorites());
    QTest::keyClick(m_main, Qt::Key_Down);
    QVERIFY(row(u"siteRow"_qs)->hasActiveFocus());
    QTest::keyClick(m_main, Qt::Key_Down);
    QVERIFY(row(web)->hasActiveFocus());
    QTest::keyClick(m_main, Qt::Key_Return);
    QVERIFY(m_state->selectedCategory() == AppCategory::allCases().front());
    QVERIFY2(row(web)->hasActiveFocus(), "the page that came did not take the keyboard away");

    // From the last category on to the collections, which open with Return.
    for (size_t i = 1; i < AppCategory::allCases().size(); ++i)
        QTest::keyClick(m_main, Qt::Key_Down);
    // The focus was on the first category, so the loop pressed Down once less than there are
    // categories and reached the last. With four categories that is three presses, and this one
    // goes on to the heading of the collections.
    QTest::keyClick(m_main, Qt::Key_Down);
    QQuickItem* disclosure = row(u"collectionsDisclosure"_qs);
    QVERIFY(disclosure->hasActiveFocus());
    QTest::keyClick(m_main, Qt::Key_Return);
    // Return on the heading unfolds the list. Only then is there a collection row for the next
    // Down to reach.
    QVERIFY(sidebar()->property("collectionsExpanded").toBool());
    QTest::keyClick(m_main, Qt::Key_Down);
    const SmartCollection first = m_state->smartCollections()->collections().first();
    QVERIFY(row(u"collectionRow:"_qs + first.id())->hasActiveFocus());
    QTest::keyClick(m_main, Qt::Key_Return);
    // The view model must hold the very collection whose row had the focus, not just some
    // collection.
    QVERIFY(m_state->selectedCollection() == first);
    // From the first collection, Up returns to the heading, so the unfolded list can be left the
    // way it was entered.
    QTest::keyClick(m_main, Qt::Key_Up);
    QVERIFY(disclosure->hasActiveFocus());
    QTest::keyClick(m_main, Qt::Key_Return);
    // init() does not touch this property, so the list is left folded here for the tests that
    // follow.
    sidebar()->setProperty("collectionsExpanded", false);
}

void TestAccessibility::dialogWindowsCloseWithEscape_data()
{
    QTest::addColumn<QString>("screen");
    // One tab is enough for the settings: the four tabs share a window, and it is the window that
    // closes.
    QTest::newRow("réglages") << u"réglages : général"_qs;
    QTest::newRow("à propos") << u"à propos"_qs;
}

void TestAccessibility::dialogWindowsCloseWithEscape()
{
    QFETCH(QString, screen);
    QQuickWindow* window = showScreen(screen);
    QVERIFY(window);
    // Escape must be sent to a window that has the keyboard, as it would be for a user.
    window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_Escape);
    // Closing need not be immediate, so the state is polled until the usual timeout.
    QTRY_VERIFY(!window->isVisible());
}

// Unlike a test of plain text, this one needs a GUI application: it opens windows, sends keys and
// grabs pictures.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
