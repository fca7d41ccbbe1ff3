#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace brelmx {

// The outside addresses the support screens open, each checked before it is handed to the
// desktop: the messenger links and the documentation site's pages.
class SupportLinks {
 public:
  SupportLinks() = delete;

  // The handle when it is 5 to 32 letters, digits or underscores, else the configured default.
  static QString telegramHandle(const std::optional<QString>& handle);
  static QUrl telegram(const std::optional<QString>& handle);
  // Only the ASCII digits and "+" of the number; the message as one encoded query value.
  static QUrl whatsApp(const QString& number, const QString& message);
  // A documentation page only when it is https on the site's own host.
  static bool isOpenableDocsPage(const QUrl& page, const QString& docsOrigin);
};

}  // namespace brelmx
