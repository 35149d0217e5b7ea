import QtQuick
import QtQuick.Layouts
import OlvaneApps

// A short notice at the bottom of the window, gone after a few seconds, read out by screen
// readers: either a confirmation of what was done out of sight (a checkmark, briefly), or what an
// action could not do (a triangle), with one thing to do about it. One per window: whatever is
// said next replaces what is shown.
Item {
    id: notice

    property string text
    property string actionText
    property bool problem: false
    property bool shown: false
    // A sentence or two on several lines, rather than one line cut in its middle: a problem
    // with nothing to do is there to be read whole; one with an action keeps to one line.
    property bool wraps: problem && actionText.length === 0

    // Pressed the action button.
    signal actionTriggered

    // Something done that nothing else on screen shows: "Lien copié".
    function confirm(text: string) {
        say(text, "", false);
    }
    // What could not be done, and the one thing to do about it (none when empty).
    function warn(text: string, actionText: string) {
        say(text, actionText, true);
    }
    function say(text: string, actionText: string, isProblem: bool) {
        notice.text = text;
        notice.actionText = actionText;
        notice.problem = isProblem;
        notice.shown = true;
        hideTimer.restart();
    }

    implicitWidth: Math.min(row.implicitWidth + 32, 640)
    implicitHeight: row.implicitHeight + 20
    visible: opacity > 0
    opacity: shown ? 1 : 0
    Accessible.role: Accessible.AlertMessage
    Accessible.name: text

    Behavior on opacity  {
        NumberAnimation {
            duration: 150
        }
    }

    // Long enough to read and reach the button; it waits while the pointer is on the notice.
    Timer {
        id: hideTimer

        interval: !notice.problem ? 4000 : notice.actionText.length > 0 ? 10000 : Math.max(4000, notice.text.length * 60)
        onTriggered: {
            if (hover.hovered)
                restart();
            else
                notice.shown = false;
        }
    }
    HoverHandler {
        id: hover
    }
    // A solid under the glass: the notice floats over the page's own text.
    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Theme.windowBackground
    }
    GlassCard {
        anchors.fill: parent
        cornerRadius: 12
    }
    RowLayout {
        id: row

        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 10
        spacing: 12

        Symbol {
            objectName: "noticeSymbol"
            name: notice.problem ? "exclamationmark.triangle" : "checkmark.circle.fill"
            size: Theme.body.pixelSize
            color: notice.problem ? Theme.secondary : Catalog.namedColor("green", Theme.dark)
        }
        Text {
            objectName: "noticeText"
            Layout.fillWidth: true
            Layout.maximumWidth: 460
            text: notice.text
            font: Theme.body
            color: Theme.primary
            wrapMode: notice.wraps ? Text.Wrap : Text.NoWrap
            elide: notice.wraps ? Text.ElideNone : Text.ElideMiddle
        }
        GlassButton {
            objectName: "noticeAction"
            visible: notice.actionText.length > 0
            text: notice.actionText
            font: Theme.callout
            onClicked: notice.actionTriggered()
        }
    }
}
