#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QtGlobal>
#include <optional>

// A strict pull reader over the UTF-8 bytes of one JSON document (RFC 8259), for decoding
// straight into records without building a tree.
//
// Stricter than Qt's parser, which accepts these: unknown escapes such as "\q", \u escapes of
// an unpaired surrogate, raw control characters inside strings, and the number forms "1.", ".5"
// and "-.5". Strings keep a U+FEFF they start with. Numbers are checked against the grammar but
// never converted, so any magnitude is accepted. A UTF-8 byte order mark opening the document
// is skipped, as RFC 8259 allows.
//
// The first fault stops the reader: every later call returns false (or nullopt), and fault()
// and faultOffset() tell what went wrong where.
class JsonReader
{
public:
    enum class Type : quint8 { null, boolean, number, string, array, object };

    enum class Fault : quint8 {
        none,
        unexpectedCharacter,
        unexpectedEnd,
        unterminatedString,
        controlCharacter,
        invalidEscape,
        unpairedSurrogate,
        invalidUtf8,
        invalidNumber,
        tooDeep,
        trailingContent
    };

    // Arrays and objects may nest this deep, the same limit as Qt's parser.
    static constexpr int maxDepth = 1024;

    explicit JsonReader(QByteArrayView json);

    // The type of the value starting at the next non-whitespace byte, which is not consumed.
    std::optional<Type> peek();

    // Consumes '[' and says whether an element follows; false once ']' is consumed or on a fault.
    bool enterArray();
    // After an element: consumes ',' and says true, or ']' and says false.
    bool nextElement();

    // Consumes '{' and, when a member follows, its key and ':'. The key view holds the decoded
    // UTF-8 bytes and stays valid until the next call.
    bool enterObject(QByteArrayView& key);
    bool nextMember(QByteArrayView& key);

    bool readString(QString& out);
    bool readBool(bool& out);
    bool readNull();
    // Checks and steps over any value, containers included.
    bool skipValue();
    // Succeeds when only whitespace is left.
    bool finish();

    bool failed() const { return m_fault != Fault::none; }
    Fault fault() const { return m_fault; }
    // Byte offset of the fault from the start of the document.
    qsizetype faultOffset() const { return m_faultOffset; }

    // A short French phrase for a fault, e.g. "chaîne non terminée".
    static QString describe(Fault fault);

private:
    // Where a string ends and what converting it needs.
    struct StringSpan {
        const uchar* begin = nullptr;
        const uchar* end = nullptr; // at the closing quote
        bool escaped = false;
        bool ascii = true;
    };

    bool skipSpace();
    // With checkUtf8 false, a string without escapes is only delimited: its UTF-8 is left for
    // the conversion to check.
    bool scanString(StringSpan& span, bool checkUtf8);
    bool readKey(QByteArrayView& key);
    bool expectLiteral(const char* literal, qsizetype size);
    bool skipNumber();
    bool afterMember(QByteArrayView& key);
    bool fail(Fault fault, const uchar* at);

    const uchar* m_begin;
    const uchar* m_pos;
    const uchar* m_end;
    int m_depth = 0;
    Fault m_fault = Fault::none;
    qsizetype m_faultOffset = -1;
    QByteArray m_keyBuffer; // keys written with escapes, once decoded
    // Reports ill-formed input, unlike QString::fromUtf8, and keeps a leading U+FEFF.
    QStringDecoder m_utf8{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                    QStringDecoder::Flag::ConvertInitialBom};
};
