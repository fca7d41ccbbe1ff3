/*
 * Reads a backend article from JSON, writes it back and derives two display figures from it. An
 * absent key falls to a default rather than failing the article. The two directions are not
 * symmetric: a nested category is read but not written. Both figures are computed from the stored
 * fields on each call, so nothing has to be refreshed when a field changes.
 */
#include "features/support/records/help_article.h"

#include <QRegularExpression>

#include "core/utils/clock.h"
#include "core/utils/json_reader.h"

namespace brelmx {

HelpArticle HelpArticle::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  // Read once, so an article lacking both dates gets the same instant in createdAt and updatedAt.
  const QDateTime now = Clock::current().now();
  HelpArticle article;
  article.id = r.integer({"id"}).value_or(0);
  article.categoryId = r.integer({"category_id"}).value_or(0);
  article.title = r.text({"title"}).value_or(QString());
  article.slug = r.text({"slug"}).value_or(QString());
  article.content = r.text({"content"}).value_or(QString());
  article.summary = r.text({"summary"});
  article.status = articleStatusFromString(r.text({"status"}));
  article.viewCount = r.integer({"view_count"}).value_or(0);
  article.helpfulCount = r.integer({"helpful_count"}).value_or(0);
  article.notHelpfulCount = r.integer({"not_helpful_count"}).value_or(0);
  article.tags = r.textList({"tags"}).value_or(QStringList());
  article.authorId = r.integer({"author_id"});
  article.isFeatured = r.flag({"is_featured"}).value_or(false);
  // Unlike the two dates below, a missing publication date stays empty instead of becoming the
  // current time.
  article.publishedAt = r.dateOrNone({"published_at"});
  article.createdAt = r.dateOrNone({"created_at"}).value_or(now);
  article.updatedAt = r.dateOrNone({"updated_at"}).value_or(now);
  if (const auto* category = r.find({"category"})) article.category = HelpCategory::fromJson(*category);
  return article;
}

nlohmann::ordered_json HelpArticle::toJson() const {
  // Starts as an explicit array so that an article without tags writes [] and not null.
  nlohmann::ordered_json tagList = nlohmann::ordered_json::array();
  for (const QString& tag : tags) tagList.push_back(tag.toStdString());
  return {{"id", id},
          {"category_id", categoryId},
          {"title", title.toStdString()},
          {"slug", slug.toStdString()},
          {"content", content.toStdString()},
          {"summary", toJsonOrNull(summary)},
          {"status", wireWord(status).toStdString()},
          {"view_count", viewCount},
          {"helpful_count", helpfulCount},
          {"not_helpful_count", notHelpfulCount},
          {"tags", tagList},
          {"author_id", toJsonOrNull(authorId)},
          {"is_featured", isFeatured},
          {"published_at", toJsonOrNull(publishedAt)},
          {"created_at", isoDateText(createdAt).toStdString()},
          {"updated_at", isoDateText(updatedAt).toStdString()}};
}

int HelpArticle::readingTimeMinutes() const {
  static const QRegularExpression kWhiteSpace(QStringLiteral("\\s+"));
  // Splitting keeps the empty pieces at either end, as a plain split at white space does.
  const qsizetype words = content.split(kWhiteSpace).size();
  // Adding 199 before the integer division rounds up: 200 words give 399 / 200 = 1, and 201 give
  // 400 / 200 = 2. Empty content still splits into one empty piece, hence 200 / 200 = 1.
  return static_cast<int>((words + 199) / 200);
}

double HelpArticle::helpfulPercent() const {
  const qint64 total = helpfulCount + notHelpfulCount;
  // Without votes the division would be 0 / 0. Converting first keeps the fraction: 3 helpful and
  // 1 not helpful give 3.0 / 4.0 * 100 = 75.
  return total == 0 ? 0.0 : static_cast<double>(helpfulCount) / static_cast<double>(total) * 100.0;
}

}  // namespace brelmx
