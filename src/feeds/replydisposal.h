#pragma once

class QNetworkReply;
class QObject;

// Lets go of a reply that is no longer wanted: no more signals reach the receiver, and the reply
// is deleted once control is back in the event loop, which stops its transfer. It is never
// aborted: an abort meeting an error already queued makes Qt report two. Null does nothing.
void discardReply(QNetworkReply* reply, QObject* receiver);
