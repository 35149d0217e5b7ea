/*
 * Picks a greeting phrase and formats the current time and date, once on construction and again at
 * each timer tick. The phrases sit in five fixed lists, four chosen by the hour and one that fits
 * any hour. update() reads the clock, draws a list and then a phrase, and signals only the
 * properties whose text changed. Clock, randomness and formatting reach it through Environment, so
 * it calls none of those sources itself. addressed() stands apart: it uses no state and works a
 * name into whatever phrase it is given.
 */
#include "greetingservice.h"

#include "text/localeformat.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>

namespace {

// The context given here must equal the one in QT_TRANSLATE_NOOP: the macro only marks a literal
// for extraction, and a differing context would find no translation. A phrase without one comes
// back as its French source text.
QStringList translated(std::initializer_list<const char*> phrases)
{
    QStringList list;
    for (const char* phrase : phrases)
        list << QCoreApplication::translate("GreetingService", phrase);
    return list;
}

} // namespace

const QStringList& GreetingService::morning()
{
    // Built on the first call and kept from then on, so callers may hold the reference. A
    // translator installed later doesn't change the texts. The other four lists work the same way.
    static const QStringList phrases = translated({
        QT_TRANSLATE_NOOP("GreetingService", "Bonjour"),
        QT_TRANSLATE_NOOP("GreetingService", "Salut"),
        QT_TRANSLATE_NOOP("GreetingService", "Hé"),
        QT_TRANSLATE_NOOP("GreetingService", "Bon réveil"),
        QT_TRANSLATE_NOOP("GreetingService", "Hey"),
        QT_TRANSLATE_NOOP("GreetingService", "Coucou"),
        QT_TRANSLATE_NOOP("GreetingService", "Bien le bonjour"),
        QT_TRANSLATE_NOOP("GreetingService", "Hello"),
        QT_TRANSLATE_NOOP("GreetingService", "Bon début de journée"),
        QT_TRANSLATE_NOOP("GreetingService", "J'espère que tu as bien dormi"),
    });
    return phrases;
}

const QStringList& GreetingService::afternoon()
{
    static const QStringList phrases = translated({
        QT_TRANSLATE_NOOP("GreetingService", "Bonjour"),
        QT_TRANSLATE_NOOP("GreetingService", "Salut"),
        QT_TRANSLATE_NOOP("GreetingService", "Bon après-midi"),
        QT_TRANSLATE_NOOP("GreetingService", "Hey"),
        QT_TRANSLATE_NOOP("GreetingService", "Hello"),
        QT_TRANSLATE_NOOP("GreetingService", "Coucou"),
        QT_TRANSLATE_NOOP("GreetingService", "Bien le bonjour"),
        QT_TRANSLATE_NOOP("GreetingService", "On continue ?"),
        QT_TRANSLATE_NOOP("GreetingService", "Belle journée hein ?"),
        QT_TRANSLATE_NOOP("GreetingService", "Tu as déjeuné ?"),
    });
    return phrases;
}

const QStringList& GreetingService::evening()
{
    static const QStringList phrases = translated({
        QT_TRANSLATE_NOOP("GreetingService", "Bonsoir"),
        QT_TRANSLATE_NOOP("GreetingService", "Salut"),
        QT_TRANSLATE_NOOP("GreetingService", "Bonne soirée"),
        QT_TRANSLATE_NOOP("GreetingService", "Hey"),
        QT_TRANSLATE_NOOP("GreetingService", "Hello"),
        QT_TRANSLATE_NOOP("GreetingService", "Coucou"),
        QT_TRANSLATE_NOOP("GreetingService", "Encore là ?"),
        QT_TRANSLATE_NOOP("GreetingService", "Bien le bonsoir"),
        QT_TRANSLATE_NOOP("GreetingService", "Belle fin de journée"),
        QT_TRANSLATE_NOOP("GreetingService", "Tu te détends ?"),
    });
    return phrases;
}

const QStringList& GreetingService::night()
{
    static const QStringList phrases = translated({
        QT_TRANSLATE_NOOP("GreetingService", "Bonsoir"),
        QT_TRANSLATE_NOOP("GreetingService", "Salut"),
        QT_TRANSLATE_NOOP("GreetingService", "Il est tard !"),
        QT_TRANSLATE_NOOP("GreetingService", "Encore debout ?"),
        QT_TRANSLATE_NOOP("GreetingService", "Bonne nuit"),
        QT_TRANSLATE_NOOP("GreetingService", "Coucou"),
        QT_TRANSLATE_NOOP("GreetingService", "Tu veilles ?"),
        QT_TRANSLATE_NOOP("GreetingService", "Pas fatigué ?"),
        QT_TRANSLATE_NOOP("GreetingService", "Bien le bonsoir"),
    });
    return phrases;
}

