/*
 * Applies one list of rows to the model, then a second, and checks both the rows shown and the
 * signals sent on the way. Short word lists describe the rows, so each case names its start, its
 * end and the signals expected between them. Persistent indexes taken before the second apply
 * prove that surviving rows were kept, not rebuilt. A last test pins the role names.
 */
#include <QAbstractItemModelTester>
#include <QtTest>

#include "features/ledger/screens/transaction_history_model.h"
#include "qttest_batch.h"
#include "row_signals.h"

namespace BRELM_TEST_FILE {

using brelmx::ledger::TransactionHistoryModel;
using brelmx::ledger::TransactionHistoryRow;

namespace {

// Rows from "key=amount" words: the key is the entry's identity, the amount its shown text.
QList<TransactionHistoryRow> rowsOf(const QString& words) {
  // Skipping empty parts lets an empty string mean no rows. A word without an amount gets +1, and
  // the key also serves as the label, which lets tests find a row again.
  QList<TransactionHistoryRow> rows;
  for (const QString& word : words.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QStringList parts = word.split(QLatin1Char('='));
    rows.push_back({parts.at(0), QStringLiteral("assets/icons/gift.svg"), Qt::green, parts.at(0), QStringLiteral("Jan1 10:00"),
                    parts.value(1, QStringLiteral("+1")), Qt::green});
  }
  return rows;
}

// The reverse of rowsOf for words that carry an amount, so a list can be compared with the text it
// came from.
QString shown(const TransactionHistoryModel& model) {
  QStringList words;
  for (int i = 0; i < model.rowCount(); ++i) {
    const QModelIndex at = model.index(i);
    words << model.data(at, TransactionHistoryModel::labelRole).toString() + QLatin1Char('=') +
                 model.data(at, TransactionHistoryModel::amountRole).toString();
  }
  return words.join(QLatin1Char(' '));
}

}  // namespace

class TransactionHistoryModelTest : public QObject {
  Q_OBJECT

 private slots:
  // A reload, a chip or a language applied row by row: the rows that stay keep their delegates
  // (their persistent indexes follow them), nothing is reset, and only a changed row says so.
  void appliesEachChangeRowByRow_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("inserted");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("moved");
    QTest::addColumn<QList<int>>("changedRows");
    QTest::newRow("a new entry on top") << "b=+1 c=+2 d=-3" << "a=+9 b=+1 c=+2 d=-3" << 1 << 0 << 0 << QList<int>{};
    QTest::newRow("one entry's text changes") << "a=+1 b=+2 c=+3" << "a=+1 b=-2 c=+3" << 0 << 0 << 0 << QList<int>{1};
    // Signals are counted, not rows: the neighbours b and c leave in one removal and e in another,
    // which makes two.
    QTest::newRow("a chip hides two runs") << "a=+1 b=+2 c=+3 d=+4 e=+5" << "a=+1 d=+4" << 0 << 2 << 0 << QList<int>{};
    // The way back announces row by row, so b, c and e take three inserts although b and c are
    // neighbours.
    QTest::newRow("the chip shows them again") << "a=+1 d=+4" << "a=+1 b=+2 c=+3 d=+4 e=+5" << 3 << 0 << 0 << QList<int>{};
    QTest::newRow("an entry moves up") << "a=+1 b=+2 c=+3" << "c=+3 a=+1 b=+2" << 0 << 0 << 1 << QList<int>{};
    // A key need not be unique. Entries sharing one are paired in order of appearance, so neither
    // a moves and the second b is a plain insert.
    QTest::newRow("twin keys stay in order") << "a=+1 a=+2 b=+3" << "a=+1 a=+2 b=+3 b=+4" << 1 << 0 << 0 << QList<int>{};
    QTest::newRow("all gone") << "a=+1 b=+2" << "" << 0 << 1 << 0 << QList<int>{};
    QTest::newRow("nothing changes") << "a=+1 b=+2" << "a=+1 b=+2" << 0 << 0 << 0 << QList<int>{};
  }
  void appliesEachChangeRowByRow() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, inserted);
    QFETCH(int, removed);
    QFETCH(int, moved);
    QFETCH(QList<int>, changedRows);

    TransactionHistoryModel model;
    // The tester listens while rows change and fails the test when the model breaks the item model
    // contract, so it must be attached before the first apply.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.apply(rowsOf(from));
    QCOMPARE(shown(model), from);

    std::vector<QPersistentModelIndex> kept;
    QStringList keptLabels;
    for (int i = 0; i < model.rowCount(); ++i) {
      kept.emplace_back(model.index(i));
      keptLabels << model.data(model.index(i), TransactionHistoryModel::labelRole).toString();
    }
    // The recorder starts after the first apply, so the signals of the initial fill stay out of
    // the counts.
    const brelmx::testing::RowSignals seen(&model);

    model.apply(rowsOf(to));

    QCOMPARE(shown(model), to);
    QCOMPARE(seen.resets.count(), 0);
    QCOMPARE(seen.inserts.count(), inserted);
    QCOMPARE(seen.removals.count(), removed);
    QCOMPARE(seen.moves.count(), moved);
    QCOMPARE(seen.changedRows(), changedRows);
    // The count is announced once per apply, however many runs changed, and stays silent when the
    // number of rows is the same, as after a move.
    QCOMPARE(seen.counts.count(), rowsOf(from).size() == rowsOf(to).size() ? 0 : 1);
    // A row that stays is the same row: its index followed it to its new place.
    const QStringList remaining = to.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (std::size_t i = 0; i < kept.size(); ++i) {
      const QString label = keptLabels.at(static_cast<int>(i));
      const bool stays = std::any_of(remaining.begin(), remaining.end(),
                                     [&label](const QString& word) { return word.section(QLatin1Char('='), 0, 0) == label; });
      if (!stays) continue;
      QVERIFY2(kept[i].isValid(), qPrintable(label));
      QCOMPARE(model.data(kept[i], TransactionHistoryModel::labelRole).toString(), label);
    }
  }

  // The delegates read the rows by these names.
  void namesItsRoles() {
    TransactionHistoryModel model;
    model.apply(rowsOf(QStringLiteral("a=-4")));
    const QHash<int, QByteArray> names = model.roleNames();
    QCOMPARE(names.value(TransactionHistoryModel::amountRole), QByteArray("amount"));
    QCOMPARE(model.data(model.index(0), names.key("amount")).toString(), QStringLiteral("-4"));
    QCOMPARE(model.data(model.index(0), names.key("amountColor")).value<QColor>(), QColor(Qt::green));
    // QHash::key returns 0 for a value it does not hold, so any other result proves that a role
    // carries the name.
    for (const QByteArray name : {"icon", "iconColor", "label", "time"}) QVERIFY2(names.key(name) != 0, name.constData());
    QCOMPARE(model.property("count").toInt(), 1);
  }
};

BRELM_QTEST_GUILESS_MAIN(TransactionHistoryModelTest)

#include "transaction_history_model_test.moc"

}  // namespace BRELM_TEST_FILE
