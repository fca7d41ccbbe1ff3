#pragma once

#include <QUrl>
#include <functional>
#include <optional>

#include "core/utils/logger.h"

namespace brelmx {

// Opens the backend's update link in the desktop's browser. Only an https link with a host
// is opened: anything else is refused and logged without its query, which may carry a token.
class UpdateLink {
 public:
  using Opener = std::function<bool(const QUrl&)>;

  // Default: the desktop's URL handler (QDesktopServices).
  explicit UpdateLink(Opener opener = {});

  static bool isOpenable(const std::optional<QString>& link);
  // False when the link was refused or the desktop could not open it.
  bool open(const std::optional<QString>& link) const;

 private:
  Opener m_opener;
  Logger m_log{QStringLiteral("AppVersion")};
};

}  // namespace brelmx
