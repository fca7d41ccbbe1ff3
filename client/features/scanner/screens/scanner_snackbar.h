#pragma once

#include <QString>
#include <functional>

namespace brelmx {

// How a scanner tab asks the screen for a snackbar: the text, its kind ("success", "error",
// "warning" or "info") and how long it stays in ms (0: the default).
using ScannerSnackbar = std::function<void(const QString& message, const QString& kind, int ms)>;

}  // namespace brelmx
