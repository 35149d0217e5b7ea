#pragma once

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <functional>

// The home header's greeting phrase, time and date, refreshed every 45 seconds.
class GreetingService : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString currentGreeting READ currentGreeting NOTIFY currentGreetingChanged)
    Q_PROPERTY(QString currentTime READ currentTime NOTIFY currentTimeChanged)
    Q_PROPERTY(QString currentDate READ currentDate NOTIFY currentDateChanged)

public:
    // What the service reads from the outside world; tests pin each of them.
    struct Environment {
        std::function<QDateTime()> now;
        // A uniformly distributed number in [0, bound).
        std::function<quint32(quint32 bound)> random;
        std::function<QString(const QDateTime&)> shortTime;
        std::function<QString(const QDateTime&)> mediumDate;
    };
    // The system clock, the system's random source and the user's locale.
    static Environment systemEnvironment();

    explicit GreetingService(QObject* parent = nullptr);
    explicit GreetingService(Environment environment, QObject* parent = nullptr);

    const QString& currentGreeting() const { return m_currentGreeting; }
    const QString& currentTime() const { return m_currentTime; }
    const QString& currentDate() const { return m_currentDate; }

    static const QStringList& morning();
    static const QStringList& afternoon();
    static const QStringList& evening();
    static const QStringList& night();
    static const QStringList& generic();
    // The phrases that suit an hour of the day (0-23).
    static const QStringList& phrasesForHour(int hour);
    // The phrase said to someone: the name goes inside its closing punctuation ("Prêt à
    // explorer, Olvané ?", "Bonjour, Olvané"). The phrase alone without a name.
    Q_INVOKABLE static QString addressed(const QString& phrase, const QString& name);

    static constexpr int refreshIntervalMs = 45'000;

public Q_SLOTS:
    void update();

Q_SIGNALS:
    void currentGreetingChanged();
    void currentTimeChanged();
    void currentDateChanged();

private:
    Environment m_environment;
    QString m_currentGreeting;
    QString m_currentTime;
    QString m_currentDate;
};
