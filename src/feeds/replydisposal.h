#pragma once

class QNetworkReply;
class QObject;

// Lets go of a reply that is no longer wanted: no more signals reach the receiver, and once
// control is back in the event loop its transfer is stopped, its connection closed and the reply
// deleted. Null does nothing.
void discardReply(QNetworkReply* reply, QObject* receiver);
