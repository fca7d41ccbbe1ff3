#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>

namespace brelmx {

// One indicator of compromise in the threat feed.
struct ThreatItem {
  QString id;
  QString type = QStringLiteral("unknown");
  QString value;
  QString severity = QStringLiteral("medium");
  QString source = QStringLiteral("unknown");
  QStringList tags;
  QDateTime createdAt;

  static ThreatItem fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx
