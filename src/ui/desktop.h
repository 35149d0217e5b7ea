#pragma once

#include "model/appitem.h"
#include "platform/keyvaluestore.h"

#include <QObject>
#include <QQmlEngine>

class AppServices;

// What the views ask of the desktop: addresses to open, texts to copy, mails to write. Everything
// goes through the platform seams of the services it is given (tests give recording ones); what
// was done out of sight (a copy) and what could not be done are told by its signals, for the
// notice of the window in use.
class Desktop : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // What a copy put on the clipboard, for the sentence that tells it.
    enum class Copied { Link, Version };
    Q_ENUM(Copied)

    explicit Desktop(AppServices& services, QObject* parent = nullptr);
    // The desktop of the views: the services of their engine.
    static Desktop* create(QQmlEngine* engine, QJSEngine*);

    // Opens a web address (http or https) in the browser; false when it does not parse, has
    // another scheme or nothing took it (openFailed tells it too).
    Q_INVOKABLE bool openAddress(const QString& address) const;
    // Replaces the clipboard's content with the text; copied or copyFailed tells how it went.
    Q_INVOKABLE bool copyText(const QString& text, Desktop::Copied what = Copied::Link);
    // Opens the mail program on a new message with this subject and body (mailFailed tells a
    // failure).
    Q_INVOKABLE bool composeMail(const QString& subject, const QString& body) const;
    // Copies the app's address as stored, even when it does not parse: url, else demoURL.
    // Nothing is copied nor told when it has neither.
    Q_INVOKABLE bool copyAddress(const AppItem& app);
    // Opens the app's GitHub address when it parses; nothing is told otherwise.
    Q_INVOKABLE void openGitHub(const AppItem& app) const;

    // The sentence storeFailed() tells for a problem of the store at this file.
    static QString storeProblemText(KeyValueStore::Problem problem, const QString& filePath);
    // What copied() and copyFailed() tell: "Lien copié", "Impossible de copier le lien…".
    static QString copiedText(Copied what);
    static QString copyFailedText(Copied what);

Q_SIGNALS:
    // The text is on the clipboard: the sentence confirming it.
    void copied(const QString& confirmation);
    // The clipboard did not take the text: the sentence saying so.
    void copyFailed(const QString& message);
    // An address that could not be handed over to the desktop.
    void openFailed(const QString& address);
    // No mail program took the message: its body, to be copied instead.
    void mailFailed(const QString& body);
    // Nothing showed the file viewer.
    void fileViewerFailed();
    // The user's store cannot be written or read: what to tell, in a sentence.
    void storeFailed(const QString& message);

private:
    AppServices& m_services;
};
