/*
 * Presents lists of named-field maps as a Qt model in which role Qt::UserRole + i stands for the
 * i-th field; data, roleNames and changedRoles all rest on that numbering. New content enters
 * through replaceRows, which drops repeated keys and hands the rest to the base's keyed
 * replacement together with this class's key and difference functions.
 */
#include "features/mesh/screens/keyed_rows_model.h"

#include <QSet>

namespace brelmx {

KeyedRowsModel::KeyedRowsModel(QByteArrayList fields, QByteArray key, QObject* parent)
    : KeyedListModel(parent), m_fields(std::move(fields)), m_key(QString::fromLatin1(key)) {}

int KeyedRowsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant KeyedRowsModel::data(const QModelIndex& index, int role) const {
  const int field = role - Qt::UserRole;
  // A role below Qt::UserRole, such as Qt::DisplayRole, gives a negative field and so an empty
  // variant.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid) || field < 0 || field >= m_fields.size()) return {};
  return m_rows.at(index.row()).value(QString::fromLatin1(m_fields.at(field)));
}

QHash<int, QByteArray> KeyedRowsModel::roleNames() const {
  QHash<int, QByteArray> names;
  for (int i = 0; i < m_fields.size(); ++i) names.insert(Qt::UserRole + i, m_fields.at(i));
  return names;
}

QString KeyedRowsModel::keyOf(const QVariantMap& row) const { return row.value(m_key).toString(); }

std::optional<QList<int>> KeyedRowsModel::changedRoles(const QVariantMap& before, const QVariantMap& after) const {
  QList<int> roles;
  for (int i = 0; i < m_fields.size(); ++i) {
    const QString field = QString::fromLatin1(m_fields.at(i));
    // If only the fifth of the fields differs, the list holds just Qt::UserRole + 4.
    if (before.value(field) != after.value(field)) roles << Qt::UserRole + i;
  }
  if (roles.isEmpty()) return std::nullopt;
  return roles;
}

void KeyedRowsModel::replaceRows(const QList<QVariantMap>& rows) {
  QList<QVariantMap> wanted;
  QSet<QString> keys;
  for (const QVariantMap& row : rows) {
    // A row without the key field has an empty key, so only the first such row stays.
    if (!keys.contains(keyOf(row))) {
      keys.insert(keyOf(row));
      wanted << row;
    }
  }
  replaceKeyedRows(
      m_rows, wanted, [this](const QVariantMap& row) { return keyOf(row); },
      [this](const QVariantMap& before, const QVariantMap& after) { return changedRoles(before, after); });
}

}  // namespace brelmx
