#pragma once

#include "model/appitem.h"
#include "platform/keyvaluestore.h"

#include <QObject>
#include <QQmlEngine>

class AppServices;

// What the views ask of the desktop: addresses to open, texts to copy, mails to write. Everything
// goes through the platform seams of the services it is given (tests give recording ones); what
// could not be done is told by its signals.
class Desktop : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit Desktop(AppServices& services, QObject* parent = nullptr);
    // The desktop of the views: the services of their engine.
    static Desktop* create(QQmlEngine* engine, QJSEngine*);

    // Opens a web address (http or https) in the browser; false when it does not parse, has
    // another scheme or nothing took it (openFailed tells it too).
    Q_INVOKABLE bool openAddress(const QString& address) const;
    // Replaces the clipboard's content with the text.
    Q_INVOKABLE void copyText(const QString& text) const;
    // Opens the mail program on a new message with this subject and body.
    Q_INVOKABLE bool composeMail(const QString& subject, const QString& body) const;
    // Copies the app's address as stored, even when it does not parse: url, else demoURL.
    Q_INVOKABLE void copyAddress(const AppItem& app) const;
    // Opens the app's GitHub address when it parses; nothing is told otherwise.
    Q_INVOKABLE void openGitHub(const AppItem& app) const;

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
