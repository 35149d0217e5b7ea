#pragma once

#include "model/appitem.h"

#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <QUrl>
#include <optional>

// The rules of the category, detail, favourites and collection pages that the cards do not
// already have, kept free of views so that they test without a window.
class Details : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal maximumContentWidth READ maximumContentWidth CONSTANT)

public:
    using QObject::QObject;

    // The widest a page's content gets: wider windows centre it, so that a row's end ("Voir tout")
    // stays near its title.
    static constexpr qreal contentCap = 1300;
    static qreal maximumContentWidth() { return contentCap; }

    // Columns of an adaptive grid: as many as fit at the minimum width with the spacing between
    // them, at least one. With 230 and 14: one below 474 points, two from 474, one more per 244.
    Q_INVOKABLE static int columnCount(qreal width, qreal minimumWidth, qreal spacing);
    // The width each of `columns` columns gets when they share `width` equally.
    Q_INVOKABLE static qreal columnWidth(qreal width, int columns, qreal spacing);
    // The width of a page's content in the `available` room: all of it up to `cap`, never less
    // than nothing.
    Q_INVOKABLE static qreal contentWidth(qreal available, qreal cap);
    // The left margin of that content on a page `width` wide keeping `padding` on each side:
    // the padding while the content fits, else what centres it.
    Q_INVOKABLE static qreal contentMargin(qreal width, qreal cap, qreal padding);
    // The cell of a grid of `count` cells in `columns` columns that an arrow key, Home or End (a
    // Qt::Key) leads to from `from`; -1 when the key leaves the grid or is none of these. Down
    // from a full row above a shorter last row goes to the last cell.
    Q_INVOKABLE static int neighbourCell(int from, int key, int count, int columns);
    // Where a page at `contentY` (its view `viewHeight` high over `contentHeight` of content)
    // scrolls so that the band of its content from `top` to `bottom` shows, moving the least.
    // `lead` more above the band shows too when all of it fits in the view: the header above a
    // grid's first row (Infinity: up to the page's top). A band taller than the view shows its top.
    Q_INVOKABLE static qreal revealedY(qreal contentY, qreal viewHeight, qreal contentHeight,
                                       qreal top, qreal bottom, qreal lead);

    // The address shown under an app's description: its demo address first, then its url, each
    // only when it parses. (Opening prefers the url.)
    static std::optional<QUrl> shownAddress(const AppItem& app);
    // The host of an address, percent-encoded; the whole address when it has none.
    static QString shownAddressText(const QUrl& address);

    // The day of an instant, medium style, in the user's locale ("13 déc. 2025").
    Q_INVOKABLE static QString mediumDate(const QDateTime& instant);
};
