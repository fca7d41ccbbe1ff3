#include "core/smart_connect/connection_memory.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/services/preferences_store.h"
#include "core/utils/json_reader.h"

namespace brelmx {

namespace {

using Json = nlohmann::ordered_json;

struct TypeError {};

// One arm: its Beta counts, the CDN domain of its last success, its streaks and that time.
struct WarmArm {
  QString key;
  qint64 cdnDomainIndex = 0;
  double alpha = 1.0;
  double beta = 1.0;
  qint64 successStreak = 0;
  qint64 failureStreak = 0;
  qint64 lastSuccessMs = 0;
};

// One region's record; arms in stored order, each under its entry name.
struct Store {
  QList<std::pair<QString, WarmArm>> arms;
  std::optional<QString> lastGood;
  qint64 lastGoodTs = 0;
};

const Json* memoryMember(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

double number(const Json& object, const char* key, double absent) {
  const Json* value = memoryMember(object, key);
  if (!value) return absent;
  if (!value->is_number()) throw TypeError{};
  return value->get<double>();
}

// Doubles are truncated where a whole number is kept.
qint64 integer(const Json& object, const char* key) {
  const Json* value = memoryMember(object, key);
  if (!value) return 0;
  const std::optional<qint64> whole =
      value->is_number_float() ? JsonReader::checkedWhole(value->get<double>()) : JsonReader::signedInteger(*value);
  if (!whole) throw TypeError{};
  return *whole;
}

std::optional<QString> memoryText(const Json& object, const char* key) {
  const Json* value = memoryMember(object, key);
  if (!value) return std::nullopt;
  if (!value->is_string()) throw TypeError{};
  return QString::fromStdString(value->get<std::string>());
}

Store parseStoredMemory(const QString& stored) {
  const Json json = Json::parse(stored.toStdString(), nullptr, false);
  if (!json.is_object()) throw TypeError{};
  Store record;
  if (const Json* arms = memoryMember(json, "arms")) {
    if (!arms->is_object()) throw TypeError{};
    for (const auto& [mapKey, value] : arms->items()) {
      if (!value.is_object()) continue;
      WarmArm arm;
      arm.key = memoryText(value, "k").value_or(QString());
      arm.cdnDomainIndex = integer(value, "c");
      arm.alpha = number(value, "a", 1.0);
      arm.beta = number(value, "b", 1.0);
      arm.successStreak = integer(value, "ss");
      arm.failureStreak = integer(value, "fs");
      arm.lastSuccessMs = integer(value, "t");
      record.arms.append({QString::fromStdString(mapKey), arm});
    }
  }
  record.lastGood = memoryText(json, "lastGood");
  record.lastGoodTs = integer(json, "lastGoodTs");
  return record;
}

Json toJson(const Store& record) {
  Json arms = Json::object();
  for (const auto& [entry, arm] : record.arms) {
    arms[entry.toStdString()] = Json{{"k", arm.key.toStdString()}, {"c", arm.cdnDomainIndex}, {"a", arm.alpha},
                                       {"b", arm.beta},           {"ss", arm.successStreak},   {"fs", arm.failureStreak},
                                       {"t", arm.lastSuccessMs}};
  }
  Json json = Json::object();
  json["v"] = 2;
  json["lastGood"] = record.lastGood ? Json(record.lastGood->toStdString()) : Json(nullptr);
  json["lastGoodTs"] = record.lastGoodTs;
  json["arms"] = std::move(arms);
  return json;
}

void evict(Store& record) {
  if (record.arms.size() <= ConnectionMemory::kMaxArms) return;
  auto byAge = record.arms;
  std::stable_sort(byAge.begin(), byAge.end(),
                   [](const auto& a, const auto& b) { return a.second.lastSuccessMs < b.second.lastSuccessMs; });
  byAge.resize(byAge.size() - ConnectionMemory::kMaxArms);
  record.arms.removeIf([&](const auto& arm) {
    return std::any_of(byAge.cbegin(), byAge.cend(), [&](const auto& old) { return old.first == arm.first; });
  });
}

}  // namespace

ConnectionMemory::ConnectionMemory(PreferencesStore* store, Clock& clock) : m_store(store), m_clock(clock) {}

PreferencesStore& ConnectionMemory::store() const { return m_store ? *m_store : PreferencesStore::instance(); }

QString ConnectionMemory::scopeKey(const std::optional<QString>& region) {
  return QStringLiteral("conn_memory_v2_r:") + (region ? region->toLower() : QStringLiteral("unknown"));
}

QList<int> ConnectionMemory::reorderedIndices(const QStringList& keys, const QString& lastGood) {
  QList<int> first;
  QList<int> rest;
  for (int i = 0; i < keys.size(); ++i) (!lastGood.isEmpty() && keys[i] == lastGood ? first : rest).append(i);
  return first + rest;
}

void ConnectionMemory::recordSuccess(const std::optional<QString>& region, const QString& memoryKey,
                                     int cdnDomainIndex) const {
  if (memoryKey.isEmpty()) return;
  const QString key = scopeKey(region);
  Store record;
  try {
    if (const auto stored = store().getString(key)) record = parseStoredMemory(*stored);
  } catch (...) {
    record = Store{};
  }
  auto it = std::find_if(record.arms.begin(), record.arms.end(), [&](const auto& a) { return a.first == memoryKey; });
  if (it == record.arms.end()) {
    record.arms.append({memoryKey, WarmArm{memoryKey}});
    it = record.arms.end() - 1;
  }
  WarmArm& arm = it->second;
  double alpha = arm.alpha + 1;
  double beta = arm.beta;
  if (alpha + beta > kCountCap) {
    const double scale = kCountCap / (alpha + beta);
    alpha *= scale;
    beta *= scale;
  }
  const qint64 now = m_clock.now().toMSecsSinceEpoch();
  arm = WarmArm{memoryKey, cdnDomainIndex, alpha, beta, arm.successStreak + 1, 0, now};
  record.lastGood = memoryKey;
  record.lastGoodTs = now;
  evict(record);
  try {
    store().setString(key, QString::fromStdString(toJson(record).dump()));
  } catch (...) {
    // A memory that cannot be written only loses this success.
  }
}

std::optional<QString> ConnectionMemory::getLastGood(const std::optional<QString>& region) const {
  try {
    const auto stored = store().getString(scopeKey(region));
    if (!stored) return std::nullopt;
    const Store record = parseStoredMemory(*stored);
    if (!record.lastGood || record.lastGood->isEmpty()) return std::nullopt;
    if (m_clock.now().toMSecsSinceEpoch() - record.lastGoodTs > kLastGoodMaxAgeMs) return std::nullopt;
    return record.lastGood;
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace brelmx