const QStringList& GreetingService::generic()
{
    static const QStringList phrases = translated({
        QT_TRANSLATE_NOOP("GreetingService", "Prêt à explorer ?"),
        QT_TRANSLATE_NOOP("GreetingService", "Que veux-tu voir ?"),
        QT_TRANSLATE_NOOP("GreetingService", "À la découverte..."),
        QT_TRANSLATE_NOOP("GreetingService", "Clique, explore, découvre"),
        QT_TRANSLATE_NOOP("GreetingService", "Bienvenue dans mon univers"),
        QT_TRANSLATE_NOOP("GreetingService", "Toujours plus d'apps"),
        QT_TRANSLATE_NOOP("GreetingService", "Quelle app aujourd'hui ?"),
        QT_TRANSLATE_NOOP("GreetingService", "Des idées plein la tête"),
        QT_TRANSLATE_NOOP("GreetingService", "Créons ensemble"),
        QT_TRANSLATE_NOOP("GreetingService", "Bienvenue au labo"),
        QT_TRANSLATE_NOOP("GreetingService", "Chaque app a une histoire"),
    });
    return phrases;
}

// Both ends of each range are included. Whatever falls outside 5 to 21 gets the night list, even
// the -1 that QTime::hour() returns for an invalid time.
const QStringList& GreetingService::phrasesForHour(int hour)
{
    if (hour >= 5 && hour <= 11)
        return morning();
    if (hour >= 12 && hour <= 16)
        return afternoon();
    if (hour >= 17 && hour <= 21)
        return evening();
    return night();
}

QString GreetingService::addressed(const QString& phrase, const QString& name)
{
    const QString who = name.trimmed();
    if (who.isEmpty())
        return phrase;
    // The closing marks and the (no-break) spaces French sets before them.
    static const QString closing = u"?!.…"_qs;
    // In "Il est tard !", 13 units long, the loop passes the mark and the space and stops at 11,
    // so "Ana" gives "Il est tard, Ana !" with the original space kept before the mark.
    qsizetype end = phrase.size();
    while (end > 0 && (closing.contains(phrase.at(end - 1)) || phrase.at(end - 1).isSpace()))
        --end;
    // No text is left to set a comma after, so "?" becomes "Ana?".
    if (end == 0)
        return who + phrase;
    return phrase.left(end) + u", "_qs + who + phrase.mid(end);
}

GreetingService::Environment GreetingService::systemEnvironment()
{
    return Environment{
        .now = [] { return QDateTime::currentDateTime(); },
        .random = [](quint32 bound) { return QRandomGenerator::global()->bounded(bound); },
        .shortTime = [](const QDateTime& instant) { return Text::shortTime(instant); },
        .mediumDate = [](const QDateTime& instant) { return Text::mediumDate(instant); },
    };
}

GreetingService::GreetingService(QObject* parent)
    : GreetingService(systemEnvironment(), parent)
{
}

GreetingService::GreetingService(Environment environment, QObject* parent)
    : QObject(parent)
    , m_environment(std::move(environment))
{
    // Fills the three texts before the constructor returns, not one interval later. Nothing can be
    // connected to this object yet, so values set here are read through the getters. All four
    // Environment functions already run, so none may be empty: calling an empty std::function
    // throws.
    update();
    // The timer is our child: it dies with the service, so a tick never reaches a dead one.
    auto* timer = new QTimer(this);
    timer->setInterval(refreshIntervalMs);
    connect(timer, &QTimer::timeout, this, &GreetingService::update);
    timer->start();
}

void GreetingService::update()
{
    // One reading serves all three texts, so they agree even if the hour or day turns during the
    // update.
    const QDateTime now = m_environment.now();
    // An even draw between the hour's list and the generic one. A second draw, bounded by the
    // list's size, then picks the phrase, so a pinned random source must answer two calls.
    const bool timeOfDay = m_environment.random(2) == 1;
    const QStringList& phrases = timeOfDay ? phrasesForHour(now.time().hour()) : generic();
    const QString greeting =
        phrases.isEmpty() ? QCoreApplication::translate("GreetingService", "Bonjour")
                          : phrases.at(qsizetype(m_environment.random(quint32(phrases.size()))));

    // Stores before it signals, so a slot reading the getter sees the new text. Drawing the
    // current phrase again signals nothing.
    const auto assign = [this](QString& field, const QString& value,
                               void (GreetingService::*changed)()) {
        if (field == value)
            return;
        field = value;
        Q_EMIT(this->*changed)();
    };
    // While currentGreetingChanged is being handled, the time and date still hold their previous
    // texts.
    assign(m_currentGreeting, greeting, &GreetingService::currentGreetingChanged);
    assign(m_currentTime, m_environment.shortTime(now), &GreetingService::currentTimeChanged);
    assign(m_currentDate, m_environment.mediumDate(now), &GreetingService::currentDateChanged);
}
