/*
 * Loads a card model with one list, then with a second, and checks both the cards it ends with and
 * how the change was announced through row signals. Each table row gives the two lists as short
 * strings, which a helper expands into cards, and the expected count of each kind of signal. The
 * signal recorder is attached between the two loads, so the first load isn't counted. A separate
 * test reads one card back through the role names.
 */
#include "presentation/screens/servers/server_card_model.h"

#include <QAbstractItemModelTester>
#include <QtTest>

#include "qttest_batch.h"
#include "row_signals.h"

namespace BRELM_TEST_FILE {

using brelmx::ServerCard;
using brelmx::ServerCardModel;

namespace {

// Cards named by "id:latency" pairs, e.g. {"a:10", "b:--"}.
QList<ServerCard> cards(const QStringList& entries) {
  QList<ServerCard> list;
  for (const QString& entry : entries) {
    const QStringList parts = entry.split(':');
    // "b:40" gives id b, country B and latency 40. An entry without a colon gets an empty latency,
    // since value(1) returns a default where parts[1] would be out of range.
    list.append(ServerCard{parts[0], {}, parts[0].toUpper(), {}, parts.value(1), {}, QStringLiteral("dim")});
  }
  return list;
}

QStringList ids(const ServerCardModel& model) {
  QStringList list;
  for (int row = 0; row < model.rowCount(); ++row) list << model.data(model.index(row), ServerCardModel::countryRole).toString();
  return list;
}

}  // namespace

class ServerCardModelTest : public QObject {
  Q_OBJECT

 private slots:
  // Each change touches only the rows it is about: the row signals and the single-row
  // dataChanged count, never a reset; the tester checks the model's own consistency.
  void rowByRow_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("changed");
    QTest::addColumn<int>("inserted");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("moved");
    QTest::newRow("one latency") << QStringList{"a:--", "b:--", "c:--"} << QStringList{"a:--", "b:40", "c:--"} << 1 << 0 << 0 << 0;
    QTest::newRow("same list") << QStringList{"a:1", "b:2"} << QStringList{"a:1", "b:2"} << 0 << 0 << 0 << 0;
    QTest::newRow("one added") << QStringList{"a:1", "c:3"} << QStringList{"a:1", "b:2", "c:3"} << 0 << 1 << 0 << 0;
    QTest::newRow("one gone") << QStringList{"a:1", "b:2", "c:3"} << QStringList{"a:1", "c:3"} << 0 << 0 << 1 << 0;
    QTest::newRow("filtered to none") << QStringList{"a:1", "b:2"} << QStringList{} << 0 << 0 << 1 << 0;
    QTest::newRow("listed twice, then once") << QStringList{"a:1", "a:1", "b:2"} << QStringList{"a:1", "b:2"} << 0 << 0 << 1 << 0;
    // Two new rows count as two inserts, while the two adjacent rows dropped in "filtered to none"
    // count as one removal.
    QTest::newRow("first load") << QStringList{} << QStringList{"a:1", "b:2"} << 0 << 2 << 0 << 0;
    QTest::newRow("reordered") << QStringList{"a:1", "b:2", "c:3"} << QStringList{"c:3", "a:1", "b:2"} << 0 << 0 << 0 << 1;
    // Row b goes to the front and its latency turns from "--" to 5, so one move and one change are
    // expected together.
    QTest::newRow("moved and measured") << QStringList{"a:--", "b:--"} << QStringList{"b:5", "a:--"} << 1 << 0 << 0 << 1;
  }
  void rowByRow() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(int, changed);
    QFETCH(int, inserted);
    QFETCH(int, removed);
    QFETCH(int, moved);
    ServerCardModel model;
    // Attached while the model is still empty, so the first load is checked for consistency as
    // well.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setCards(cards(before));
    const brelmx::testing::RowSignals seen(&model);

    model.setCards(cards(after));

    QCOMPARE(model.cards(), cards(after));
    QCOMPARE(seen.changes.size(), changed);
    QVERIFY(!seen.changedRows().contains(-1));
    QCOMPARE(seen.inserts.size(), inserted);
    QCOMPARE(seen.removals.size(), removed);
    QCOMPARE(seen.moves.size(), moved);
    QCOMPARE(seen.resets.size(), 0);
  }

  void rolesReadTheCard() {
    ServerCardModel model;
    model.setCards({ServerCard{"7", "F", "Germany", "Frankfurt", "12ms", "Nearest", "accent"}});
    const QHash<int, QByteArray> roles = model.roleNames();
    QStringList values;
    for (const char* name : {"flag", "country", "location", "latency", "distance", "signal"}) {
      // Roles are found by name, as QML does it. A name missing from the hash would give 0, which
      // is Qt::DisplayRole.
      values << model.data(model.index(0), roles.key(name)).toString();
    }
    QCOMPARE(values, (QStringList{"F", "Germany", "Frankfurt", "12ms", "Nearest", "accent"}));
    QCOMPARE(ids(model), QStringList{"Germany"});
  }
};

BRELM_QTEST_MAIN(ServerCardModelTest)

#include "server_card_model_test.moc"

}  // namespace BRELM_TEST_FILE
