#include <QAbstractItemModelTester>
#include <QTest>

#include "features/scanner/screens/scanner_device_cards_model.h"
#include "qttest_batch.h"
#include "row_signals.h"

Q_DECLARE_METATYPE(brelmx::ScannerDeviceCard)

namespace BRELM_TEST_FILE {

using brelmx::ScannerDeviceCard;
using brelmx::ScannerDeviceCardsModel;

// The device list's model: each update announces only the rows it touches, never a reset, and
// ends with the rows it was given.
class ScannerDeviceCardsModelTest : public QObject {
  Q_OBJECT

  static ScannerDeviceCard card(const char* key, const char* name = nullptr) {
    ScannerDeviceCard c;
    c.key = QString::fromLatin1(key);
    c.name = QString::fromLatin1(name ? name : key);
    c.subtitle = c.key + QStringLiteral(" • Computer");
    return c;
  }
  static QList<ScannerDeviceCard> cards(std::initializer_list<const char*> keys) {
    QList<ScannerDeviceCard> list;
    for (const char* key : keys) list << card(key);
    return list;
  }
  static QStringList names(const ScannerDeviceCardsModel& model) {
    QStringList list;
    for (int row = 0; row < model.rowCount(); ++row)
      list << model.data(model.index(row), ScannerDeviceCardsModel::nameRole).toString();
    return list;
  }

 private slots:
  void eachUpdateAnnouncesOnlyTheRowsItTouches_data() {
    QTest::addColumn<QList<ScannerDeviceCard>>("before");
    QTest::addColumn<QList<ScannerDeviceCard>>("after");
    QTest::addColumn<int>("inserted");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("moved");
    QTest::addColumn<QList<int>>("changedRows");

    QList<ScannerDeviceCard> renamed = cards({"a", "b", "c", "d"});
    renamed[2] = card("c", "Office printer");
    QList<ScannerDeviceCard> wentOffline = cards({"a", "b", "c"});
    wentOffline[0].online = true;
    QList<ScannerDeviceCard> onlineA = cards({"a", "b", "c"});
    onlineA[0].online = true;
    onlineA[0].responseTime = QStringLiteral("4ms");

    QTest::newRow("one field of one device") << cards({"a", "b", "c", "d"}) << renamed << 0 << 0 << 0 << QList<int>{2};
    QTest::newRow("a reading of one device") << wentOffline << onlineA << 0 << 0 << 0 << QList<int>{0};
    QTest::newRow("the sweep finds one more host") << cards({"a", "b"}) << cards({"a", "b", "c"}) << 1 << 0 << 0
                                                   << QList<int>{};
    QTest::newRow("a host sorted into the middle") << cards({"a", "c"}) << cards({"a", "b", "c"}) << 1 << 0 << 0
                                                   << QList<int>{};
    QTest::newRow("a filter hides one device") << cards({"a", "b", "c"}) << cards({"a", "c"}) << 0 << 1 << 0
                                               << QList<int>{};
    QTest::newRow("another sort order") << cards({"a", "b", "c"}) << cards({"c", "a", "b"}) << 0 << 0 << 1
                                        << QList<int>{};
    QTest::newRow("the same list") << cards({"a", "b", "c"}) << cards({"a", "b", "c"}) << 0 << 0 << 0
                                   << QList<int>{};
    QTest::newRow("a key twice, then once") << cards({"a", "a", "b"}) << cards({"a", "b"}) << 0 << 1 << 0
                                            << QList<int>{};
    QTest::newRow("from none") << QList<ScannerDeviceCard>{} << cards({"a", "b"}) << 2 << 0 << 0 << QList<int>{};
    QTest::newRow("to none") << cards({"a", "b"}) << QList<ScannerDeviceCard>{} << 0 << 1 << 0 << QList<int>{};
  }
  void eachUpdateAnnouncesOnlyTheRowsItTouches() {
    QFETCH(QList<ScannerDeviceCard>, before);
    QFETCH(QList<ScannerDeviceCard>, after);
    QFETCH(int, inserted);
    QFETCH(int, removed);
    QFETCH(int, moved);
    QFETCH(QList<int>, changedRows);

    ScannerDeviceCardsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.update(before);
    const brelmx::testing::RowSignals seen(&model);

    model.update(after);

    QCOMPARE(seen.resets.size(), 0);
    QCOMPARE(seen.layouts.size(), 0);
    QCOMPARE(seen.inserts.size(), inserted);
    QCOMPARE(seen.removals.size(), removed);
    QCOMPARE(seen.moves.size(), moved);
    QCOMPARE(seen.changedRows(), changedRows);
    QCOMPARE(seen.counts.size(), before.size() == after.size() ? 0 : 1);
    QCOMPARE(model.count(), after.size());
    for (int row = 0; row < after.size(); ++row) QCOMPARE(model.at(row), after.at(row));
  }

  // A delegate's place holds its device across an update that changes another one.
  void aChangeOfOneDeviceKeepsTheOtherRowsIndexes() {
    ScannerDeviceCardsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.update(cards({"a", "b", "c"}));
    const QPersistentModelIndex first = model.index(0);
    const QPersistentModelIndex third = model.index(2);
    QList<ScannerDeviceCard> next = cards({"b", "a", "c", "d"});
    next[0].riskLabel = QStringLiteral("Risk");
    model.update(next);
    QCOMPARE(first.row(), 1);  // "a" moved down by one, as a row, not rewritten in place
    QCOMPARE(third.row(), 2);
    QCOMPARE(names(model), (QStringList{"b", "a", "c", "d"}));
    QCOMPARE(model.data(model.index(0), ScannerDeviceCardsModel::riskLabelRole).toString(), QStringLiteral("Risk"));
  }
};

BRELM_QTEST_GUILESS_MAIN(ScannerDeviceCardsModelTest)

#include "scanner_device_cards_model_test.moc"

}  // namespace BRELM_TEST_FILE
