#pragma once

#include <QString>
#include <QVariant>

#include <QCoroTask>

#include "host/method_channel.h"
#include "host/platform_error.h"

namespace brelmx::testing {

// What one channel call ended with: its value, or the message of the platform error it threw.
struct ChannelOutcome {
  bool done = false;
  QVariant value;
  QString error;
};

inline QCoro::Task<void> call(const brelmx::MethodChannel& channel, QString method, QVariant args, ChannelOutcome& out) {
  try {
    out.value = co_await channel.invokeMethod(std::move(method), std::move(args));
  } catch (const brelmx::PlatformError& e) {
    out.error = e.message();
  }
  out.done = true;
}

}  // namespace brelmx::testing
