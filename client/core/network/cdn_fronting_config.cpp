#include "core/network/cdn_fronting_config.h"

#include <QHash>
#include <algorithm>
#include <cstdio>

#include "core/config/owner_settings.h"
#include "core/services/preferences_store.h"

namespace brelmx {

namespace {

const QString kBestIndexKey = QStringLiteral("cdn_best_domain_index");
constexpr int kDomainCount = 3;

int g_bestIndex = 0;

void cdnConsole(const QString& line) { std::printf("%s\n", line.toUtf8().constData()); }

const QStringList& labels() {
  static const QStringList l = {
      "cdn",  "api",  "img",  "static", "feed",  "rss",   "blog", "media", "app",    "data", "web",
      "files", "mail", "log",  "dash",   "news",  "hub",   "link", "auth",  "live",   "docs", "sync",
      "store", "help", "assets", "page", "cache", "info",  "site", "dev",   "shop",   "beta", "test",
  };
  return l;
}

// Server address to label; the addresses are those of the deployed servers 1 to 33.
const QHash<QString, QString>& byAddress() {
  static const QHash<QString, QString> table = [] {
    QHash<QString, QString> t;
    for (int i = 0; i < labels().size(); ++i) t.insert(QStringLiteral("203.0.113.%1").arg(i + 1), labels()[i]);
    return t;
  }();
  return table;
}

const QHash<QString, QString>& byServerId() {
  static const QHash<QString, QString> table = [] {
    QHash<QString, QString> t;
    for (int i = 0; i < labels().size(); ++i) t.insert(QString::number(i + 1), labels()[i]);
    t.insert(QStringLiteral("39"), QStringLiteral("node"));
    return t;
  }();
  return table;
}

std::optional<QString> authUrl(const std::optional<QString>& host, const QString& path) {
  if (!host) return std::nullopt;
  const QString tail = path.startsWith(u'/') ? path : u'/' + path;
  return QStringLiteral("https://") + *host + QStringLiteral("/api/v2/connect") + tail;
}

}  // namespace

const QStringList& CdnFrontingConfig::coverDomains() {
  // Exactly three: the owner settings refuse any other count.
  static const QStringList domains = OwnerSettings::installed().list(QStringLiteral("cdn_cover_domains"));
  return domains;
}

QString CdnFrontingConfig::iranDomain() { return OwnerSettings::installed().text(QStringLiteral("cdn_iran_domain")); }

std::optional<QString> CdnFrontingConfig::getSubdomain(const QString& serverId, const QString& serverAddress) {
  if (const auto it = byAddress().constFind(serverAddress); it != byAddress().constEnd()) {
    cdnConsole(QStringLiteral("CDN subdomain for IP %1: %2").arg(serverAddress, *it));
    return *it;
  }
  if (const auto it = byServerId().constFind(serverId); it != byServerId().constEnd()) {
    cdnConsole(
        QStringLiteral("CDN subdomain for serverID=%1: %2 (IP %3 not in the table)").arg(serverId, *it, serverAddress));
    return *it;
  }
  cdnConsole(QStringLiteral("CDN subdomain not found for serverID=%1 IP=%2").arg(serverId, serverAddress));
  return std::nullopt;
}

std::optional<QString> CdnFrontingConfig::getCdnHost(const QString& serverId, const QString& serverAddress, int index) {
  const std::optional<QString> label = getSubdomain(serverId, serverAddress);
  if (!label) return std::nullopt;
  const int slot = ((index % kDomainCount) + kDomainCount) % kDomainCount;
  return *label + u'.' + coverDomains()[slot];
}

std::optional<QString> CdnFrontingConfig::getIranDomesticCdnHost(const QString& serverId, const QString& serverAddress,
                                                                 int) {
  const std::optional<QString> label = getSubdomain(serverId, serverAddress);
  if (!label) return std::nullopt;
  return *label + u'.' + iranDomain();
}

std::optional<QString> CdnFrontingConfig::getCdnAuthUrl(const QString& serverId, const QString& serverAddress,
                                                        const QString& path) {
  return authUrl(getCdnHost(serverId, serverAddress, 0), path);
}

std::optional<QString> CdnFrontingConfig::getIranDomesticCdnAuthUrl(const QString& serverId,
                                                                    const QString& serverAddress, const QString& path) {
  return authUrl(getIranDomesticCdnHost(serverId, serverAddress), path);
}

bool CdnFrontingConfig::preferCdnControl(const std::optional<QString>& region) {
  if (!region) return false;
  const QString r = region->trimmed().toLower();
  return r == QLatin1String("ir") || r == QLatin1String("iran") || r == QLatin1String("cn") || r == QLatin1String("china");
}

QCoro::Task<void> CdnFrontingConfig::loadHealth() {
  try {
    const std::optional<qint64> stored = PreferencesStore::instance().getInt(kBestIndexKey);
    if (stored && *stored >= 0 && *stored < kDomainCount) g_bestIndex = static_cast<int>(*stored);
  } catch (const std::exception&) {
    // A store that cannot be read keeps the default.
  }
  co_return;
}

QCoro::Task<void> CdnFrontingConfig::markDomainWorking(int index) {
  if (index < 0 || index >= kDomainCount) co_return;
  g_bestIndex = index;
  try {
    PreferencesStore::instance().setInt(kBestIndexKey, index);
  } catch (const std::exception&) {
    // The memory in this process still holds it.
  }
}

int CdnFrontingConfig::cachedBestDomainIndex() { return std::clamp(g_bestIndex, 0, kDomainCount - 1); }

QList<int> CdnFrontingConfig::domainTryOrder() {
  const int best = cachedBestDomainIndex();
  QList<int> order{best};
  for (int i = 0; i < kDomainCount; ++i) {
    if (i != best) order << i;
  }
  return order;
}

}  // namespace brelmx
