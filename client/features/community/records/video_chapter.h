#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx::community {

// Whole minutes, a colon and two-digit seconds; minutes never fold into hours (75:03).
QString minutesAndSeconds(qint64 seconds);

// A chapter of a video tutorial; times in whole seconds.
struct VideoChapter {
  QString title;
  qint64 startSeconds = 0;
  std::optional<qint64> endSeconds;

  QString formattedStartTime() const { return minutesAndSeconds(startSeconds); }

  static VideoChapter fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx::community
