#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>

namespace brelmx {

// One ad verification waiting for the backend; a retry makes a new entry.
struct PendingVerification {
  qint64 sessionId = 0;
  QString token;
  QDateTime createdAt;
  qint64 retryCount = 0;

  nlohmann::ordered_json toJson() const;
  static PendingVerification fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx
