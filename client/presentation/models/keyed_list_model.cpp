/*
 * Finds the rows to remove before a keyed update: shown rows use up the wanted key counts from the
 * top, and the leftovers form runs.
 */
#include "presentation/models/keyed_list_model.h"

#include <QHash>

namespace brelmx {

QList<std::pair<int, int>> KeyedListModel::surplusRuns(const QStringList& shown, const QStringList& wanted) {
  QHash<QString, int> left;
  for (const QString& key : wanted) ++left[key];
  QList<bool> keep(shown.size());
  for (int row = 0; row < shown.size(); ++row) {
    const auto it = left.find(shown.at(row));
    keep[row] = it != left.end() && it.value() > 0;
    if (keep[row]) --it.value();
  }
  QList<std::pair<int, int>> runs;
  // Going upwards puts the bottom run first, so removing it keeps later row numbers valid.
  for (int last = static_cast<int>(shown.size()) - 1; last >= 0; --last) {
    if (keep.at(last)) continue;
    int first = last;
    while (first > 0 && !keep.at(first - 1)) --first;
    runs.append({first, last});
    last = first;
  }
  return runs;
}

}  // namespace brelmx
