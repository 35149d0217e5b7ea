// Writes a portfolio web-apps feed of generated French apps, for the end-to-end benchmark:
//   bench_portfolio_gen COUNT FILE [short]
// "short" gives each app one sentence and no lists, so that 100 000 apps fit a feed's 32 MiB.
// The other three feeds come from the bundled demo; the app serves the folder with --demo.

#include "../frenchtext.h"
#include "feeds/remoterecords.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    if (argc != 3 && !(argc == 4 && qstrcmp(argv[3], "short") == 0)) {
        std::fprintf(stderr, "usage: bench_portfolio_gen COUNT FILE [short]\n");
        return 2;
    }
    const int count = QByteArray(argv[1]).toInt();
    const bool brief = argc == 4;
    FrenchText::Generator g(20250101u);
    QJsonArray array;
    for (int i = 0; i < count; ++i) {
        const QString name = g.appName();
        RemoteApp app;
        app.slug = u"%1-%2"_s.arg(name.toLower().replace(u' ', u'-')).arg(i);
        app.title = name;
        app.description = brief ? g.paragraph(8, 14) : g.paragraph(30, 60);
        if (!brief) {
            app.slogans = g.lines(2, 3, 3, 8);
            app.highlights = g.lines(3, 5, 3, 7);
            app.motivation = g.lines(1, 2, 8, 16);
        }
        app.demo = u"https://olvane.fr/demo/"_s + app.slug;
        // No pictures: colour extraction falls back to the derived colour without downloads
        // that would compete with the scrolling being measured.
        array.append(toJson(app));
    }
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "bench_portfolio_gen: cannot write %s\n", argv[2]);
        return 1;
    }
    file.write(QJsonDocument(array).toJson(QJsonDocument::Compact));
    return 0;
}
