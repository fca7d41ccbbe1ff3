#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace brelmx {

// Where a VPN server is reached through a CDN: the cover host of each server on one of
// three cover domains (or the Iranian domestic domain), its control-plane URL behind the
// CDN, and the memory of which cover domain last carried a working connection.
class CdnFrontingConfig {
 public:
  CdnFrontingConfig() = delete;

  static const QStringList& coverDomains();
  static QString iranDomain();

  static std::optional<QString> getSubdomain(const QString& serverId, const QString& serverAddress);
  // The label and the cover domain at `index` modulo 3 (-1 is the third).
  static std::optional<QString> getCdnHost(const QString& serverId, const QString& serverAddress, int index);
  static std::optional<QString> getIranDomesticCdnHost(const QString& serverId, const QString& serverAddress,
                                                       int index = 0);
  static std::optional<QString> getCdnAuthUrl(const QString& serverId, const QString& serverAddress,
                                              const QString& path);
  static std::optional<QString> getIranDomesticCdnAuthUrl(const QString& serverId, const QString& serverAddress,
                                                          const QString& path);
  static bool preferCdnControl(const std::optional<QString>& region);

  // The best index from "cdn_best_domain_index"; anything invalid leaves it unchanged.
  static QCoro::Task<void> loadHealth();
  static QCoro::Task<void> markDomainWorking(int index);
  static int cachedBestDomainIndex();
  static QList<int> domainTryOrder();
};

}  // namespace brelmx
