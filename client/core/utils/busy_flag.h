#pragma once

#include <QCoroTask>
#include <functional>

#include "core/utils/lifetime.h"

namespace brelmx {

// Holds `flag` set while `work` runs (a pull-to-refresh's spinner), calling `changed` when it is
// set and cleared; nothing is touched after the wait once the flag's owner has gone.
inline QCoro::Task<void> whileBusy(bool& flag, Lifetime::Watch watch, std::function<void()> changed,
                                   QCoro::Task<void> work) {
  flag = true;
  changed();
  co_await std::move(work);
  if (!watch.alive()) co_return;
  flag = false;
  changed();
}

}  // namespace brelmx
