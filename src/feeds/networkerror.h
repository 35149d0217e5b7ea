#pragma once

#include <QString>

// The feed layer's own failures, with the French messages the user sees.
class NetworkError
{
public:
    enum class Kind { invalidURL, httpError, noData, decodingError };

    static NetworkError invalidURL() { return NetworkError(Kind::invalidURL); }
    static NetworkError httpError(qint64 statusCode);
    static NetworkError noData() { return NetworkError(Kind::noData); }
    // For callers that wrap a decoding failure; the fetch itself reports the decoder's own error.
    static NetworkError decodingError(QString underlyingDescription);

    Kind kind() const { return m_kind; }
    qint64 statusCode() const { return m_statusCode; }
    QString description() const;

    friend bool operator==(const NetworkError&, const NetworkError&) = default;

private:
    explicit NetworkError(Kind kind)
        : m_kind(kind)
    {
    }

    Kind m_kind;
    qint64 m_statusCode = 0;
    QString m_underlying;
};
