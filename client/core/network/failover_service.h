#pragma once

#include <QDateTime>
#include <QHash>
#include <functional>
#include <memory>

#include "core/network/api_domain_failover.h"
#include "core/network/failover_hosts.h"
#include "core/network/user_region.h"
#include "core/utils/clock.h"
#include "core/utils/logger.h"
#include "core/utils/shared_completion.h"

namespace brelmx {

class DomainProbe;
class PreferencesStore;

// Decides which API host the REST client talks to: works out the user's censorship region,
// races the region's hosts, tests the best three more slowly, falls back to a fixed choice
// per region, remembers the winner and checks it again every 300 s.
class FailoverService final : public ApiDomainFailover {
  Q_OBJECT

 public:
  struct Options {
    FailoverHosts hosts = FailoverHosts::deployment();
    bool development = false;  // a development build always uses "localhost:8080"
    std::function<QString()> localeName;  // lower-case platform locale, e.g. fa_ir
    std::function<QString()> timeZoneId;  // IANA zone, e.g. Asia/Tehran
  };

  static constexpr std::chrono::seconds kHealthInterval{300};

  FailoverService(DomainProbe& probe, PreferencesStore& prefs, Options options, Clock& clock = Clock::current(),
                  QObject* parent = nullptr);
  ~FailoverService() override;

  // The failover of this build: probes over the network, state in the process-wide
  // preferences store. The composition root hands it to the one REST client.
  static std::unique_ptr<FailoverService> createForBuild(Clock& clock = Clock::current());

  QCoro::Task<std::optional<QString>> loadCachedInitialDomain() override;
  QCoro::Task<QString> initialize() override;
  QString currentBaseUrl() const override;
  QString currentDomain() const override { return m_currentDomain; }
  bool isUsingIpFallback(const QString& host) const override { return m_resolvedHosts.contains(host); }
  QString getResolvedHost(const QString& host) const override { return m_resolvedHosts.value(host, host); }
  QCoro::Task<void> markDomainAsWorking(const QString& host) override;
  QCoro::Task<void> triggerReinitialize() override;
  void startBackgroundHealthCheck() override;
  QString regionName() const override { return userRegionName(m_userRegion); }

  QCoro::Task<void> setManualRegionOverride(std::optional<UserRegion> region);
  QCoro::Task<std::optional<UserRegion>> getManualRegionOverride();

  UserRegion userRegion() const { return m_userRegion; }
  int currentDomainIndex() const { return m_currentDomainIndex; }
  bool isInitialized() const { return m_isInitialized; }
  std::optional<QDateTime> lastSuccessfulCheck() const { return m_lastSuccessfulCheck; }
  // How many races have been started (one per failover run that got that far).
  int raceCount() const { return m_raceCount; }

  // The region that a locale and a time zone point to (first matching rule).
  static UserRegion regionFor(const QString& locale, const QString& zone);
  QStringList prioritizedDomains() const;

 private:
  struct Run;

  QCoro::Task<QString> runFailover(std::shared_ptr<Run> run);
  QCoro::Task<UserRegion> detectUserRegion();
  void loadLastWorkingDomain();
  QCoro::Task<std::optional<QString>> raceAllDomains(QStringList candidates);
  QCoro::Task<bool> testDomain(QString host, std::chrono::milliseconds timeout);
  QCoro::Task<void> healthTick();
  void setCurrent(const QString& host);
  void saveWorkingDomain(const QString& host);
  std::optional<QString> readPref(const QString& key) const;
  std::optional<UserRegion> regionPref(const QString& key) const;

  std::unique_ptr<DomainProbe> m_ownedProbe;
  DomainProbe& m_probe;
  PreferencesStore& m_prefs;
  Options m_options;
  Clock& m_clock;
  Logger m_log{QStringLiteral("FailoverService")};

  QString m_currentDomain;
  int m_currentDomainIndex = 0;
  UserRegion m_userRegion = UserRegion::other;
  bool m_isInitialized = false;
  std::shared_ptr<Run> m_initCompletion;
  std::optional<QDateTime> m_lastSuccessfulCheck;
  std::unique_ptr<ClockTimer> m_healthCheckTimer;
  QHash<QString, QString> m_resolvedHosts;
  int m_raceCount = 0;
  bool m_healthTickRunning = false;
};

}  // namespace brelmx
