/*
 * Loads the portfolio once without a window, prints what was obtained as JSON or as aligned text,
 * and turns the outcome into an exit status. runCheck() drives it: it creates the services and the
 * view model, blocks in a local event loop until loading ends, then hands the model to the report
 * or summary functions. The JSON helpers and checkReport() only read the model, while
 * searchReport() changes its search text. When the load failed, the text path fetches the feeds
 * again to say how each one fares.
 */
#include "checkcommand.h"

#include "feeds/networkservice.h"
#include "services/smartcollectionservice.h"
#include "state/appservices.h"
#include "state/portfoliosite.h"
#include "state/portfolioviewmodel.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QTextStream>

namespace {

// The context of this file's texts, for tr() and for lupdate alike.
struct CheckCommandTexts {
    // The context name is part of the key under which translations are looked up, so renaming it
    // detaches the existing ones.
    Q_DECLARE_TR_FUNCTIONS(CheckCommand)
};

// Writes an absent value as an explicit null, so the key stays in the report and its readers can
// count on it.
QJsonValue optionalValue(const std::optional<QString>& value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QJsonObject appJson(const AppItem& app)
{
    return QJsonObject{
        {u"slug"_qs, app.slug()},
        {u"name"_qs, app.name()},
        {u"description"_qs, app.description()},
        {u"category"_qs, app.category().rawValue()},
        {u"url"_qs, optionalValue(app.url())},
        {u"demoURL"_qs, optionalValue(app.demoURL())},
        {u"githubURL"_qs, optionalValue(app.githubURL())},
        {u"slogans"_qs, QJsonArray::fromStringList(app.slogans())},
        {u"highlights"_qs, QJsonArray::fromStringList(app.highlights())},
        {u"motivation"_qs, QJsonArray::fromStringList(app.motivation())},
        {u"images"_qs, QJsonArray::fromStringList(app.images())},
    };
}

QJsonObject videoJson(const VideoItem& video)
{
    return QJsonObject{
        {u"id"_qs, video.idText()},
        {u"title"_qs, video.title()},
        {u"description"_qs, video.description()},
        {u"url"_qs, video.url()},
        {u"platform"_qs, video.platform()},
        {u"duration"_qs, video.duration()},
        {u"thumbnailSymbol"_qs, video.thumbnailSymbol()},
        {u"featured"_qs, video.featured()},
    };
}

QJsonArray appsJson(const QList<AppItem>& apps)
{
    QJsonArray array;
    for (const AppItem& app : apps)
        array.append(appJson(app));
    return array;
}

// Apps appear here by slug alone, in the collection's order, rather than as the full objects
// appJson() builds.
QJsonArray collectionsJson(const QList<SmartCollection>& collections)
{
    QJsonArray array;
    for (const SmartCollection& collection : collections) {
        QJsonArray slugs;
        for (const AppItem& app : collection.apps())
            slugs.append(app.slug());
        array.append(QJsonObject{{u"id"_qs, collection.id()},
                                 {u"name"_qs, collection.name()},
                                 {u"icon"_qs, collection.icon()},
                                 {u"apps"_qs, slugs}});
    }
    return array;
}

// The path is borrowed and must be NUL-terminated: printSummary() builds a QStringView from the
// bare pointer, which finds the length by scanning for the end.
struct FeedLine {
    QString title;
    const char16_t* path;
    qsizetype count;
};

// Fetches each feed on its own so a failed load can say which feeds are at fault, not only the
// first one in feed order.
void diagnoseFeeds(const PortfolioViewModel& state, QTextStream& out)
{
    // Declared before the jobs are created and destroyed after they are deleted, so the manager
    // outlives every fetch that uses it.
    QNetworkAccessManager network;
    const QString base = state.portfolioBaseURL();
    QList<FetchJob*> jobs{
        NetworkService::fetch<RemoteApp>(network, base + FeedPath::webApps),
        NetworkService::fetch<RemoteInstallableApp>(network, base + FeedPath::installableApps),
        NetworkService::fetch<RemoteVideo>(network, base + FeedPath::videos),
        NetworkService::fetch<RemoteGame>(network, base + FeedPath::games),
    };
    // Must keep the order of jobs: the output loop pairs the two lists by index.
    const QStringList paths{QStringView(FeedPath::webApps).toString(),
                            QStringView(FeedPath::installableApps).toString(),
                            QStringView(FeedPath::videos).toString(),
                            QStringView(FeedPath::games).toString()};
    QEventLoop loop;
    // Counts down from 4 as jobs finish, in whatever order, and the last one ends the wait. This
    // relies on each job signalling once, and only after it has been connected below. The handlers
    // capture these locals by reference, which holds because the function stays in loop.exec()
    // until the count is zero.
    qsizetype pending = jobs.size();
    for (FetchJob* job : jobs) {
        QObject::connect(job, &FetchJob::finished, &loop, [&] {
            if (--pending == 0)
                loop.quit();
        });
    }
    loop.exec();
    // These are the results of a second fetch, so a passing network failure can leave every feed
    // marked valid here although the load itself failed.
    for (qsizetype i = 0; i < jobs.size(); ++i) {
        const QString outcome =
            jobs[i]->error() ? jobs[i]->error()->description() : CheckCommandTexts::tr("valide");
        out << u"  "_qs << paths[i].leftJustified(30) << outcome << Qt::endl;
    }
    // The jobs are deleted only after their errors have been read, and outside their own finished
    // signal, since quit() merely lets exec() return later.
    qDeleteAll(jobs);
}

// A failed load prints the error, the state of each feed and the size of the catalogue shown
// instead, then returns early; the per-feed counts and collections belong to a successful load
// only.
void printSummary(const PortfolioViewModel& state, QTextStream& out)
{
    out << CheckCommandTexts::tr("Portfolio : %1").arg(state.portfolioBaseURL()) << Qt::endl;
    if (state.errorMessage()) {
        out << CheckCommandTexts::tr("Échec du chargement : %1").arg(*state.errorMessage())
            << Qt::endl;
        out << CheckCommandTexts::tr("Flux :") << Qt::endl;
        diagnoseFeeds(state, out);
        out << CheckCommandTexts::tr("Catalogue intégré affiché à la place : %1 apps.")
                   .arg(state.allApps().size())
            << Qt::endl;
        return;
    }
    const QList<FeedLine> lines{
        {CheckCommandTexts::tr("Apps web"), FeedPath::webApps, state.remoteWebApps().size()},
        {CheckCommandTexts::tr("Apps installables"), FeedPath::installableApps,
         state.installableApps().size()},
        {CheckCommandTexts::tr("Vidéos"), FeedPath::videos, state.remoteVideos().size()},
        {CheckCommandTexts::tr("Jeux"), FeedPath::games, state.remoteGames().size()},
    };
    // leftJustified() pads but does not cut: "Apps web" gets 12 spaces, while a translated title
    // longer than 20 characters pushes its columns to the right.
    for (const FeedLine& line : lines) {
        out << u"  "_qs << line.title.leftJustified(20)
            << QStringView(line.path).toString().leftJustified(30) << line.count << Qt::endl;
    }
    out << CheckCommandTexts::tr("Catalogue chargé : %1 apps, %2 vidéos.")
               .arg(state.allApps().size())
               .arg(state.remoteVideos().size())
        << Qt::endl;
    const QList<SmartCollection>& collections = state.smartCollections()->collections();
    out << CheckCommandTexts::tr("Collections : %1").arg(collections.size()) << Qt::endl;
    for (const SmartCollection& collection : collections)
        out << u"  "_qs << collection.name().leftJustified(28) << collection.apps().size()
            << Qt::endl;
}

// Takes the object searchReport() returns, so text and JSON output show the same matches. The keys
// must stay in step with that function: a misspelt one reads as an empty list, not as an error.
void printSearch(const QJsonObject& search, QTextStream& out)
{
    out << CheckCommandTexts::tr("Recherche « %1 » :").arg(search.value(u"query"_qs).toString())
        << Qt::endl;
    for (const QJsonValue& slug : search.value(u"apps"_qs).toArray())
        out << u"  "_qs << CheckCommandTexts::tr("app").leftJustified(7) << slug.toString()
            << Qt::endl;
    for (const QJsonValue& title : search.value(u"videos"_qs).toArray())
        out << u"  "_qs << CheckCommandTexts::tr("vidéo").leftJustified(7) << title.toString()
            << Qt::endl;
}

} // namespace

QJsonObject checkReport(const PortfolioViewModel& state)
{
    QJsonArray videos;
    for (const VideoItem& video : state.remoteVideos())
        videos.append(videoJson(video));
    return QJsonObject{
        {u"portfolioBaseURL"_qs, state.portfolioBaseURL()},
        {u"errorMessage"_qs, optionalValue(state.errorMessage())},
        {u"remoteWebApps"_qs, appsJson(state.remoteWebApps())},
        {u"installableApps"_qs, appsJson(state.installableApps())},
        {u"remoteGames"_qs, appsJson(state.remoteGames())},
        {u"remoteVideos"_qs, videos},
        {u"smartCollections"_qs, collectionsJson(state.smartCollections()->collections())},
    };
}

// The state is not const because the query is stored in it and stays set after the call. Apps are
// listed by slug, videos by title.
QJsonObject searchReport(PortfolioViewModel& state, const QString& query)
{
    // The filtered lists are read straight away, so the new text has to take effect before this
    // call returns.
    state.setSearchText(query);
    QJsonArray apps, videos;
    for (const AppItem& app : state.filteredApps())
        apps.append(app.slug());
    for (const VideoItem& video : state.filteredVideos())
        videos.append(video.title());
    return QJsonObject{{u"query"_qs, query}, {u"apps"_qs, apps}, {u"videos"_qs, videos}};
}

// Needs a QCoreApplication to exist, as the event loops depend on it. Returns 0 after a successful
// load and 1 otherwise; a search without matches does not change the status.
int runCheck(const CheckOptions& options, QTextStream& out, QTextStream& err)
{
    // Owned here and declared before the view model, which is built on it and is therefore
    // destroyed first.
    const std::unique_ptr<AppServices> services = AppServices::detached();
    if (!services) {
        err << "olvane-apps: "
            << CheckCommandTexts::tr("aucun dossier temporaire ne peut être créé.") << Qt::endl;
        return 1;
    }
    PortfolioViewModel state(*services);
    QEventLoop loop;
    // Connected before loading starts so the signal cannot be missed. It still has to arrive while
    // the loop runs, because quit() has no effect on a loop that has not started.
    QObject::connect(&state, &PortfolioViewModel::loadFinished, &loop, &QEventLoop::quit);
    state.loadApps();
    loop.exec();

    if (options.json) {
        // Built before the search is applied, so the main report reflects the state as loaded. The
        // "search" key is present only when a search was requested.
        QJsonObject report = checkReport(state);
        if (options.search)
            report.insert(u"search"_qs, searchReport(state, *options.search));
        out << QJsonDocument(report).toJson(QJsonDocument::Indented);
    } else {
        printSummary(state, out);
        if (options.search)
            printSearch(searchReport(state, *options.search), out);
    }
    out.flush();
    // Decided after printing, so a failed load still produces its full report along with status 1.
    return state.errorMessage() ? 1 : 0;
}
