#pragma once

#include <QStringList>
#include <QVariant>
#include <memory>

#include "core/utils/shared_completion.h"
#include "host/channel_registry.h"
#include "host/dns_channel_names.h"
#include "host/method_call_handler.h"
#include "host/platform_error.h"

namespace brelmx::testing {

// The host's DNS protection as a test scripts it: the answers of the two methods, a failure,
// and a hold on "disableDns" until the test releases it. Records every method called.
class ScriptedDnsHost final : public MethodCallHandler {
 public:
  QCoro::Task<QVariant> handle(QString method, QVariant) override {
    calls.append(method);
    if (method == QLatin1String("isDnsEnabled")) co_return enabledAnswer;
    if (holdDisable) {
      const std::shared_ptr<SharedCompletion> gate = m_gate;
      co_await gate->wait();
    }
    if (failDisable) throw PlatformError(QStringLiteral("error"), QStringLiteral("resolver is busy"));
    co_return disableAnswer;
  }
  void release() { m_gate->complete(); }

  // Installs a host in the process's registry; the registry's handlers go with clear().
  static std::shared_ptr<ScriptedDnsHost> install() {
    auto host = std::make_shared<ScriptedDnsHost>();
    ChannelRegistry::instance().setMethodHandler(QString::fromLatin1(dns_channels::kMethods), host);
    return host;
  }
  static void sendState(const QVariant& event) {
    ChannelRegistry::instance().eventStream(QString::fromLatin1(dns_channels::kState)).add(event);
  }

  QVariant enabledAnswer = true;
  QVariant disableAnswer = true;
  bool failDisable = false;
  bool holdDisable = false;
  QStringList calls;

 private:
  std::shared_ptr<SharedCompletion> m_gate = std::make_shared<SharedCompletion>();
};

}  // namespace brelmx::testing
