#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <array>
#include <optional>

// One of the five fixed categories the catalogue is shown under. The raw value is both the
// identifier and the French display title.
class AppCategory
{
    Q_GADGET
    Q_PROPERTY(QString rawValue READ rawValue CONSTANT)
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString localizedSubtitle READ localizedSubtitle CONSTANT)
    Q_PROPERTY(QString icon READ icon CONSTANT)
    Q_PROPERTY(Case value READ value CONSTANT)

public:
    // Declaration order is display order everywhere.
    enum Case { web, macOS, iOS, games, videos };
    Q_ENUM(Case)

    constexpr AppCategory() = default;
    constexpr AppCategory(Case value) // NOLINT(google-explicit-constructor): a case is a category
        : m_value(value)
    {
    }

    static const std::array<AppCategory, 5>& allCases();
    // Exact match on the five raw values after Unicode normalisation (NFC); case-sensitive.
    static std::optional<AppCategory> fromRawValue(QStringView text);

    constexpr Case value() const { return m_value; }
    QString rawValue() const;
    QString id() const { return rawValue(); }
    // The raw value looked up as a translation key, shown as written without a translation.
    QString title() const;
    QString localizedSubtitle() const;
    QString icon() const;

    friend constexpr bool operator==(AppCategory a, AppCategory b)
    {
        return a.m_value == b.m_value;
    }

private:
    Case m_value = web;
};

size_t qHash(AppCategory category, size_t seed = 0) noexcept;

Q_DECLARE_METATYPE(AppCategory)
