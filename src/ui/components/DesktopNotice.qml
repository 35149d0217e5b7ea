import QtQuick
import OlvaneApps

// The notice of a window for what Desktop did or could not do: a copy confirmed or refused, an
// address or a mail nothing took (with "Copier le lien"), a file viewer that did not open, a
// problem of the store. Said by the
// window in use only; when no window of the application is active, by every one.
WindowNotice {
    id: notice

    // What "Copier le lien" copies.
    property string address

    function inUse(): bool {
        return notice.Window.active || Qt.application.state !== Qt.ApplicationActive;
    }

    onActionTriggered: Desktop.copyText(notice.address)

    Connections {
        target: Desktop

        function onCopied(confirmation) {
            if (notice.inUse())
                notice.confirm(confirmation);
        }
        function onCopyFailed(message) {
            if (notice.inUse())
                notice.warn(message, "");
        }
        function onOpenFailed(address) {
            if (!notice.inUse())
                return;
            notice.address = address;
            notice.warn(qsTr("Impossible d'ouvrir « %1 »").arg(address), qsTr("Copier le lien"));
        }
        function onMailFailed(body) {
            if (!notice.inUse())
                return;
            notice.address = body;
            notice.warn(qsTr("Aucune application de messagerie n'a pu ouvrir le message"), qsTr("Copier le lien"));
        }
        function onFileViewerFailed() {
            if (notice.inUse())
                notice.warn(qsTr("Aucun gestionnaire de fichiers n'a pu s'ouvrir"), "");
        }
        function onStoreFailed(message) {
            if (notice.inUse())
                notice.warn(message, "");
        }
    }
}
