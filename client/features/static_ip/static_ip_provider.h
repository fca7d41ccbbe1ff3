#pragma once

#include <QCoroTask>
#include <QObject>
#include <optional>
#include <vector>

#include "core/utils/lifetime.h"
#include "features/static_ip/static_ip_repository.h"

namespace brelmx {

enum class StaticIpLoadingState { initial, loading, loaded, error };

// The static-IP state every screen watches, the scanner's port-forward sheet included: the
// last dashboard that loaded and the outcome of the changes. No operation fails to its caller;
// a failure's text lands in `error` (and in a result's `message`). A change that succeeded
// reloads the dashboard before it completes.
class StaticIpProvider : public QObject {
  Q_OBJECT

 public:
  explicit StaticIpProvider(StaticIpRepository& repository, QObject* parent = nullptr);
  ~StaticIpProvider() override;

  StaticIpLoadingState loadingState() const { return m_loadingState; }
  const std::optional<StaticIpDashboard>& dashboard() const { return m_dashboard; }
  const std::optional<QString>& error() const { return m_error; }
  bool isProcessing() const { return m_isProcessing; }

  // Empty without a dashboard.
  std::vector<StaticIpAllocation> allocations() const;
  std::vector<RegionAvailability> availableRegions() const;
  // Compared exactly, case included.
  std::optional<RegionAvailability> getRegionInfo(const QString& region) const;
  std::optional<StaticIpAllocation> getAllocationById(qint64 id) const;

  QCoro::Task<void> loadDashboard();
  QCoro::Task<void> refresh() { return loadDashboard(); }

  QCoro::Task<AllocationResult> allocateStaticIp(QString region);
  QCoro::Task<bool> releaseStaticIp(qint64 allocationId);
  QCoro::Task<PortForwardResult> createPortForward(qint64 allocationId, std::optional<QString> description,
                                                   int externalPort, int internalPort, PortForwardProtocol protocol);
  // The answer's `success`.
  QCoro::Task<bool> togglePortForward(qint64 allocationId, bool enabled, qint64 ruleId);
  QCoro::Task<bool> deletePortForward(qint64 allocationId, qint64 ruleId);
  // Drops everything of the account that signed out; answers still on their way are dropped.
  void resetForSignOut();

 signals:
  void changed();

 private:
  template <typename Result>
  QCoro::Task<Result> mutate(QCoro::Task<Result> call, bool (*succeeded)(const Result&),
                             Result (*failed)(const QString&));
  void notify() { emit changed(); }

  StaticIpRepository& m_repository;
  Lifetime m_lifetime;
  StaticIpLoadingState m_loadingState = StaticIpLoadingState::initial;
  std::optional<StaticIpDashboard> m_dashboard;
  std::optional<QString> m_error;
  bool m_isProcessing = false;
};

}  // namespace brelmx
