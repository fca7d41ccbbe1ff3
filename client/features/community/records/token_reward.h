#pragma once

#include <QDateTime>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx::community {

// One token reward of the signed-in user.
struct TokenReward {
  QString id;
  QString reason;
  qint64 amount = 0;
  std::optional<QString> postId;
  std::optional<QString> answerId;
  QDateTime createdAt;

  static TokenReward fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx::community
