#include "presentation/widgets/update/update_link.h"

#include <QDesktopServices>

namespace brelmx {

namespace {

QUrl parsed(const std::optional<QString>& link) {
  return link ? QUrl(link->trimmed(), QUrl::StrictMode) : QUrl();
}

}  // namespace

UpdateLink::UpdateLink(Opener opener) : m_opener(std::move(opener)) {
  if (!m_opener) m_opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

bool UpdateLink::isOpenable(const std::optional<QString>& link) {
  const QUrl url = parsed(link);
  return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

bool UpdateLink::open(const std::optional<QString>& link) const {
  if (!link || link->isEmpty()) return false;
  if (!isOpenable(link)) {
    const QUrl url = parsed(link);
    const QString shown = url.isValid() ? url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
                                        : QStringLiteral("(not a URL, %1 characters)").arg(link->size());
    m_log.warning(QStringLiteral("Update link refused, not an https link: ") + shown);
    return false;
  }
  if (m_opener(parsed(link))) return true;
  m_log.warning(QStringLiteral("The desktop could not open the update link"));
  return false;
}

}  // namespace brelmx
