#pragma once

#include "platform/previewpanel.h"

#include <QObject>
#include <QQmlEngine>

// The application's preview panel: the preview window (PreviewWindow.qml), one for the process,
// shown through the window manager.
class PreviewWindowPanel : public PreviewPanel
{
    Q_OBJECT

public:
    using PreviewPanel::PreviewPanel;

    // The installed panel; installs one of these, owned by the application, when none is (tests
    // install their own first).
    static PreviewPanel* ensureInstalled();

    void makeKeyAndOrderFront() override;
};

struct PreviewPanelForeign {
    Q_GADGET
    QML_FOREIGN(PreviewPanel)
    QML_NAMED_ELEMENT(PreviewPanel)
    QML_UNCREATABLE("The application's preview panel comes from QuickLook.panel.")
};

// The preview panel for the preview window's bindings.
class QuickLookSupport : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(QuickLook)
    QML_SINGLETON
    Q_PROPERTY(PreviewPanel* panel READ panel CONSTANT)

public:
    using QObject::QObject;

    PreviewPanel* panel() const { return PreviewWindowPanel::ensureInstalled(); }
    // Previews these addresses (texts that do not parse are left out).
    Q_INVOKABLE void show(const QStringList& addresses) const;
};
