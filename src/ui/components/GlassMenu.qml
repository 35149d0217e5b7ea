import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import OlvaneApps

// A menu on a glass plate; its entries are CommandMenuItem or CardMenuItem, its separators
// GlassMenuSeparator. Submenus take the entries of `delegate`.
T.Menu {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, contentHeight + topPadding + bottomPadding)
    margins: 0
    overlap: 1
    padding: 5
    font: Theme.body

    delegate: CommandMenuItem {
    }
    contentItem: ListView {
        implicitHeight: contentHeight
        model: control.contentModel
        interactive: Window.window ? contentHeight + control.topPadding + control.bottomPadding > Window.window.height : false
        clip: true
        currentIndex: control.currentIndex

        ScrollIndicator.vertical: ScrollIndicator {
        }
    }
    background: MenuPlate {
        implicitWidth: 200
        implicitHeight: 36
    }
}
