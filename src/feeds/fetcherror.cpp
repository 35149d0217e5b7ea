/*
 * Answers questions about a failed fetch by looking at which alternative its cause holds: a
 * cancellation is a transport failure carrying Qt's cancel code, and the user's message comes from
 * visiting the cause.
 */
#include "fetcherror.h"

#include <QCoreApplication>

bool FetchError::isCancellation() const
{
    const TransportError* t = transportError();
    return t && t->code == QNetworkReply::OperationCanceledError;
}

QString FetchError::description() const
{
    struct Describe {
        QString operator()(const NetworkError& e) const { return e.description(); }
        QString operator()(const TransportError& e) const { return e.message; }
        QString operator()(const DecodeError& e) const { return e.description(); }
        QString operator()(const BodyTooLargeError& e) const
        {
            return QCoreApplication::translate("FetchError",
                                               "Réponse trop volumineuse (plus de %1 Mio)")
                .arg(e.limit / (1024 * 1024));
        }
    };
    // Each alternative of Cause needs an overload in Describe, or this does not compile.
    return std::visit(Describe{}, m_cause);
}
