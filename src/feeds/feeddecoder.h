#pragma once

#include "remoterecords.h"

#include <QByteArray>
#include <QList>
#include <optional>

// Why a feed document was refused. Decoding is all-or-nothing: the first fault ends it.
struct DecodeError {
    enum class Kind {
        emptyDocument,
        malformedJson,
        notAnArray,
        recordNotAnObject,
        missingKey,
        wrongType
    };

    Kind kind = Kind::emptyDocument;
    qsizetype recordIndex = -1;  // index of the faulty record in the top-level array
    QString key;                 // the faulty key
    qsizetype elementIndex = -1; // index inside an array value, when the fault is there
    QString expected;            // "une chaîne", "un tableau"...
    QString found;               // the JSON type found instead, or "null"
    qsizetype offset = -1;       // byte offset of a syntax error from the start of the body
    QString parserMessage;       // what the syntax error is, e.g. "chaîne non terminée"

    // A French sentence naming the record, the key and what was wrong.
    QString description() const;
};

template <typename Record>
struct DecodeResult {
    QList<Record> records;
    std::optional<DecodeError> error;
};

// Strict decoding of one feed document: the top level is an array of objects; required keys must
// hold a value of their JSON type; optional keys may be absent or null; other keys are ignored.
// The last of duplicate keys wins; the fault reported for a record is the first in field order.
template <typename Record>
DecodeResult<Record> decodeFeed(const QByteArray& json);

extern template DecodeResult<RemoteApp> decodeFeed<RemoteApp>(const QByteArray&);
extern template DecodeResult<RemoteInstallableApp>
decodeFeed<RemoteInstallableApp>(const QByteArray&);
extern template DecodeResult<RemoteVideo> decodeFeed<RemoteVideo>(const QByteArray&);
extern template DecodeResult<RemoteGame> decodeFeed<RemoteGame>(const QByteArray&);
