#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// A string literal of a QML file that a person would read but that bypasses qsTr().
struct UntranslatedText {
    int line = 0;     // 1-based
    QString property; // "text", "Accessible.name", "title"...
    QString literal;  // the literal's contents, without quotes
};

// Lines that give a text-like property (text, title, placeholderText, Accessible.name,
// ToolTip.text...) or a text-like key of a JS object ("title": ...) a value holding a string
// literal with a letter in it, outside qsTr(), qsTranslate() and the QT_TR*_NOOP markers.
// Literals without letters ("›", " · ") are symbols and pass. One line at a time: a value
// continued on the next line is not followed.
QList<UntranslatedText> untranslatedTexts(QStringView qml);
