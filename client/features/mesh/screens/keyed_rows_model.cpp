#include "features/mesh/screens/keyed_rows_model.h"

#include <QSet>

namespace brelmx {

KeyedRowsModel::KeyedRowsModel(QByteArrayList fields, QByteArray key, QObject* parent)
    : QAbstractListModel(parent), m_fields(std::move(fields)), m_key(QString::fromLatin1(key)) {}

int KeyedRowsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant KeyedRowsModel::data(const QModelIndex& index, int role) const {
  const int field = role - Qt::UserRole;
  if (!checkIndex(index, CheckIndexOption::IndexIsValid) || field < 0 || field >= m_fields.size()) return {};
  return m_rows.at(index.row()).value(QString::fromLatin1(m_fields.at(field)));
}

QHash<int, QByteArray> KeyedRowsModel::roleNames() const {
  QHash<int, QByteArray> names;
  for (int i = 0; i < m_fields.size(); ++i) names.insert(Qt::UserRole + i, m_fields.at(i));
  return names;
}

QString KeyedRowsModel::keyOf(const QVariantMap& row) const { return row.value(m_key).toString(); }

qsizetype KeyedRowsModel::findKey(const QString& key, qsizetype from) const {
  for (qsizetype i = from; i < m_rows.size(); ++i) {
    if (keyOf(m_rows.at(i)) == key) return i;
  }
  return -1;
}

QList<int> KeyedRowsModel::changedRoles(const QVariantMap& before, const QVariantMap& after) const {
  QList<int> roles;
  for (int i = 0; i < m_fields.size(); ++i) {
    const QString field = QString::fromLatin1(m_fields.at(i));
    if (before.value(field) != after.value(field)) roles << Qt::UserRole + i;
  }
  return roles;
}

void KeyedRowsModel::replaceRows(const QList<QVariantMap>& rows) {
  const qsizetype countBefore = m_rows.size();
  QList<QVariantMap> wanted;
  QSet<QString> keys;
  for (const QVariantMap& row : rows) {
    if (!keys.contains(keyOf(row))) {
      keys.insert(keyOf(row));
      wanted << row;
    }
  }
  for (qsizetype i = m_rows.size() - 1; i >= 0; --i) {
    if (keys.contains(keyOf(m_rows.at(i)))) continue;
    beginRemoveRows({}, static_cast<int>(i), static_cast<int>(i));
    m_rows.removeAt(i);
    endRemoveRows();
  }
  for (qsizetype i = 0; i < wanted.size(); ++i) {
    const int row = static_cast<int>(i);
    const qsizetype at = findKey(keyOf(wanted.at(i)), i);
    if (at < 0) {
      beginInsertRows({}, row, row);
      m_rows.insert(i, wanted.at(i));
      endInsertRows();
      continue;
    }
    if (at != i) {
      beginMoveRows({}, static_cast<int>(at), static_cast<int>(at), {}, row);
      m_rows.move(at, i);
      endMoveRows();
    }
    const QList<int> roles = changedRoles(m_rows.at(i), wanted.at(i));
    if (roles.isEmpty()) continue;
    m_rows[i] = wanted.at(i);
    emit dataChanged(index(row), index(row), roles);
  }
  if (m_rows.size() != countBefore) emit countChanged();
}

}  // namespace brelmx
