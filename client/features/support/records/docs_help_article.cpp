#include "features/support/records/docs_help_article.h"

#include <QRegularExpression>

#include "core/utils/json_reader.h"

namespace brelmx {

namespace {

nlohmann::ordered_json textList(const QStringList& texts) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const QString& text : texts) list.push_back(text.toStdString());
  return list;
}

// The site path of a page: "docs" moves behind the language segment.
QString pagePath(const QString& url) {
  static const QRegularExpression kDocsFirst(QStringLiteral("^/docs/([A-Za-z-]+)/(.+)$"));
  static const QRegularExpression kPageForm(QStringLiteral("^/[A-Za-z-]+/docs/"));
  static const QRegularExpression kLanguageFirst(QStringLiteral("^/([A-Za-z-]{2,5})/(.+)$"));
  if (const auto m = kDocsFirst.match(url); m.hasMatch()) {
    return QLatin1Char('/') + m.captured(1) + QStringLiteral("/docs/") + m.captured(2);
  }
  if (kPageForm.match(url).hasMatch()) return url;
  if (const auto m = kLanguageFirst.match(url); m.hasMatch()) {
    return QLatin1Char('/') + m.captured(1) + QStringLiteral("/docs/") + m.captured(2);
  }
  return url;
}

}  // namespace

DocsHelpArticleSummary DocsHelpArticleSummary::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  DocsHelpArticleSummary summary;
  summary.id = r.text({"id"}).value_or(QString());
  summary.title = r.text({"title"}).value_or(QString());
  summary.slug = r.text({"slug"}).value_or(QString());
  summary.summary = r.text({"summary"}).value_or(QString());
  summary.categoryId = r.text({"categoryId"}).value_or(QString());
  summary.categoryName = r.text({"categoryName"}).value_or(QString());
  summary.tags = r.textList({"tags"}).value_or(QStringList());
  summary.isFeatured = r.flag({"isFeatured"}).value_or(false);
  summary.sortOrder = r.integer({"sortOrder"}).value_or(0);
  summary.locale = r.text({"locale"}).value_or(QStringLiteral("en"));
  summary.url = r.text({"url"}).value_or(QString());
  return summary;
}

nlohmann::ordered_json DocsHelpArticleSummary::toJson() const {
  return {{"id", id.toStdString()},
          {"title", title.toStdString()},
          {"slug", slug.toStdString()},
          {"summary", summary.toStdString()},
          {"categoryId", categoryId.toStdString()},
          {"categoryName", categoryName.toStdString()},
          {"tags", textList(tags)},
          {"isFeatured", isFeatured},
          {"sortOrder", sortOrder},
          {"locale", locale.toStdString()},
          {"url", url.toStdString()}};
}

std::optional<QUrl> DocsHelpArticleSummary::webUrl(const QString& origin) const {
  const QUrl base(origin);
  if (url.isEmpty()) return base;
  if (!url.startsWith(QLatin1Char('/')) || url.startsWith(QStringLiteral("//"))) return std::nullopt;
  const QUrl page = base.resolved(QUrl(pagePath(url)));
  // A path can never name another host, but the check costs nothing.
  if (!page.isValid() || page.host() != base.host() || page.scheme() != base.scheme()) return std::nullopt;
  return page;
}

DocsHelpArticle DocsHelpArticle::fromJson(const nlohmann::ordered_json& json) {
  DocsHelpArticle article;
  static_cast<DocsHelpArticleSummary&>(article) = DocsHelpArticleSummary::fromJson(json);
  const JsonReader r(json);
  article.content = r.text({"content"}).value_or(QString());
  article.contentHtml = r.text({"contentHtml"}).value_or(QString());
  article.readingTime = r.integer({"readingTime"}).value_or(1);
  if (const auto* related = r.objectList({"relatedArticles"})) {
    for (const auto& entry : *related) article.relatedArticles.append(DocsHelpArticleSummary::fromJson(entry));
  }
  return article;
}

nlohmann::ordered_json DocsHelpArticle::toJson() const {
  nlohmann::ordered_json json = DocsHelpArticleSummary::toJson();
  json["content"] = content.toStdString();
  json["contentHtml"] = contentHtml.toStdString();
  json["readingTime"] = readingTime;
  nlohmann::ordered_json related = nlohmann::ordered_json::array();
  for (const DocsHelpArticleSummary& entry : relatedArticles) related.push_back(entry.toJson());
  json["relatedArticles"] = related;
  return json;
}

}  // namespace brelmx
