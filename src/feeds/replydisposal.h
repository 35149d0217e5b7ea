#pragma once

class QNetworkReply;
class QObject;

// Lets go of a reply that is no longer wanted: no more signals reach the receiver, and the reply
// is aborted and deleted after the events already queued for it. Aborting at once a reply whose
// error is still queued makes Qt report that error twice. Null does nothing.
void discardReply(QNetworkReply* reply, QObject* receiver);
