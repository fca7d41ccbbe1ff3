#pragma once

#include <QString>
#include <functional>

namespace brelmx {

// What an add-port-forward sheet asks of the screen that opened it.
struct PortForwardSheetActions {
  // Closes the sheet; it is gone before the request is sent.
  std::function<void()> close;
  // A snackbar on the opener: success, or error when the flag is set.
  std::function<void(const QString& message, bool isError)> message;
  // A warning snackbar; the error one when none is given.
  std::function<void(const QString& message)> warn = nullptr;
};

}  // namespace brelmx
