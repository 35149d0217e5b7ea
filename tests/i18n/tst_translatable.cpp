/*
 * Runs untranslatedTexts() over small QML snippets with known answers, then over the QML files
 * below OLVANE_UI_SOURCE_DIR. The snippets pin down which literals are reported and which pass.
 * One test then breaks a real view in memory to show that the scan still sees through real code,
 * and the last one requires the real views to yield no finding. Findings are compared as text
 * lines built by describe().
 */
#include "untranslatedtexts.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

// Every text a person reads in the views goes through qsTr(): the rule, then the views themselves.
class TestTranslatable : public QObject
{
    Q_OBJECT

    const QString m_views = QStringLiteral(OLVANE_UI_SOURCE_DIR);

    static QStringList describe(const QList<UntranslatedText>& found)
    {
        QStringList lines;
        for (const UntranslatedText& text : found)
            lines << u"%1: %2: %3"_qs.arg(text.line).arg(text.property, text.literal);
        return lines;
    }

    // QDirIterator promises no order; sorting keeps the failure report stable and makes
    // plantedLiteralIsCaught() pick the same view on each run.
    QStringList viewFiles() const
    {
        QStringList files;
        QDirIterator it(m_views, {u"*.qml"_qs}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        files.sort();
        return files;
    }

    static QString read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private Q_SLOTS:
    void rule_data()
    {
        QTest::addColumn<QString>("qml");
        QTest::addColumn<QStringList>("found");

        const QStringList none;
        // Caught.
        QTest::newRow("bare text")
            << u"text: \"Bonjour\""_qs << QStringList{u"1: text: Bonjour"_qs};
        QTest::newRow("accessible name") << u"    Accessible.name: \"Fermer\""_qs
                                         << QStringList{u"1: Accessible.name: Fermer"_qs};
        QTest::newRow("tooltip") << u"ToolTip.text: 'Aide'"_qs
                                 << QStringList{u"1: ToolTip.text: Aide"_qs};
        QTest::newRow("declared property") << u"readonly property string title: \"Réglages\""_qs
                                           << QStringList{u"1: title: Réglages"_qs};
        // The property name may stand in quotes, as in a JS object; the comma after the value
        // doesn't matter.
        QTest::newRow("key of a JS object") << u"    \"detail\": \"Parcourez les apps\","_qs
                                            << QStringList{u"1: detail: Parcourez les apps"_qs};
        QTest::newRow("one branch of a choice")
            << u"text: on ? qsTr(\"Oui\") : \"Non\""_qs << QStringList{u"1: text: Non"_qs};
        // The first literal follows qsTr( directly and passes; the second follows a plus sign, so
        // it is reported whole, punctuation included.
        QTest::newRow("glued to a translated text")
            << u"Accessible.name: qsTr(\"Titre\") + \". Suite\""_qs
            << QStringList{u"1: Accessible.name: . Suite"_qs};
        // Between the two literals stands ").arg(" and not a lone comma, so the second doesn't
        // count as an argument of qsTr().
        QTest::newRow("argument of a translated pattern")
            << u"text: qsTr(\"Voir %1\").arg(\"tout\")"_qs << QStringList{u"1: text: tout"_qs};
        QTest::newRow("escaped quotes")
            << u"text: \"Dites \\\"oui\\\"\""_qs << QStringList{u"1: text: Dites \"oui\""_qs};
        QTest::newRow("escaped letter")
            << u"text: \"\\u00c0 propos\""_qs << QStringList{u"1: text: À propos"_qs};
        // Lines count from 1, and objectName is no text property, so only the third line is
        // reported.
        QTest::newRow("line numbers")
            << u"Item {\n    objectName: \"panel\"\n    title: \"Profil\"\n}"_qs
            << QStringList{u"3: title: Profil"_qs};
        // Passed.
        QTest::newRow("translated") << u"text: qsTr(\"Bonjour\")"_qs << none;
        // The second literal passes because the check steps back over the comma and the first
        // literal to reach qsTr(.
        QTest::newRow("with a disambiguation")
            << u"title: qsTr(\"Vidéos\", \"section\")"_qs << none;
        QTest::newRow("plural") << u"text: qsTr(\"%n apps\", \"\", count)"_qs << none;
        QTest::newRow("explicit context") << u"text: qsTranslate(\"Cards\", \"Ouvrir\")"_qs << none;
        QTest::newRow("marked for later") << u"\"title\": QT_TR_NOOP(\"Explorez\"),"_qs << none;
        QTest::newRow("symbol only") << u"text: entry.subMenu ? \"›\" : keys"_qs << none;
        QTest::newRow("numbers only") << u"text: \"%1 / %2\".arg(a).arg(b)"_qs << none;
        // The escape counts as a space; read as a plain "n" it would be a letter and be reported.
        QTest::newRow("line break between two texts")
            << u"text: qsTr(\"Une\") + \"\\n\" + qsTr(\"Deux\")"_qs << none;
        QTest::newRow("escaped characters") << u"text: \"\\t\\u2026\""_qs << none;
        QTest::newRow("in a comment") << u"text: qsTr(\"Ok\") // not \"this\""_qs << none;
        QTest::newRow("not a text property")
            << u"objectName: \"closeButton\"\nsymbol: \"xmark\"\ncolor: \"white\"\nid: title"_qs
            << none;
        // A name must be followed by a colon, perhaps after a closing quote; here a literal
        // follows "case", so the line isn't taken for an assignment.
        QTest::newRow("a case label") << u"case \"item\":"_qs << none;
    }

    void rule()
    {
        QFETCH(QString, qml);
        QTEST(describe(untranslatedTexts(qml)), "found");
    }

    // The rule catches a bare literal planted in a real view: the first translated text found.
    void plantedLiteralIsCaught()
    {
        // Matches a call with one plain literal only; the capture keeps the quotes, so it can be
        // pasted back as a bare QML string.
        static const QRegularExpression translated(u"\\btext: qsTr\\((\"[^\"]+\")\\)"_qs);
        for (const QString& path : viewFiles()) {
            const QString source = read(path);
            const QRegularExpressionMatch match = translated.match(source);
            if (!match.hasMatch())
                continue;
            // The view must have no finding beforehand, or the single one expected below could
            // come from elsewhere.
            QVERIFY(untranslatedTexts(source).isEmpty());
            QString planted = source;
            planted.replace(match.capturedStart(0), match.capturedLength(0),
                            u"text: "_qs + match.captured(1));
            QCOMPARE(untranslatedTexts(planted).size(), 1);
            return;
        }
        QFAIL("no view has a translated text");
    }

    void everyViewTextIsTranslated()
    {
        const QStringList files = viewFiles();
        // With a wrong folder the loop would find nothing to complain about and pass; the count
        // rules that out.
        QVERIFY2(files.size() > 20, qPrintable(m_views));
        QStringList found;
        for (const QString& path : files) {
            for (const QString& line : describe(untranslatedTexts(read(path))))
                found << QDir(m_views).relativeFilePath(path) + u':' + line;
        }
        QVERIFY2(found.isEmpty(), qPrintable(u"texts outside qsTr():\n"_qs + found.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestTranslatable)
#include "tst_translatable.moc"
