#pragma once

#include <QByteArrayList>
#include <QList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "presentation/models/keyed_list_model.h"

namespace brelmx {

// Rows of named fields for a view's Repeater or ListView, one role per field, each row known by
// its key field; a changed row announces the roles of the fields that changed.
class KeyedRowsModel : public brelmx::KeyedListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by its screen controller")

 public:
  // `fields` are the roles' names; `key` is one of them.
  KeyedRowsModel(QByteArrayList fields, QByteArray key, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // Rows whose keys repeat keep the first.
  void replaceRows(const QList<QVariantMap>& rows);
  const QList<QVariantMap>& rows() const { return m_rows; }

 private:
  QString keyOf(const QVariantMap& row) const;
  // The roles whose fields differ between the two rows; nullopt when none does.
  std::optional<QList<int>> changedRoles(const QVariantMap& before, const QVariantMap& after) const;

  QByteArrayList m_fields;
  QString m_key;
  QList<QVariantMap> m_rows;
};

}  // namespace brelmx
