#pragma once

#include <QtQml/qqml.h>

#include "core/platform/qr_camera_scanner.h"

namespace brelmx {

// The core's camera scanner as the pairing page's type, so its `scanner` property is checked.
struct QrCameraScannerType {
  Q_GADGET
  QML_FOREIGN(brelmx::QrCameraScanner)
  QML_NAMED_ELEMENT(QrCameraScanner)
  QML_UNCREATABLE("made by the pairing page's controller")
};

}  // namespace brelmx
