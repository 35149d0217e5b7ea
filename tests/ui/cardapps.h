#pragma once

// Apps with the addresses the card tests need, and those addresses.

#include "model/appitem.h"

#include <QVariant>
#include <optional>

namespace CardApps {

// A null variant stands for a missing field.
inline std::optional<QString> optional(const QVariant& value)
{
    return value.isNull() ? std::nullopt : std::optional<QString>(value.toString());
}

inline AppItem app(const QVariant& url, const QVariant& demo, const QVariant& github,
                   const QString& name = u"Ciel Clair"_qs)
{
    return AppItem(AppItemFields{.slug = u"ciel-clair"_qs,
                                 .name = name,
                                 .url = optional(url),
                                 .demoURL = optional(demo),
                                 .githubURL = optional(github)});
}

inline const QVariant none;
inline const QString good = u"https://olvane.fr/ciel"_qs;
inline const QString demo = u"https://olvane.fr/demo/ciel"_qs;
inline const QString github = u"https://github.com/olvane/ciel"_qs;
inline const QString broken = u"https://exa mple.org/%%"_qs;

} // namespace CardApps
