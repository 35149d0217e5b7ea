#pragma once

#include "model/appitem.h"

#include <QFile>
#include <QStringList>

// The small portfolio of tests/data/portfolio: its four feeds, in feed order, and what a test
// reads of the apps it yields.
namespace PortfolioFixture {

inline const QStringList feedPaths{u"/apps/apps.json"_qs, u"/apps/apps-installables.json"_qs,
                                   u"/videos.json"_qs, u"/games/games.json"_qs};

inline QByteArray feed(const QString& path)
{
    QFile file(QStringLiteral(OLVANE_TEST_DATA "/portfolio") + path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(path));
    return file.readAll();
}

inline QStringList slugs(const QList<AppItem>& apps)
{
    QStringList list;
    for (const AppItem& app : apps)
        list << app.slug();
    return list;
}

} // namespace PortfolioFixture
