#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

// Word segmentation (ICU word break iterator), the stand-in for the platform tagger's word unit.
namespace Text {

// One segment of a text.
struct WordToken {
    enum class Kind : std::uint8_t {
        Word,        // letters or digits ("app", "Olvané", "2025")
        Whitespace,  // a run of white space
        Punctuation, // anything else: punctuation, symbols, emoji
    };

    QString text;
    qsizetype position = 0; // in UTF-16 code units from the start of the text
    Kind kind = Kind::Word;

    qsizetype end() const { return position + text.size(); }
    friend bool operator==(const WordToken&, const WordToken&) = default;
};

// Every segment of text, in order, covering it entirely: words, white space and punctuation.
// Segments follow ICU's word boundaries; in addition a French elided article or pronoun is a word
// of its own ("L'app" -> "L'", "app"; "qu’il" -> "qu’", "il").
QList<WordToken> wordTokens(const QString& text);

// A segment by its place in the text, without a copy of its characters.
struct WordSpan {
    qsizetype position = 0;
    qsizetype length = 0;
    WordToken::Kind kind = WordToken::Kind::Word;

    qsizetype end() const { return position + length; }
    friend bool operator==(const WordSpan&, const WordSpan&) = default;
};

// The segments of wordTokens(text) by place, into spans (cleared first): for callers that read
// most segments once and keep few.
void wordSpans(QStringView text, std::vector<WordSpan>& spans);

} // namespace Text
