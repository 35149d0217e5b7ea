#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace Text {

// The French lexicon of the name tagger, compiled at build time from the Hunspell morphological
// dictionary (tools/lexicongen.cpp): proper names with their kinds, and the forms of the common
// words. Read in place from the application's resources, loaded once on first use.
class NameLexicon
{
public:
    enum Flag : std::uint8_t {
        Place = 1,
        Organisation = 2,
        FirstName = 4,
        Surname = 8,
        AlsoCommonWord = 16, // "Pierre", "Rose": also a common word in lower case
    };

    // The shared lexicon: data compiled in, never changed, so one for the whole process (nothing
    // to hand in or swap); safe to use from any thread.
    static const NameLexicon& instance();

    // The flags of a name written exactly so ("Lyon", "SNCF", "Marie"), 0 when it is none.
    std::uint8_t nameFlags(const QString& word) const;
    // Whether the dictionary has this form, inflected or not, of a common word, as written
    // ("photos", "partagez").
    bool isCommonWord(const QString& word) const;

    std::uint32_t nameCount() const { return m_names.count; }
    std::uint32_t commonWordCount() const { return m_common.count; }
    // Size of the compiled lexicon.
    qsizetype sizeInBytes() const { return m_data.size(); }

private:
    struct Section {
        std::uint32_t count = 0;
        std::uint32_t blockCount = 0;
        const unsigned char* blockOffsets = nullptr;
        const unsigned char* data = nullptr;
        std::uint32_t dataSize = 0;
    };

    NameLexicon();
    bool load();
    // The flag byte of word in a names section, 0 for a common-word section; -1 when absent.
    static int find(const Section& section, bool withFlags, const QByteArray& word);

    QByteArray m_data;
    Section m_names;
    Section m_common;
};

} // namespace Text
