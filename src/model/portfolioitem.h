#pragma once

#include "appitem.h"
#include "videoitem.h"

#include <variant>

// Either an app or a video: what is selected, shown in a detail page and kept among the recents.
// Deliberately without an equality; callers compare ids.
class PortfolioItem
{
    Q_GADGET
    Q_PROPERTY(QUuid id READ id CONSTANT)
    Q_PROPERTY(bool isApp READ isApp CONSTANT)
    Q_PROPERTY(bool isVideo READ isVideo CONSTANT)
    Q_PROPERTY(AppItem app READ app CONSTANT)
    Q_PROPERTY(VideoItem video READ video CONSTANT)

public:
    PortfolioItem() = default;
    PortfolioItem(AppItem app) // NOLINT(google-explicit-constructor): wrapping is the point
        : m_item(std::move(app))
    {
    }
    PortfolioItem(VideoItem video) // NOLINT(google-explicit-constructor)
        : m_item(std::move(video))
    {
    }

    QUuid id() const;
    bool isApp() const { return std::holds_alternative<AppItem>(m_item); }
    bool isVideo() const { return std::holds_alternative<VideoItem>(m_item); }
    // The held app, or an empty app when a video is held (QML reads both sides).
    AppItem app() const;
    VideoItem video() const;
    const AppItem* appIf() const { return std::get_if<AppItem>(&m_item); }
    const VideoItem* videoIf() const { return std::get_if<VideoItem>(&m_item); }

private:
    std::variant<AppItem, VideoItem> m_item;
};

// Whether both hold the same kind of item with the same values, whatever their ids.
bool sameFields(const PortfolioItem& a, const PortfolioItem& b);
