#pragma once

#include <QObject>
#include <QQmlEngine>

// What the views ask of the desktop, through the platform seams (tests record it).
class Desktop : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Opens a web address (http or https) in the browser; false when it does not parse or has
    // another scheme.
    Q_INVOKABLE bool openUrl(const QString& address) const;
    // Replaces the clipboard's content with the text.
    Q_INVOKABLE void copyText(const QString& text) const;
    Q_INVOKABLE void clearClipboard() const;
    // Opens the mail program on a new message with this subject and body.
    Q_INVOKABLE void composeMail(const QString& subject, const QString& body) const;
};
