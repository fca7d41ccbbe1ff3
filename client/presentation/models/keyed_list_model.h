#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

namespace brelmx {

// A list model whose rows are known by a key: a new list is applied row by row (removals,
// moves, insertions, one dataChanged per changed row), never as a reset, so the delegates of the
// rows that stay stand. Each model keeps its own typed rows and roles and hands them to
// replaceKeyedRows(). A model names this base as `brelmx::KeyedListModel`: the QML type
// registrar finds a base class by its full name only, and qmllint then sees `count`.
class KeyedListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  int count() const { return rowCount(); }

 signals:
  void countChanged();

 protected:
  using QAbstractListModel::QAbstractListModel;

  // A changed row announces all its roles.
  struct AllRoles {
    template <typename Row>
    std::optional<QList<int>> operator()(const Row& before, const Row& after) const {
      if (before == after) return std::nullopt;
      return QList<int>{};
    }
  };

  // Brings `rows` (this model's own) to `wanted`, in its order. A key that `wanted` holds n times
  // keeps the first n rows of that key. `keyOf(row)` is a row's key; `changedRoles(before,
  // after)` the roles a changed row announces (empty for all), nullopt when it did not change.
  template <typename Row, typename KeyOf, typename ChangedRoles = AllRoles>
  void replaceKeyedRows(QList<Row>& rows, const QList<Row>& wanted, KeyOf keyOf, ChangedRoles changedRoles = {});

  // The runs of rows to remove, last first, each as its first and last row: of each key the
  // rows past the number of times `wanted` holds it.
  static QList<std::pair<int, int>> surplusRuns(const QStringList& shown, const QStringList& wanted);

 private:
  template <typename Row, typename KeyOf>
  static QStringList keysOf(const QList<Row>& rows, KeyOf& keyOf);
  // The first row at or after `from` with the key; -1 when there is none.
  template <typename Row, typename KeyOf>
  static int findKey(const QList<Row>& rows, const QString& key, int from, KeyOf& keyOf);
};

template <typename Row, typename KeyOf>
QStringList KeyedListModel::keysOf(const QList<Row>& rows, KeyOf& keyOf) {
  QStringList keys;
  keys.reserve(rows.size());
  for (const Row& row : rows) keys << std::invoke(keyOf, row);
  return keys;
}

template <typename Row, typename KeyOf>
int KeyedListModel::findKey(const QList<Row>& rows, const QString& key, int from, KeyOf& keyOf) {
  for (int row = from; row < rows.size(); ++row) {
    if (std::invoke(keyOf, rows.at(row)) == key) return row;
  }
  return -1;
}

template <typename Row, typename KeyOf, typename ChangedRoles>
void KeyedListModel::replaceKeyedRows(QList<Row>& rows, const QList<Row>& wanted, KeyOf keyOf,
                                      ChangedRoles changedRoles) {
  const qsizetype before = rows.size();
  for (const auto& [first, last] : surplusRuns(keysOf(rows, keyOf), keysOf(wanted, keyOf))) {
    beginRemoveRows({}, first, last);
    rows.remove(first, last - first + 1);
    endRemoveRows();
  }
  // Rows before `row` already match, and no key is shown more often than wanted, so a wanted
  // row that is shown is found at or after `row`.
  for (int row = 0; row < wanted.size(); ++row) {
    const Row& next = wanted.at(row);
    const int at = findKey(rows, std::invoke(keyOf, next), row, keyOf);
    if (at < 0) {
      beginInsertRows({}, row, row);
      rows.insert(row, next);
      endInsertRows();
      continue;
    }
    if (at != row) {
      beginMoveRows({}, at, at, {}, row);
      rows.move(at, row);
      endMoveRows();
    }
    const std::optional<QList<int>> roles = changedRoles(std::as_const(rows).at(row), next);
    if (!roles) continue;
    rows[row] = next;
    emit dataChanged(index(row), index(row), *roles);
  }
  if (rows.size() != before) emit countChanged();
}

}  // namespace brelmx
