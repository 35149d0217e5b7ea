/*
 * Factories fill in the one detail their kind carries, a status code or a decoder message, and
 * description() later picks the sentence by kind and inserts that detail.
 */
#include "networkerror.h"

#include <QCoreApplication>

NetworkError NetworkError::httpError(qint64 statusCode)
{
    NetworkError e(Kind::httpError);
    e.m_statusCode = statusCode;
    return e;
}

NetworkError NetworkError::decodingError(QString underlyingDescription)
{
    NetworkError e(Kind::decodingError);
    e.m_underlying = std::move(underlyingDescription);
    return e;
}

QString NetworkError::description() const
{
    switch (m_kind) {
    case Kind::invalidURL:
        //: Network error
        return QCoreApplication::translate("NetworkError", "URL invalide");
    // A status of 404 gives "Erreur HTTP 404" when no translation is installed.
    case Kind::httpError:
        //: Network error
        return QCoreApplication::translate("NetworkError", "Erreur HTTP %1").arg(m_statusCode);
    case Kind::noData:
        //: Network error
        return QCoreApplication::translate("NetworkError", "Aucune donnée reçue");
    case Kind::decodingError:
        //: Network error
        return QCoreApplication::translate("NetworkError", "Erreur de décodage: %1")
            .arg(m_underlying);
    }
    // The switch has no default, so compilers can warn when a new Kind lacks a case; this return
    // covers values outside the enum.
    return {};
}
