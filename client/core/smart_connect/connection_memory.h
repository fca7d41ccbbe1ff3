#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/utils/clock.h"

namespace brelmx {

class PreferencesStore;

// Per region, which ways of connecting (attempt memory keys) have worked: Beta success counts
// per arm and the last good arm, one JSON record per region in the preferences. Failures of
// the store or of the JSON are silent: a record that cannot be read is empty.
class ConnectionMemory {
 public:
  // Null: PreferencesStore::instance() at each operation.
  explicit ConnectionMemory(PreferencesStore* store = nullptr, Clock& clock = Clock::current());

  // "conn_memory_v2_r:ir"; "unknown" for no region.
  static QString scopeKey(const std::optional<QString>& region);

  // An empty key records nothing.
  void recordSuccess(const std::optional<QString>& region, const QString& memoryKey, int cdnDomainIndex) const;
  // Nothing when there is none or it is older than 14 days.
  std::optional<QString> getLastGood(const std::optional<QString>& region) const;

  // Indices of the keys equal to `lastGood` first, then the others, each in chain order.
  static QList<int> reorderedIndices(const QStringList& keys, const QString& lastGood);

  static constexpr int kMaxArms = 24;
  static constexpr double kCountCap = 50.0;
  static constexpr qint64 kLastGoodMaxAgeMs = 14LL * 24 * 3600 * 1000;

 private:
  PreferencesStore& store() const;

  PreferencesStore* m_store;
  Clock& m_clock;
};

}  // namespace brelmx
