/*
 * Holds what the preview window shows and signals each change to its bindings. The show variants
 * filter their input and end in showItems, which replaces the whole state, emits the changes,
 * marks the preview visible and then asks the window manager to present it. Visibility changes go
 * through setVisible, so closing by key and closing by call behave alike.
 */
#include "quicklook.h"

#include "ui/cards/cardrules.h"
#include "ui/windowmanager.h"

namespace {

constexpr qsizetype kShownDescriptionLength = 1000;

} // namespace

QuickLook::QuickLook(WindowManager& windows)
    : QObject(&windows)
    , m_windows(windows)
{
}

QuickLook::~QuickLook() = default;

QuickLook* QuickLook::create(QQmlEngine* engine, QJSEngine*)
{
    QuickLook* quickLook = WindowManager::of(engine).quickLook();
    QJSEngine::setObjectOwnership(quickLook, QJSEngine::CppOwnership);
    return quickLook;
}

void QuickLook::setCurrentIndex(int index)
{
    // An index out of range is ignored, not clamped; -1 is accepted even when there are items.
    if (index < -1 || index >= m_items.size() || index == m_currentIndex)
        return;
    m_currentIndex = index;
    Q_EMIT currentIndexChanged();
}

void QuickLook::show(const QList<QUrl>& urls)
{
    showItems(urls, {}, {});
}

void QuickLook::showItems(const QList<QUrl>& urls, const QString& appName,
                          const QString& description)
{
    QList<QUrl> items;
    for (const QUrl& url : urls)
        if (!url.isEmpty())
            items.append(url);
    m_items = items;
    m_appName = appName;
    // Three lines show in the window: a longer text is never laid out whole.
    m_appDescription = description.left(kShownDescriptionLength);
    // The cut can fall between the two halves of a surrogate pair, so a lone first half is
    // dropped. The size check comes first: it is false for an empty text, on which back() must not
    // be called.
    if (m_appDescription.size() < description.size() && m_appDescription.back().isHighSurrogate())
        m_appDescription.chop(1);
    Q_EMIT itemsChanged();
    const int current = m_items.isEmpty() ? -1 : 0;
    // When the index was already 0 only itemsChanged tells that the current item is another one.
    if (current != m_currentIndex) {
        m_currentIndex = current;
        Q_EMIT currentIndexChanged();
    }
    setVisible(true);
    m_windows.showPreview();
}

void QuickLook::show(const QStringList& addresses)
{
    QList<QUrl> urls;
    for (const QString& address : addresses)
        if (const std::optional<QUrl> url = CardRules::parsedURL(address))
            urls.append(*url);
    show(urls);
}

void QuickLook::showApp(const AppItem& app)
{
    if (const QList<QUrl> items = CardRules::quickLookItems(app); !items.isEmpty())
        showItems(items, app.name(), app.description());
}

void QuickLook::close()
{
    setVisible(false);
}

bool QuickLook::handleKey(int key)
{
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_Escape:
        close();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
        // At either end the clamped index equals the current one and nothing is emitted, yet the
        // key still counts as taken.
        setCurrentIndex(std::max(0, m_currentIndex - 1));
        return true;
    case Qt::Key_Right:
    case Qt::Key_Down:
        setCurrentIndex(std::min(int(m_items.size()) - 1, m_currentIndex + 1));
        return true;
    default:
        return false;
    }
}

void QuickLook::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    Q_EMIT visibleChanged();
}
