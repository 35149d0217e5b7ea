#pragma once

#include "feeddecoder.h"
#include "networkerror.h"

#include <QNetworkReply>
#include <concepts>
#include <variant>

// A transport failure, described in the transport's own words.
struct TransportError {
    QNetworkReply::NetworkError code = QNetworkReply::UnknownNetworkError;
    QString message;
};

// The body was larger than the fetch accepts; the download was stopped there.
struct BodyTooLargeError {
    qint64 limit = 0;
};

// Why one feed fetch failed: the feed layer's own error, the transport's, or the decoder's.
class FetchError
{
public:
    using Cause = std::variant<NetworkError, TransportError, DecodeError, BodyTooLargeError>;

    template <typename T>
    requires std::constructible_from<Cause, T>
    FetchError(T&& cause) // NOLINT(google-explicit-constructor): each cause is a fetch error
        : m_cause(std::forward<T>(cause))
    {
    }

    const Cause& cause() const { return m_cause; }
    const NetworkError* networkError() const { return std::get_if<NetworkError>(&m_cause); }
    const TransportError* transportError() const { return std::get_if<TransportError>(&m_cause); }
    const DecodeError* decodeError() const { return std::get_if<DecodeError>(&m_cause); }
    bool isCancellation() const;

    // The message shown to the user.
    QString description() const;

private:
    Cause m_cause;
};
