// What the window says when the user's store cannot be used: once per problem, in French.
#include "filesizelimit.h"
#include "services/cloudsyncservice.h"
#include "testservices.h"
#include "ui/desktop.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

class TestStoreNotice : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_folder;

    QString storeFile() const { return m_folder->filePath(KeyValueStore::fileName()); }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { m_folder = std::make_unique<QTemporaryDir>(); }

    void storeProblemIsToldOnce_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        const QString notAFile =
            u"Impossible de lire vos favoris : « %1 » n'est pas un fichier ordinaire. L'app "
            "continue sans eux et garde vos modifications jusqu'à ce qu'elle puisse les "
            "enregistrer."_qs;
        const QString notWritable =
            u"Impossible d'enregistrer vos favoris : le dossier « %1 » n'accepte pas "
            "l'écriture. La modification est gardée et sera enregistrée dès que possible."_qs;
        QTest::newRow("a FIFO at start-up") << u"fifo"_qs << notAFile;
        QTest::newRow("a folder at start-up") << u"folder"_qs << notAFile;
        QTest::newRow("writes refused while running") << u"full"_qs << notWritable;
    }

    // The window opens after the store met its problem, or the problem comes later: either way
    // it is told once, however many clicks and retries meet it, and nothing is lost meanwhile.
    void storeProblemIsToldOnce()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        if (fault == u"fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(storeFile()).constData(), 0600), 0);
        else if (fault == u"folder")
            QVERIFY(QDir().mkdir(storeFile()));
        TestServices test({.storeDirectory = m_folder->path()});
        CloudSyncService& service = test.services().cloudSync();
        service.toggleFavorite(u"atlas"_qs);

        Desktop desktop(test.services());
        QSignalSpy told(&desktop, &Desktop::storeFailed);
        std::unique_ptr<FileSizeLimit> limit;
        if (fault == u"full")
            limit = std::make_unique<FileSizeLimit>(8);
        service.toggleFavorite(u"carnet"_qs);
        service.recordLaunch(u"atlas"_qs);
        QTest::qWait(1000); // several retries meet the problem too
        QCOMPARE(told.count(), 1);
        const QString where = fault == u"full" ? m_folder->path() : storeFile();
        QCOMPARE(told.first().first().toString(), message.arg(QDir::toNativeSeparators(where)));
        QCOMPARE(service.favoriteIDs(), (QSet<QString>{u"atlas"_qs, u"carnet"_qs}));
        QVERIFY(service.store().hasPendingChanges());

        if (fault != u"full")
            return;
        limit.reset();
        QTRY_VERIFY_WITH_TIMEOUT(!service.store().hasPendingChanges(), 10000);
        QCOMPARE(service.store().problem(), KeyValueStore::Problem::none);
        // A new problem later is told again.
        limit = std::make_unique<FileSizeLimit>(8);
        service.toggleFavorite(u"bulles"_qs);
        QTRY_COMPARE(told.count(), 2);
    }
};

QTEST_GUILESS_MAIN(TestStoreNotice)
#include "tst_storenotice.moc"
