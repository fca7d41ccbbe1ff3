#include "features/support/records/docs_responses.h"

#include "core/utils/json_reader.h"

namespace brelmx {

DocsSearchResult DocsSearchResult::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  r.integer({"score"});
  r.list({"highlights"});
  const auto* article = r.find({"article"});
  return {DocsHelpArticleSummary::fromJson(article ? *article : nlohmann::ordered_json::object())};
}

DocsSearchResponse DocsSearchResponse::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  r.text({"query"});
  r.integer({"total"});
  r.text({"locale"});
  DocsSearchResponse response;
  if (const auto* results = r.objectList({"results"})) {
    for (const auto& result : *results) response.results.append(DocsSearchResult::fromJson(result));
  }
  return response;
}

DocsArticlesResponse DocsArticlesResponse::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  r.integer({"total"});
  DocsArticlesResponse response;
  if (const auto* articles = r.objectList({"articles"})) {
    for (const auto& article : *articles) response.articles.append(DocsHelpArticleSummary::fromJson(article));
  }
  response.locale = r.text({"locale"});
  return response;
}

}  // namespace brelmx
