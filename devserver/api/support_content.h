#pragma once

#include "core/json_reply.h"

namespace brelmvpn::devserver {

// The support area's seeded content: help-centre categories and articles, the documentation
// site's categories and articles (English, Persian and Russian), and the service status.
// Article bodies are Markdown in the client's dialect.
struct SupportContent {
  SupportContent() = delete;

  static Json helpCategories();
  static Json helpArticles();
  static Json supportCategories();
  static Json docsCategories(const std::string& locale);
  // Whole articles, each with its "content"; the list answers drop the body.
  static Json docsArticles(const std::string& locale);
  static Json status(const std::string& now);
  static Json uptime(std::int64_t days);
};

}  // namespace brelmvpn::devserver
