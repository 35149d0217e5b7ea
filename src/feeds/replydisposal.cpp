#include "replydisposal.h"

#include <QNetworkReply>

void discardReply(QNetworkReply* reply, QObject* receiver)
{
    if (!reply)
        return;
    reply->disconnect(receiver);
    // Deleting a reply stops its transfer without a word. abort() reports a cancellation, and
    // when the transfer's own error is already on its way (a reset, a refusal) Qt reports a second
    // error and warns "Internal problem, this method must only be called once".
    reply->deleteLater();
}
