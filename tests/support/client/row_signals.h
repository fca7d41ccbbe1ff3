#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QModelIndex>
#include <QSignalSpy>

#include "presentation/models/keyed_list_model.h"

namespace brelmx::testing {

// The signals a keyed list model sends from now on: what a view sees of an update.
struct RowSignals {
  explicit RowSignals(const KeyedListModel* model)
      : resets(model, &QAbstractItemModel::modelReset),
        layouts(model, &QAbstractItemModel::layoutChanged),
        inserts(model, &QAbstractItemModel::rowsInserted),
        removals(model, &QAbstractItemModel::rowsRemoved),
        moves(model, &QAbstractItemModel::rowsMoved),
        changes(model, &QAbstractItemModel::dataChanged),
        counts(model, &KeyedListModel::countChanged) {}

  // The row of each dataChanged in order; -1 for one that spans more than a row.
  QList<int> changedRows() const {
    QList<int> rows;
    for (const QList<QVariant>& signal : changes) {
      const QModelIndex first = signal.at(0).toModelIndex();
      rows << (signal.at(1).toModelIndex() == first ? first.row() : -1);
    }
    return rows;
  }

  QSignalSpy resets;
  QSignalSpy layouts;
  QSignalSpy inserts;
  QSignalSpy removals;
  QSignalSpy moves;
  QSignalSpy changes;
  QSignalSpy counts;
};

}  // namespace brelmx::testing
