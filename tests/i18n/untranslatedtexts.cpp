#include "untranslatedtexts.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace {

bool isTextProperty(const QString& name)
{
    static const QSet<QString> names{u"text"_qs,
                                     u"title"_qs,
                                     u"placeholderText"_qs,
                                     u"label"_qs,
                                     u"caption"_qs,
                                     u"subtitle"_qs,
                                     u"detail"_qs,
                                     u"trailingText"_qs,
                                     u"displayText"_qs,
                                     u"description"_qs,
                                     u"message"_qs,
                                     u"Accessible.name"_qs,
                                     u"Accessible.description"_qs,
                                     u"ToolTip.text"_qs};
    return names.contains(name);
}

struct Literal {
    qsizetype begin = 0; // the opening quote
    qsizetype end = 0;   // just past the closing quote
    QString contents;
};

// The string literals of one line, up to a // comment; an unterminated one runs to the end.
QList<Literal> literals(QStringView line)
{
    QList<Literal> found;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'/' && i + 1 < line.size() && line[i + 1] == u'/')
            break;
        if (c != u'"' && c != u'\'' && c != u'`')
            continue;
        Literal literal{i, line.size(), {}};
        for (++i; i < line.size(); ++i) {
            if (line[i] == u'\\' && i + 1 < line.size()) {
                // "\\n" and the like are no letters; "\\u00e9" is one.
                const QChar escaped = line[++i];
                if (escaped == u'"' || escaped == u'\'' || escaped == u'`' || escaped == u'\\') {
                    literal.contents += escaped;
                } else if (bool ok = false; escaped == u'u' && i + 4 < line.size()) {
                    const ushort code = line.sliced(i + 1, 4).toUShort(&ok, 16);
                    literal.contents += ok ? QChar(code) : u' ';
                    i += ok ? 4 : 0;
                } else {
                    literal.contents += u' ';
                }
            } else if (line[i] == c) {
                literal.end = i + 1;
                break;
            } else {
                literal.contents += line[i];
            }
        }
        found << literal;
    }
    return found;
}

bool hasLetter(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

// Whether the literal is an argument of a translation call: the call's name and an opening
// parenthesis, then only literals and commas, come before it.
bool isTranslated(QStringView line, const QList<Literal>& all, qsizetype index)
{
    static const QRegularExpression call(
        uR"re((?:\bqsTr|\bqsTranslate|\bQT_TR_NOOP|\bQT_TRANSLATE_NOOP\w*)\s*\(\s*$)re"_qs);
    qsizetype at = all[index].begin;
    for (qsizetype previous = index - 1;; --previous) {
        const QStringView before = line.first(at);
        if (call.match(before).hasMatch())
            return true;
        // Another argument of the same call: skip back over "literal ," and look again.
        if (previous < 0 ||
            line.sliced(all[previous].end, at - all[previous].end).trimmed() != u",")
            return false;
        at = all[previous].begin;
    }
}

} // namespace

QList<UntranslatedText> untranslatedTexts(QStringView qml)
{
    // "text: …", "readonly property string title: …", "Accessible.name: …", "\"title\": …"
    static const QRegularExpression assignment(
        uR"re(^\s*(?:(?:readonly\s+|required\s+|default\s+)*property\s+[\w<>.]+\s+)?"?([A-Za-z_][\w.]*)"?\s*:(?!:))re"_qs);
    QList<UntranslatedText> found;
    int number = 0;
    for (QStringView line : qml.split(u'\n')) {
        ++number;
        const QRegularExpressionMatch match = assignment.match(line);
        if (!match.hasMatch() || !isTextProperty(match.captured(1)))
            continue;
        const QStringView value = line.sliced(match.capturedEnd(0));
        const QList<Literal> all = literals(value);
        for (qsizetype i = 0; i < all.size(); ++i) {
            if (hasLetter(all[i].contents) && !isTranslated(value, all, i))
                found << UntranslatedText{number, match.captured(1), all[i].contents};
        }
    }
    return found;
}
