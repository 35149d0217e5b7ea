#include "replydisposal.h"

#include <QNetworkReply>

void discardReply(QNetworkReply* reply, QObject* receiver)
{
    if (!reply)
        return;
    reply->disconnect(receiver);
    QMetaObject::invokeMethod(
        reply,
        [reply] {
            if (!reply->isFinished())
                reply->abort();
            reply->deleteLater();
        },
        Qt::QueuedConnection);
}
