#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

#include "features/support/records/help_category.h"
#include "features/support/records/ticket_enums.h"

namespace brelmx {

// A help-centre article of the backend; its content is the markdown body.
struct HelpArticle {
  qint64 id = 0;
  qint64 categoryId = 0;
  QString title;
  QString slug;
  QString content;
  std::optional<QString> summary;
  ArticleStatus status = ArticleStatus::draft;
  qint64 viewCount = 0;
  qint64 helpfulCount = 0;
  qint64 notHelpfulCount = 0;
  QStringList tags;
  std::optional<qint64> authorId;
  bool isFeatured = false;
  std::optional<QDateTime> publishedAt;
  QDateTime createdAt;
  QDateTime updatedAt;
  std::optional<HelpCategory> category;

  static HelpArticle fromJson(const nlohmann::ordered_json& json);
  // Every key but "category".
  nlohmann::ordered_json toJson() const;

  // Whole minutes at 200 words a minute, rounded up; at least 1.
  int readingTimeMinutes() const;
  // Helpful votes as a share of all votes, 0 without votes.
  double helpfulPercent() const;
};

}  // namespace brelmx
