/*
 * Stands in for the domain failover in tests: it answers from one fixed domain and counts the
 * calls that would otherwise do work. A test can set holdInitialize to keep initialize()
 * suspended, look at the state in between, and then call releaseInitialize() to let it finish.
 */
#pragma once

#include <memory>

#include "core/network/api_domain_failover.h"
#include "core/utils/shared_completion.h"

namespace brelmx::testing {

// A failover that always names one domain; its initialize() can be held open.
class FakeFailover final : public ApiDomainFailover {
  Q_OBJECT

 public:
  explicit FakeFailover(QString domain) : m_domain(std::move(domain)) {}

  QCoro::Task<std::optional<QString>> loadCachedInitialDomain() override { co_return std::nullopt; }
  QCoro::Task<QString> initialize() override {
    // Counted before the wait, so a test sees the call while it is still held.
    ++initializeCalls;
    // Read once per call: set it before initialize() runs, since clearing it later does not free a
    // call already waiting.
    if (holdInitialize) {
      // The coroutine's own reference keeps the completion alive while it is suspended.
      auto release = m_release;
      co_await release->wait();
    }
    QString domain = m_domain;  // QCoro moves from an lvalue given to co_return
    co_return domain;
  }
  QString currentBaseUrl() const override { return scheme + m_domain; }
  QString currentDomain() const override { return m_domain; }
  bool isUsingIpFallback(const QString&) const override { return false; }
  QString getResolvedHost(const QString& domain) const override { return domain; }
  QCoro::Task<void> markDomainAsWorking(const QString&) override {
    ++workingMarks;
    co_return;
  }
  QCoro::Task<void> triggerReinitialize() override {
    ++reinitializeCalls;
    co_return;
  }
  void startBackgroundHealthCheck() override { ++healthCheckStarts; }
  QString regionName() const override { return QStringLiteral("other"); }

  void releaseInitialize() { m_release->complete(); }

  QString scheme = QStringLiteral("http://");
  bool holdInitialize = false;
  int initializeCalls = 0;
  int reinitializeCalls = 0;
  int workingMarks = 0;
  int healthCheckStarts = 0;

 private:
  QString m_domain;
  std::shared_ptr<SharedCompletion> m_release = std::make_shared<SharedCompletion>();
};

}  // namespace brelmx::testing
