#pragma once

namespace brelmx {

// The network scanner's part of the start-up, so the core knows nothing of this feature.
class ScannerFeature {
 public:
  static constexpr const char* kName = "Scanner";

  // Joins the start-up: one ScannerRepository over the process-wide REST client, a singleton
  // of the service locator.
  static void joinStartup();
};

}  // namespace brelmx
