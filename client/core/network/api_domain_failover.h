#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <optional>

namespace brelmx {

// What the REST client needs of the API-domain failover. initialize() may be called again;
// concurrent calls share one run. reinitializeRequested is emitted before a new run starts.
class ApiDomainFailover : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  virtual QCoro::Task<std::optional<QString>> loadCachedInitialDomain() = 0;
  virtual QCoro::Task<QString> initialize() = 0;
  // "http://" for a domain that starts with "localhost", else "https://", then the domain.
  virtual QString currentBaseUrl() const = 0;
  virtual QString currentDomain() const = 0;
  virtual bool isUsingIpFallback(const QString& domain) const = 0;
  // The pinned address of a domain, or the domain itself.
  virtual QString getResolvedHost(const QString& domain) const = 0;
  // Called after every successful request; callers do not wait.
  virtual QCoro::Task<void> markDomainAsWorking(const QString& domain) = 0;
  virtual QCoro::Task<void> triggerReinitialize() = 0;
  virtual void startBackgroundHealthCheck() = 0;
  virtual QString regionName() const = 0;

 signals:
  void workingDomainFound(const QString& domain);
  void reinitializeRequested();
};

}  // namespace brelmx
