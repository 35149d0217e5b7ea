/*
 * Gives QML the categories and colours, computed on each read from the shared services and tables
 * rather than cached.
 */
#include "catalog.h"

#include "services/colors.h"
#include "state/appservices.h"
#include "state/portfolioviewmodel.h"
#include "state/preferencestore.h"
#include "state/tints.h"
#include "text/localeformat.h"
#include "windowmanager.h"

Catalog::Catalog(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
{
    // The accent is not stored: this signal makes bindings read accentTint() again.
    connect(&services.preferences(), &PreferenceStore::backgroundTintNameChanged, this,
            &Catalog::accentTintChanged);
}

Catalog* Catalog::create(QQmlEngine* engine, QJSEngine*)
{
    // The QML engine owns the singleton returned from create(), hence no parent. The services are
    // held by reference and must outlive it.
    return new Catalog(WindowManager::of(engine).services());
}

QList<AppCategory> Catalog::categories() const
{
    const auto& all = AppCategory::allCases();
    return QList<AppCategory>(all.begin(), all.end());
}

QVariant Catalog::category(const QString& rawValue) const
{
    const std::optional<AppCategory> found = AppCategory::fromRawValue(rawValue);
    // An empty QVariant reaches QML as undefined.
    return found ? QVariant::fromValue(*found) : QVariant();
}

QString Catalog::ofAuthor()
{
    return Text::deBefore(u"Olvané"_qs);
}

QColor Catalog::accentTint() const
{
    return PortfolioViewModel::accentTint(m_services);
}

QColor Catalog::defaultAccent() const
{
    // The :: reaches the free function; the bare name would call this method again.
    return ::defaultAccent();
}

QColor Catalog::namedColor(const QString& name, bool dark) const
{
    const std::optional<NamedColor> color = namedColorFromName(name);
    if (!color)
        return QColor(Qt::transparent);
    return ::namedColor(*color, dark ? ColorScheme::dark : ColorScheme::light);
}
