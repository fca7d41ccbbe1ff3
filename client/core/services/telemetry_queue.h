#pragma once

#include <QCoroTask>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/utils/clock.h"
#include "core/utils/lifetime.h"

namespace brelmx {

class PreferencesStore;
class SharedCompletion;

// Smart Connect's connection reports that could not be sent, kept in the preferences store
// oldest first and sent later in order. Items older than 72 h and all but the newest 100
// are dropped. Enqueue and flush run one at a time, so a report queued while a flush is
// sending is stored after it and never overwritten by the flush's write.
class TelemetryQueue {
 public:
  using Json = nlohmann::ordered_json;
  using Sender = std::function<QCoro::Task<void>(Json payload)>;

  // Null: PreferencesStore::instance() at each operation.
  explicit TelemetryQueue(PreferencesStore* store = nullptr, Clock& clock = Clock::current());
  ~TelemetryQueue();

  static TelemetryQueue& instance();

  // Never raise; failures are written to the console.
  QCoro::Task<void> enqueue(Json payload);
  // Sends oldest first until the first failure; that item and all after it stay queued.
  QCoro::Task<void> flush(Sender send);

  // The stored items after trimming, oldest first.
  Json pending() const;

  static constexpr int kMaxItems = 100;
  static constexpr qint64 kMaxAgeSeconds = 72 * 3600;

 private:
  QCoro::Task<void> acquire();
  void release();
  PreferencesStore& store() const;
  Json loadTrimmed() const;
  void save(const Json& items) const;

  PreferencesStore* m_store;
  Clock& m_clock;
  bool m_busy = false;
  std::shared_ptr<SharedCompletion> m_released;
  Lifetime m_lifetime;
};

}  // namespace brelmx
