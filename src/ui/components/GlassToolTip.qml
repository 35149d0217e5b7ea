import QtQuick
import QtQuick.Templates as T
import OlvaneApps

// A tooltip on a small glass plate, above the item it belongs to, in the text colours of the
// app. Declare it in a control:
//     GlassToolTip { visible: button.hovered; text: button.text }
T.ToolTip {
    id: control

    x: parent ? Math.round((parent.width - implicitWidth) / 2) : 0
    y: -implicitHeight - 4
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, contentHeight + topPadding + bottomPadding)
    margins: 6
    leftPadding: 8
    rightPadding: 8
    topPadding: 4
    bottomPadding: 4
    delay: 800
    font: Theme.callout
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent | T.Popup.CloseOnReleaseOutsideParent

    contentItem: Text {
        text: control.text
        font: control.font
        color: Theme.primary
        wrapMode: Text.Wrap
    }
    background: MenuPlate {
        cornerRadius: 6
    }
}
