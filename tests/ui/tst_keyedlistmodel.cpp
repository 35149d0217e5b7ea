// Grid models keyed by id: a new list moves, inserts and removes rows, never resets, so the
// delegates of the items that stay are kept; a list past the keyed size is replaced whole. The
// apps model picks a category and a first few in C++.

#include "ui/models/keyedlistmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace {

QList<AppItem> apps(const QString& names)
{
    QList<AppItem> result;
    for (const QString& name : names.split(u' ', Qt::SkipEmptyParts)) {
        AppItemFields fields;
        fields.name = name;
        fields.slug = name;
        // Same name, same id: the lists below reuse items by name.
        result.append(AppItem(fields, QUuid::createUuidV5(QUuid(), name)));
    }
    return result;
}

// `count` apps named a0, a1..., each of the category given (the web when none).
QList<AppItem> numbered(int count, AppCategory category = AppCategory::web, int first = 0)
{
    QList<AppItem> result;
    for (int i = first; i < first + count; ++i) {
        const QString name = u"a%1"_qs.arg(i);
        result.append(AppItem(AppItemFields{.slug = name, .name = name, .category = category},
                              QUuid::createUuidV5(QUuid(), name)));
    }
    return result;
}

QString names(const AppListModel& model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result.append(model.data(model.index(row), Qt::DisplayRole).toString());
    return result.join(u' ');
}

} // namespace

class TestKeyedListModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void updates_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("inserted");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("moved");

        QTest::newRow("fill") << ""
                              << "a b c" << 3 << 0 << 0;
        QTest::newRow("empty") << "a b c"
                               << "" << 0 << 1 << 0;
        QTest::newRow("same") << "a b c"
                              << "a b c" << 0 << 0 << 0;
        QTest::newRow("filter") << "a b c d e"
                                << "b d" << 0 << 3 << 0;
        QTest::newRow("widen") << "b d"
                               << "a b c d e" << 3 << 0 << 0;
        QTest::newRow("reverse") << "a b c"
                                 << "c b a" << 0 << 0 << 2;
        QTest::newRow("front") << "a b c"
                               << "c a b" << 0 << 0 << 1;
        QTest::newRow("mixed") << "a b c d"
                               << "d x b" << 1 << 2 << 1;
        // Two entries may share an id: every entry keeps a row, in order.
        QTest::newRow("shared id, one more") << "a b"
                                             << "a b a" << 1 << 0 << 0;
        QTest::newRow("shared id, one less") << "a b a c"
                                             << "b c" << 0 << 2 << 0;
        QTest::newRow("shared id, narrowed") << "p a q a"
                                             << "a a r" << 1 << 2 << 0;
        QTest::newRow("shared id, one of two left") << "a b a"
                                                    << "a" << 0 << 1 << 0;
        QTest::newRow("shared id, replaced") << "a x a y"
                                             << "z a w" << 2 << 1 << 0;
    }

    void updates()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, inserted);
        QFETCH(int, removed);
        QFETCH(int, moved);

        AppListModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setApps(apps(from));
        const QPersistentModelIndex firstKept =
            model.rowCount() > 0 ? QPersistentModelIndex(model.index(0)) : QPersistentModelIndex();
        const QString firstName = firstKept.isValid() ? firstKept.data().toString() : QString();

        QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removes(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy moves(&model, &QAbstractItemModel::rowsMoved);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        model.setApps(apps(to));

        QCOMPARE(names(model), to);
        QCOMPARE(inserts.size(), inserted);
        QCOMPARE(removes.size(), removed);
        QCOMPARE(moves.size(), moved);
        QCOMPARE(resets.size(), 0);
        // A row that stays keeps its index object, wherever it went.
        if (firstKept.isValid() && to.split(u' ').contains(firstName))
            QCOMPARE(firstKept.data().toString(), firstName);
    }

    // Delegates read their values once: a row whose values changed under the same id is built
    // anew, in its place; equal values in a fresh copy change nothing.
    void changedValueUnderTheSameIdIsANewRowInItsPlace()
    {
        AppListModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QList<AppItem> list = apps(u"a b c"_qs);
        model.setApps(list);
        const QPersistentModelIndex first(model.index(0));
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removes(&model, &QAbstractItemModel::rowsRemoved);

        model.setApps(apps(u"a b c"_qs)); // equal values, data not shared
        QCOMPARE(inserts.size() + removes.size() + changes.size(), 0);

        list[1].setDominantColorHex(u"FF8800"_qs); // colour extraction fills it in later
        model.setApps(list);
        QCOMPARE(removes.size(), 1);
        QCOMPARE(inserts.size(), 1);
        QCOMPARE(inserts.first().at(1).toInt(), 1);
        QCOMPARE(changes.size(), 0);
        QCOMPARE(names(model), u"a b c"_qs);
        QCOMPARE(
            model.data(model.index(1), AppListModel::AppRole).value<AppItem>().dominantColorHex(),
            std::optional<QString>(u"FF8800"_qs));
        QVERIFY(first.isValid() && first.row() == 0);

        // Moved and changed at once.
        list = {list.at(2), list.at(0), list.at(1)};
        list[0].setDominantColorHex(u"00FF00"_qs);
        model.setApps(list);
        QCOMPARE(names(model), u"c a b"_qs);
        QCOMPARE(
            model.data(model.index(0), AppListModel::AppRole).value<AppItem>().dominantColorHex(),
            std::optional<QString>(u"00FF00"_qs));
    }

    // Thousands of rows are not keyed one by one: a different list resets the model once, the
    // same list (shared, or equal item by item) changes nothing.
    void longListsAreReplacedWhole_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("shift"); // where the new list's names start
        QTest::addColumn<int>("resets");
        const int past = int(KeyedListModelBase::keyedRowLimit) + 1;
        QTest::newRow("fill") << 0 << 100'000 << 0 << 1;
        QTest::newRow("narrow") << 100'000 << 8'000 << 0 << 1;
        QTest::newRow("widen") << 8'000 << 100'000 << 0 << 1;
        QTest::newRow("shifted") << past << past << 1 << 1;
        QTest::newRow("to a few") << 100'000 << 3 << 0 << 1;
        QTest::newRow("equal copy") << 100'000 << 100'000 << 0 << 0;
    }
    void longListsAreReplacedWhole()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, shift);
        QFETCH(int, resets);
        AppListModel model;
        model.setApps(numbered(from));
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removes(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy counted(&model, &KeyedListModelBase::countChanged);
        model.setApps(numbered(to, AppCategory::web, shift));
        QCOMPARE(reset.size(), resets);
        QCOMPARE(inserts.size() + removes.size(), 0);
        QCOMPARE(model.rowCount(), to);
        QCOMPARE(counted.size(), from == to ? 0 : 1);
        if (to > 0)
            QCOMPARE(model.data(model.index(to - 1), Qt::DisplayRole).toString(),
                     u"a%1"_qs.arg(shift + to - 1));
    }

    void categoryAndLimit()
    {
        AppListModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy totals(&model, &AppListModel::totalChanged);
        model.setApps(numbered(3, AppCategory::web) + numbered(2, AppCategory::games, 3) +
                      numbered(100'000, AppCategory::web, 5));
        QCOMPARE(model.total(), 100'005);
        QCOMPARE(model.rowCount(), 100'005);

        model.setLimit(12);
        QCOMPARE(model.rowCount(), 12);
        QCOMPARE(model.total(), 100'005);
        QCOMPARE(names(model).section(u' ', 0, 3), u"a0 a1 a2 a3"_qs);

        model.setCategory(AppCategory::games);
        QCOMPARE(names(model), u"a3 a4"_qs);
        QCOMPARE(model.total(), 2);
        QCOMPARE(model.property("category").value<AppCategory>(), AppCategory(AppCategory::games));

        model.setProperty("category", QVariant());
        model.setLimit(-1);
        QCOMPARE(model.rowCount(), 100'005);
        QCOMPARE(totals.size(), 3); // all, the games, all again
    }
};

QTEST_GUILESS_MAIN(TestKeyedListModel)
#include "tst_keyedlistmodel.moc"
