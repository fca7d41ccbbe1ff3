#pragma once

#include <QList>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

#include "features/support/records/docs_help_article.h"

namespace brelmx {

// The documentation site's list answers. The keys they do not keep are still type-checked.

struct DocsSearchResult {
  // Read from an empty object when the hit has no "article".
  DocsHelpArticleSummary article;

  static DocsSearchResult fromJson(const nlohmann::ordered_json& json);
};

struct DocsSearchResponse {
  QList<DocsSearchResult> results;

  static DocsSearchResponse fromJson(const nlohmann::ordered_json& json);
};

struct DocsArticlesResponse {
  QList<DocsHelpArticleSummary> articles;
  std::optional<QString> locale;

  static DocsArticlesResponse fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx
