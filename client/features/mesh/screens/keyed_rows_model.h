#pragma once

#include <QAbstractListModel>
#include <QByteArrayList>
#include <QList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace brelmx {

// Rows of named fields for a view's Repeater or ListView, one role per field, each row known by
// its key field. replaceRows() brings the model to a new list row by row (removals, moves,
// insertions and changed fields), never by a reset, so the delegates of rows that stay stand.
class KeyedRowsModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by its screen controller")
  Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

 public:
  // `fields` are the roles' names; `key` is one of them.
  KeyedRowsModel(QByteArrayList fields, QByteArray key, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // Rows whose keys repeat keep the first.
  void replaceRows(const QList<QVariantMap>& rows);
  const QList<QVariantMap>& rows() const { return m_rows; }

 signals:
  void countChanged();

 private:
  QString keyOf(const QVariantMap& row) const;
  qsizetype findKey(const QString& key, qsizetype from) const;
  // The roles whose fields differ between the two rows.
  QList<int> changedRoles(const QVariantMap& before, const QVariantMap& after) const;

  QByteArrayList m_fields;
  QString m_key;
  QList<QVariantMap> m_rows;
};

}  // namespace brelmx
