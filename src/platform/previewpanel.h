#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

class QEvent;
class PreviewPanel;

// Supplies the items a preview panel shows.
class PreviewPanelDataSource
{
public:
    virtual ~PreviewPanelDataSource() = default;
    virtual int numberOfPreviewItems(PreviewPanel& panel) const = 0;
    // Asked only for indices below the count; an empty address stands for no item.
    virtual QUrl previewItemAt(PreviewPanel& panel, int index) const = 0;
};

// Gets the first look at the panel's input events.
class PreviewPanelDelegate
{
public:
    virtual ~PreviewPanelDelegate() = default;
    // Whether the delegate took the event; otherwise the panel handles it.
    virtual bool handle(PreviewPanel& panel, QEvent& event) = 0;
};

// The preview window's model: which items it shows, which one is current, and whether it is up.
// A window (QML) draws it; the application installs the one it shows with setShared().
class PreviewPanel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QList<QUrl> items READ items NOTIFY itemsChanged)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(bool visible READ isVisible NOTIFY visibleChanged)

public:
    explicit PreviewPanel(QObject* parent = nullptr);
    ~PreviewPanel() override;

    // The panel of the application, or null when it shows none (a headless run). Not owned.
    static PreviewPanel* shared();
    static void setShared(PreviewPanel* panel);

    PreviewPanelDataSource* dataSource() const { return m_dataSource; }
    void setDataSource(PreviewPanelDataSource* dataSource) { m_dataSource = dataSource; }
    PreviewPanelDelegate* delegate() const { return m_delegate; }
    void setDelegate(PreviewPanelDelegate* delegate) { m_delegate = delegate; }

    const QList<QUrl>& items() const { return m_items; }
    int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index);
    bool isVisible() const { return m_visible; }

    // Asks the data source for the items again.
    virtual void reloadData();
    // Shows the panel in front of the other windows, with the keyboard focus.
    virtual void makeKeyAndOrderFront();
    Q_INVOKABLE virtual void close();

    // Offers the event to the delegate, then handles it: Space and Escape close, the arrow keys
    // move through the items. Returns whether the event was taken.
    bool handleEvent(QEvent& event);
    // A key press from the window (a Qt::Key value).
    Q_INVOKABLE bool handleKey(int key);

Q_SIGNALS:
    void itemsChanged();
    void currentIndexChanged();
    void visibleChanged();
    // The window should come to the front and take the keyboard focus.
    void raiseRequested();

private:
    void setVisible(bool visible);

    PreviewPanelDataSource* m_dataSource = nullptr;
    PreviewPanelDelegate* m_delegate = nullptr;
    QList<QUrl> m_items;
    int m_currentIndex = -1;
    bool m_visible = false;
};
