/*
 * Forwards each question to whichever of the two items the variant holds.
 */
#include "portfolioitem.h"

QUuid PortfolioItem::id() const
{
    return std::visit([](const auto& item) { return item.id(); }, m_item);
}

AppItem PortfolioItem::app() const
{
    const AppItem* held = appIf();
    // A default AppItem has a null id, so reading the wrong side gives empty values, not an error.
    return held ? *held : AppItem();
}

VideoItem PortfolioItem::video() const
{
    const VideoItem* held = videoIf();
    return held ? *held : VideoItem();
}

bool sameFields(const PortfolioItem& a, const PortfolioItem& b)
{
    if (a.appIf() && b.appIf())
        return sameFields(*a.appIf(), *b.appIf());
    if (a.videoIf() && b.videoIf())
        return sameFields(*a.videoIf(), *b.videoIf());
    return false;
}
