#pragma once

#include "model/appitem.h"

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QUrl>

class WindowManager;

// Quick look: the addresses the preview window shows, which one is current, and whether it is
// up. One per window manager, which brings the preview window forward when it shows.
class QuickLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QList<QUrl> items READ items NOTIFY itemsChanged)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(bool visible READ isVisible NOTIFY visibleChanged)

public:
    explicit QuickLook(WindowManager& windows);
    ~QuickLook() override;

    // The quick look of the engine's window manager.
    static QuickLook* create(QQmlEngine* engine, QJSEngine*);

    const QList<QUrl>& items() const { return m_items; }
    int currentIndex() const { return m_currentIndex; }
    // -1 (none), or the index of an item.
    void setCurrentIndex(int index);
    bool isVisible() const { return m_visible; }

    // Shows these addresses (empty ones left out), the first one current, in the preview window.
    void show(const QList<QUrl>& urls);
    // The texts that parse as addresses; the others are left out.
    Q_INVOKABLE void show(const QStringList& addresses);
    // The app's address (url, else demoURL) when that text parses; nothing otherwise.
    Q_INVOKABLE void showApp(const AppItem& app);
    Q_INVOKABLE void close();
    // A key pressed in the preview window (a Qt::Key value): Space and Escape close, the arrow
    // keys move through the items. Whether the key was taken.
    Q_INVOKABLE bool handleKey(int key);

Q_SIGNALS:
    void itemsChanged();
    void currentIndexChanged();
    void visibleChanged();

private:
    void setVisible(bool visible);

    WindowManager& m_windows;
    QList<QUrl> m_items;
    int m_currentIndex = -1;
    bool m_visible = false;
};
