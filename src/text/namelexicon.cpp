/*
 * Loads two compiled word lists from the application's resources and answers exact lookups in
 * them. load() records each section as pointers into m_data, which must therefore stay in place as
 * long as the object; find() halves its way to a block, then walks the prefix-compressed words in
 * it. Words are compared as UTF-8 bytes, so the lists have to be sorted in byte order.
 */
#include "text/namelexicon.h"

#include <QByteArrayView>
#include <QResource>
#include <QtDebug>
#include <cstring>

namespace Text {

namespace {

// Must match tools/lexicongen.cpp.
constexpr char magic[] = "OLXLEX01";
// Words per block: find() stops after this many, so larger blocks in the resource would hide their
// last words.
constexpr int blockSize = 16;

// Little-endian, byte by byte: the second section starts wherever the first one ends, so its
// numbers may be unaligned.
std::uint32_t read32(const unsigned char* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

} // namespace

const NameLexicon& NameLexicon::instance()
{
    static const NameLexicon lexicon;
    return lexicon;
}

NameLexicon::NameLexicon()
{
    if (!load()) {
        qWarning("The name lexicon resource is missing or damaged; no names will be recognised.");
        // load() may fail in the second section with the first already filled; emptying both makes
        // find() stop at its blockCount test.
        m_names = {};
        m_common = {};
    }
}

bool NameLexicon::load()
{
    const QResource resource(QStringLiteral(":/olvane/text/namelexicon.bin"));
    if (!resource.isValid())
        return false;
    if (resource.compressionAlgorithm() == QResource::NoCompression)
        m_data = QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                         qsizetype(resource.size()));
    else
        m_data = resource.uncompressedData();

    const auto* p = reinterpret_cast<const unsigned char*>(m_data.constData());
    const auto size = std::size_t(m_data.size());
    const std::size_t magicLength = sizeof(magic) - 1;
    if (size < magicLength || std::memcmp(p, magic, magicLength) != 0)
        return false;
    std::size_t at = magicLength;
    // A section is its word count, block count, block offsets, data size and data. Each size is
    // compared with what is left, size - at, before at moves on.
    const auto readSection = [&](Section& section) {
        if (size - at < 8)
            return false;
        section.count = read32(p + at);
        section.blockCount = read32(p + at + 4);
        at += 8;
        if (section.blockCount > (size - at) / 4)
            return false;
        section.blockOffsets = p + at;
        at += 4 * std::size_t(section.blockCount);
        if (size - at < 4)
            return false;
        section.dataSize = read32(p + at);
        at += 4;
        if (section.dataSize > size - at)
            return false;
        section.data = p + at;
        at += section.dataSize;
        for (std::uint32_t block = 0; block < section.blockCount; ++block) {
            const std::uint32_t offset = read32(section.blockOffsets + 4 * block);
            if (offset + 2 > section.dataSize || section.data[offset] != 0 ||
                offset + 2 + section.data[offset + 1] > section.dataSize)
                return false;
        }
        return true;
    };
    return readSection(m_names) && readSection(m_common);
}

int NameLexicon::find(const Section& section, bool withFlags, const QByteArray& word)
{
    if (section.blockCount == 0 || word.size() > 255)
        return -1;
    const QByteArrayView key(word);
    const auto offsetOf = [&](std::uint32_t block) {
        return read32(section.blockOffsets + 4 * block);
    };
    const auto firstWord = [&](std::uint32_t block) {
        const std::uint32_t offset = offsetOf(block);
        return QByteArrayView(section.data + offset + 2, section.data[offset + 1]);
    };

    // The last block whose first word is not after the key.
    std::uint32_t low = 0;
    // The wanted block stays in [low, high). A key before the very first word leaves low at 0, and
    // the walk then gives up at its first entry.
    std::uint32_t high = section.blockCount;
    while (high - low > 1) {
        const std::uint32_t middle = low + (high - low) / 2;
        if (firstWord(middle).compare(key) <= 0)
            low = middle;
        else
            high = middle;
    }
    std::uint32_t at = offsetOf(low);
    const std::uint32_t end = low + 1 < section.blockCount ? offsetOf(low + 1) : section.dataSize;
    // shared and suffix are one byte each, so a word takes 510 bytes at most.
    char current[256 + 255];
    std::size_t length = 0;
    for (int entry = 0; entry < blockSize && at + 2 <= end; ++entry) {
        const unsigned shared = section.data[at];
        const unsigned suffix = section.data[at + 1];
        // After "Lyon", "Lyonnais" would be stored as shared 4, suffix 4, "nais", and a flag byte
        // among names: next is at + 7 there, at + 6 among common words.
        const std::uint32_t next = at + 2 + suffix + (withFlags ? 1 : 0);
        if (shared > length || next > end)
            return -1;
        std::memcpy(current + shared, section.data + at + 2, suffix);
        length = shared + suffix;
        const int order = QByteArrayView(current, qsizetype(length)).compare(key);
        if (order == 0)
            return withFlags ? section.data[at + 2 + suffix] : 0;
        if (order > 0)
            return -1;
        at = next;
    }
    return -1;
}

std::uint8_t NameLexicon::nameFlags(const QString& word) const
{
    const int flags = find(m_names, true, word.toUtf8());
    return flags < 0 ? 0 : std::uint8_t(flags);
}

bool NameLexicon::isCommonWord(const QString& word) const
{
    return find(m_common, false, word.toUtf8()) >= 0;
}

} // namespace Text
