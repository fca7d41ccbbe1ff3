#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// An article of the documentation site in list form.
struct DocsHelpArticleSummary {
  QString id;
  QString title;
  QString slug;
  QString summary;
  QString categoryId;
  QString categoryName;
  QStringList tags;
  bool isFeatured = false;
  qint64 sortOrder = 0;
  QString locale = QStringLiteral("en");
  // The page's path on the site: a language segment and the document's path.
  QString url;

  static DocsHelpArticleSummary fromJson(const nlohmann::ordered_json& json);
  nlohmann::ordered_json toJson() const;

  // The address of the article's page under `origin`, or nothing for a `url` that does not
  // start with exactly one "/" (so "//host" or "@host" can never leave the site).
  std::optional<QUrl> webUrl(const QString& origin) const;
};

// A whole documentation article: the summary's fields and the body.
struct DocsHelpArticle : DocsHelpArticleSummary {
  QString content;
  QString contentHtml;
  qint64 readingTime = 1;
  QList<DocsHelpArticleSummary> relatedArticles;

  static DocsHelpArticle fromJson(const nlohmann::ordered_json& json);
  nlohmann::ordered_json toJson() const;
};

}  // namespace brelmx
