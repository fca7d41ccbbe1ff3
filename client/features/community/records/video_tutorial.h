#pragma once

#include <QDateTime>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "features/community/records/video_chapter.h"

namespace brelmx::community {

// A video tutorial with its chapters.
struct VideoTutorial {
  QString id;
  QString title;
  QString description;
  QString thumbnailUrl;
  QString videoUrl;
  qint64 durationSeconds = 0;
  std::vector<VideoChapter> chapters;
  QStringList tags;
  // The tutorial categories are plain words of their own.
  std::optional<QString> category;
  qint64 viewCount = 0;
  bool isDownloaded = false;
  // Read but never played from: the client keeps no downloads.
  std::optional<QString> localPath;
  QDateTime createdAt;
  QDateTime updatedAt;

  QString formattedDuration() const { return minutesAndSeconds(durationSeconds); }

  static VideoTutorial fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx::community
