#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/network/http_client.h"
#include "core/utils/clock.h"

namespace brelmx {

class HostResolver;

// A public DNS-over-HTTPS resolver, reached by its address so that no lookup is needed.
struct DohProvider {
  QString label;
  QString address;  // host part of the URL: an IPv4 address, in tests with ":port"
};

// Resolves a host name to an IPv4 address when the system resolver may be blocked or
// poisoned: races the providers, then asks the system resolver, then uses the caller's
// fallback. Answers are kept for 300 s.
class DohService {
 public:
  static constexpr std::chrono::seconds kCacheLifetime{300};

  explicit DohService(Clock& clock = Clock::current(), HostResolver* resolver = nullptr,
                      QList<DohProvider> providers = defaultProviders());

  static DohService& instance();

  // Never fails: an address, or nothing.
  QCoro::Task<std::optional<QString>> resolve(QString host, std::optional<QString> fallbackIp = std::nullopt);

  static QStringList buildAllDomains(const QString& region);
  static std::optional<QString> getDnsCode(const QString& region);
  static const QList<DohProvider>& defaultProviders();
  // The three zones under which each region code names that region's server.
  static const QStringList& serverNameZones();

  // A name that may go into a query: letters, digits and hyphens in dot-separated labels.
  static bool isValidHostName(const QString& host);

 private:
  struct CachedResult {
    QString address;
    QDateTime storedAt;
  };

  QCoro::Task<std::optional<QString>> raceProviders(const QString& host);
  QCoro::Task<std::optional<QString>> resolveViaDoH(const DohProvider& provider, const QString& host);
  QCoro::Task<std::optional<QString>> resolveViaSystem(const QString& host);
  void store(const QString& host, const QString& address);

  Clock& m_clock;
  HostResolver& m_resolver;
  QList<DohProvider> m_providers;
  QHash<QString, CachedResult> m_cache;
};

}  // namespace brelmx
