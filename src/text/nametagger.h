#pragma once

#include "text/wordtokens.h"

#include <QFlags>
#include <QList>
#include <QString>
#include <cstdint>

// Name tagging (places, organisations, people) of French text: the stand-in for the platform
// tagger's name-type scheme.
namespace Text {

enum class NameTag : std::uint8_t {
    None,
    PlaceName,
    OrganizationName,
    PersonalName,
};

// One token of a tagged text.
struct TaggedToken {
    QString text;
    qsizetype position = 0; // in UTF-16 code units from the start of the text
    WordToken::Kind kind = WordToken::Kind::Word;
    NameTag tag = NameTag::None;

    friend bool operator==(const TaggedToken&, const TaggedToken&) = default;
};

enum class TaggerOption {
    OmitWhitespace = 0x1,
    OmitPunctuation = 0x2,
    // Consecutive names separated by one space or one hyphen become one token ("Marie Curie").
    JoinNames = 0x4,
};
Q_DECLARE_FLAGS(TaggerOptions, TaggerOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TaggerOptions)

// The tokens of text, in order, each with its name tag; with no options every token is there
// (white space and punctuation with no tag), as the smart collections enumerate them.
// A word is a name when the French lexicon knows it as one (written so, or in capitals), or when
// it is capitalised, not at a sentence start, and not a common word: an organisation, or a
// surname right after a first name. A compound name of the lexicon stays one token
// ("Puy-en-Velay").
QList<TaggedToken> tagNames(const QString& text, TaggerOptions options = {});

// A name of a text, by its place in the text.
struct NameSpan {
    qsizetype position = 0; // in UTF-16 code units from the start of the text
    qsizetype length = 0;
    NameTag tag = NameTag::None;

    friend bool operator==(const NameSpan&, const NameSpan&) = default;
};

// The tokens of tagNames(text) that have a tag, in order, by place: no string is made per token,
// for callers that read many texts and keep only their names.
QList<NameSpan> nameSpans(QStringView text);

} // namespace Text
