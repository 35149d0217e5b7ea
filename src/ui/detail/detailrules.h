#pragma once

#include "model/appitem.h"

#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <QUrl>
#include <optional>

// The rules of the category, detail, favourites and collection pages that the cards do not
// already have, kept free of views so that they test without a window.
namespace Detail {

// Columns of an adaptive grid: as many as fit at the minimum width with the spacing between
// them, at least one. With 230 and 14: one below 474 points, two from 474, one more per 244.
int adaptiveColumnCount(qreal width, qreal minimumWidth, qreal spacing);
// The width each of `columns` columns gets when they share `width` equally.
qreal adaptiveColumnWidth(qreal width, int columns, qreal spacing);

// The address shown under an app's description: its demo address first, then its url, each
// only when it parses. (Opening prefers the url.)
std::optional<QUrl> shownAddress(const AppItem& app);
// The host of an address, percent-encoded; the whole address when it has none.
QString shownAddressText(const QUrl& address);

} // namespace Detail

// The rules above for the views.
class DetailRules : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Details)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE int columnCount(qreal width, qreal minimumWidth, qreal spacing) const
    {
        return Detail::adaptiveColumnCount(width, minimumWidth, spacing);
    }
    Q_INVOKABLE qreal columnWidth(qreal width, int columns, qreal spacing) const
    {
        return Detail::adaptiveColumnWidth(width, columns, spacing);
    }
    // The day of an instant, medium style, in the user's locale ("13 déc. 2025").
    Q_INVOKABLE QString mediumDate(const QDateTime& instant) const;
};
