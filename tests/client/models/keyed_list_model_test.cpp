#include "presentation/models/keyed_list_model.h"

#include <QAbstractItemModelTester>
#include <QtTest>

#include "qttest_batch.h"
#include "row_signals.h"

namespace BRELM_TEST_FILE {

namespace {

struct Line {
  QString key;
  QString text;
  bool operator==(const Line&) const = default;
};

// "key=text" words, e.g. "a=1 b=2"; a word without a text reads "key=-".
QList<Line> linesOf(const QString& words) {
  QList<Line> lines;
  for (const QString& word : words.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QString text = word.section(QLatin1Char('='), 1);
    lines.append({word.section(QLatin1Char('='), 0, 0), text.isEmpty() ? QStringLiteral("-") : text});
  }
  return lines;
}

// The smallest keyed model: one role, the line's text.
class LinesModel : public brelmx::KeyedListModel {
 public:
  static constexpr int textRole = Qt::UserRole + 1;

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != textRole) return {};
    return m_lines.at(index.row()).key + QLatin1Char('=') + m_lines.at(index.row()).text;
  }
  QHash<int, QByteArray> roleNames() const override { return {{textRole, "text"}}; }

  void show(const QString& words) { replaceKeyedRows(m_lines, linesOf(words), &Line::key); }
  QString shown() const {
    QStringList words;
    for (int row = 0; row < rowCount(); ++row) words << data(index(row), textRole).toString();
    return words.join(QLatin1Char(' '));
  }

 private:
  QList<Line> m_lines;
};

QString normalized(const QString& words) {
  QStringList out;
  for (const Line& line : linesOf(words)) out << line.key + QLatin1Char('=') + line.text;
  return out.join(QLatin1Char(' '));
}

}  // namespace

// The keyed row-by-row update that the app's list models share.
class KeyedListModelTest : public QObject {
  Q_OBJECT

 private slots:
  // Each new list is reached with the row signals of what changed: runs of neighbours leave in
  // one removal, a row comes in or moves one at a time, a changed row announces itself alone;
  // never a reset or a layout change, and the rows that stay keep their persistent indexes.
  void reachesEachListRowByRow_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("inserted");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("moved");
    QTest::addColumn<QList<int>>("changedRows");
    QTest::newRow("the same list") << "a b c" << "a b c" << 0 << 0 << 0 << QList<int>{};
    QTest::newRow("from none") << "" << "a b c" << 3 << 0 << 0 << QList<int>{};
    QTest::newRow("to none, one run") << "a b c" << "" << 0 << 1 << 0 << QList<int>{};
    QTest::newRow("two runs leave") << "a b c d e" << "a d" << 0 << 2 << 0 << QList<int>{};
    QTest::newRow("one into the middle") << "a c" << "a b c" << 1 << 0 << 0 << QList<int>{};
    QTest::newRow("the last moves up") << "a b c" << "c a b" << 0 << 0 << 1 << QList<int>{};
    QTest::newRow("reversed") << "a b c" << "c b a" << 0 << 0 << 2 << QList<int>{};
    QTest::newRow("one row's text") << "a b=1 c" << "a b=2 c" << 0 << 0 << 0 << QList<int>{1};
    QTest::newRow("moved and changed") << "a b" << "b=2 a" << 0 << 0 << 1 << QList<int>{0};
    QTest::newRow("one in, one out, one moved") << "a b c" << "c d a" << 1 << 1 << 1 << QList<int>{};
    QTest::newRow("a key twice, then once") << "a=1 a=2 b" << "a=1 b" << 0 << 1 << 0 << QList<int>{};
    QTest::newRow("a key once, then twice") << "a b" << "a b b" << 1 << 0 << 0 << QList<int>{};
    QTest::newRow("twins stay in order") << "a=1 a=2 b" << "a=1 a=2 b" << 0 << 0 << 0 << QList<int>{};
    QTest::newRow("the second twin changes") << "a=1 a=2" << "a=1 a=3" << 0 << 0 << 0 << QList<int>{1};
  }
  void reachesEachListRowByRow() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, inserted);
    QFETCH(int, removed);
    QFETCH(int, moved);
    QFETCH(QList<int>, changedRows);

    LinesModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.show(from);
    QCOMPARE(model.shown(), normalized(from));
    QList<QPersistentModelIndex> kept;
    QStringList keptKeys;
    for (int row = 0; row < model.rowCount(); ++row) {
      kept << QPersistentModelIndex(model.index(row));
      keptKeys << linesOf(from).at(row).key;
    }
    const brelmx::testing::RowSignals seen(&model);

    model.show(to);

    QCOMPARE(model.shown(), normalized(to));
    QCOMPARE(model.count(), linesOf(to).size());
    QCOMPARE(seen.resets.size() + seen.layouts.size(), 0);
    QCOMPARE(seen.inserts.size(), inserted);
    QCOMPARE(seen.removals.size(), removed);
    QCOMPARE(seen.moves.size(), moved);
    QCOMPARE(seen.changedRows(), changedRows);
    QCOMPARE(seen.counts.size(), linesOf(from).size() == linesOf(to).size() ? 0 : 1);
    QStringList keysLeft;
    for (const Line& line : linesOf(to)) keysLeft << line.key;
    for (int i = 0; i < kept.size(); ++i) {
      const QString& key = keptKeys.at(i);
      if (!kept.at(i).isValid()) {
        // Only a key that left, or a surplus twin, loses its row.
        QVERIFY2(keysLeft.count(key) < keptKeys.count(key), qPrintable(key));
        continue;
      }
      QCOMPARE(kept.at(i).data(LinesModel::textRole).toString().section(QLatin1Char('='), 0, 0), key);
    }
  }

  // From nothing to rows and back, `count` follows each step and says so once a step.
  void countFollowsEachStep() {
    LinesModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const brelmx::testing::RowSignals seen(&model);
    QList<int> counts;
    for (const QString& words : {QStringLiteral("a b c"), QStringLiteral("b=2 c a"), QStringLiteral("")}) {
      model.show(words);
      counts << model.property("count").toInt();
    }
    QCOMPARE(counts, (QList<int>{3, 3, 0}));
    QCOMPARE(seen.counts.size(), 2);
    QCOMPARE(model.rowCount(), 0);
  }
};

BRELM_QTEST_GUILESS_MAIN(KeyedListModelTest)

#include "keyed_list_model_test.moc"

}  // namespace BRELM_TEST_FILE
