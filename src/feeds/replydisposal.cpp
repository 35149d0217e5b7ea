#include "replydisposal.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

void discardReply(QNetworkReply* reply, QObject* receiver)
{
    if (!reply)
        return;
    reply->disconnect(receiver);
    // Deleting a running reply alone does not stop Qt's HTTP thread: it goes on reading the body
    // to its end (a flood to the last byte) and keeps the connection busy meanwhile. So the
    // transfer is aborted, and the reply deleted in the same breath: an abort followed later by a
    // deletion leaves a window in which an error already on its way from the HTTP thread reaches
    // the aborted reply, and Qt reports a second error with "Internal problem" warnings. Posted
    // events of a deleted object are dropped with it. Done from the event loop, never from inside
    // one of the reply's own signals.
    QTimer::singleShot(0, QCoreApplication::instance(), [guard = QPointer(reply)] {
        if (!guard)
            return;
        // A reply holding an error is already ending; aborting it would report a second one.
        if (!guard->isFinished() && guard->error() == QNetworkReply::NoError)
            guard->abort();
        delete guard.data();
    });
}
