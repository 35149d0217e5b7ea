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
    // The app shown, when it is one: its name and description above its pictures.
    Q_PROPERTY(QString appName READ appName NOTIFY itemsChanged)
    Q_PROPERTY(QString appDescription READ appDescription NOTIFY itemsChanged)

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
    const QString& appName() const { return m_appName; }
    const QString& appDescription() const { return m_appDescription; }

    // Shows these addresses (empty ones left out), the first one current, in the preview window.
    void show(const QList<QUrl>& urls);
    // The texts that parse as addresses; the others are left out.
    Q_INVOKABLE void show(const QStringList& addresses);
    // The app with its screenshots, else the page of its address; nothing when it has neither.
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
    void showItems(const QList<QUrl>& urls, const QString& appName, const QString& description);

    WindowManager& m_windows;
    QList<QUrl> m_items;
    QString m_appName;
    QString m_appDescription;
    int m_currentIndex = -1;
    bool m_visible = false;
};
