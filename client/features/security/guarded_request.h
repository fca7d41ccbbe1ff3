#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

#include "core/utils/console.h"
#include "features/security/brelmguard_exception.h"

namespace brelmx {

// How one BrelmGuard request of a provider ended: the value read from the answer, or the
// service's message for a failure of the client's family. Any other failure (an answer that
// does not read) is printed after `consolePrefix` and leaves both empty.
template <typename T>
struct GuardedOutcome {
  std::optional<T> value;
  std::optional<QString> serviceMessage;
};

// Awaits `request` and reads its answer with `read`. It touches no provider state, so the
// caller checks its own lifetime once this returns.
template <typename T, typename Answer, typename Read>
QCoro::Task<GuardedOutcome<T>> guardedRequest(QCoro::Task<Answer> request, Read read, QString consolePrefix) {
  GuardedOutcome<T> outcome;
  try {
    const Answer answer = co_await std::move(request);
    outcome.value = read(answer);
  } catch (const BrelmGuardException& e) {
    outcome.serviceMessage = e.message();
  } catch (const std::exception& e) {
    printConsoleLine(consolePrefix + QString::fromUtf8(e.what()));
  }
  co_return outcome;
}

}  // namespace brelmx
