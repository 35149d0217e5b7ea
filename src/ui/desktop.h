#pragma once

#include "platform/keyvaluestore.h"

#include <QObject>
#include <QQmlEngine>

class AppServices;

// What the views ask of the desktop, through the platform seams (tests record it).
class Desktop : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit Desktop(AppServices& services, QObject* parent = nullptr);
    static Desktop* create(QQmlEngine* engine, QJSEngine*);

    // Opens a web address (http or https) in the browser; false when it does not parse, has
    // another scheme or nothing took it (openFailed tells it too).
    Q_INVOKABLE bool openUrl(const QString& address) const;
    // Replaces the clipboard's content with the text.
    Q_INVOKABLE void copyText(const QString& text) const;
    Q_INVOKABLE void clearClipboard() const;
    // Opens the mail program on a new message with this subject and body.
    Q_INVOKABLE bool composeMail(const QString& subject, const QString& body) const;

    // The sentence storeFailed() tells for a problem of the store at this file.
    static QString storeProblemText(KeyValueStore::Problem problem, const QString& filePath);

Q_SIGNALS:
    // An address (or a mail's body) that could not be handed over to the desktop.
    void openFailed(const QString& address);
    // The user's store cannot be written or read: what to tell, in a sentence.
    void storeFailed(const QString& message);

private:
    AppServices& m_services;
};
