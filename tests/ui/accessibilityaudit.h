#pragma once

#include <QList>
#include <QPointer>
#include <QString>

class QAccessibleInterface;
class QObject;
class QQuickWindow;

// What a screen reader finds wrong with a window: an element one can act on (button, check box,
// field, link, menu entry, tab, a list item that acts) without a name, or named only "Image",
// "Bouton" or after its icon; and a keyboard stop that has no role at all.
namespace AccessibilityAudit {

struct Finding {
    QString problem;
    // From the window down to the element: role «name» at each step, then where it is declared.
    QString path;
    QPointer<QObject> object;
};

// The name says nothing a listener can act on.
bool isGenericName(const QString& name);

// Walks the accessibility tree of the window, then its keyboard stops.
QList<Finding> audit(QQuickWindow* window);

// One finding a line, ready for a failure message.
QString report(const QList<Finding>& findings);

// "IconButton#openButton (AppCardView.qml)": the element's type, object name and declaring file.
QString describe(const QObject* object);

} // namespace AccessibilityAudit
