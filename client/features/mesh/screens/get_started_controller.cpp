/*
 * Answers the get-started page's taps by emitting a haptic request and then running the matching
 * action, and serves a fixed table of hardware rows. The signal goes out before the action, so it
 * is sent even when the action leaves the page.
 */
#include "features/mesh/screens/get_started_controller.h"

#include <QVariantMap>

namespace brelmx {

// The maker must set all three actions: they are called without a check, and an empty
// std::function throws when called.
GetStartedController::GetStartedController(Actions actions, QObject* parent)
    : QObject(parent), m_actions(std::move(actions)) {}

QVariantList GetStartedController::hardware() {
  static const char* const kRows[][3] = {
      {"GPU", "NVIDIA RTX 4090", "24GB VRAM"},      {"AI Chip", "Intel Loihi 2", "Neuromorphic"},
      {"CPU", "AMD Ryzen 9 7950X", "16 Cores"},     {"RAM", "128GB DDR5", "High Speed"},
      {"Storage", "2TB NVMe Gen4", "Ultra Fast"},   {"Network", "10Gbps Ethernet", "Low Latency"},
      {"Security", "TPM 2.0 + SGX", "Secure Enclave"}};
  QVariantList rows;
  for (const auto& row : kRows) {
    rows.append(QVariant::fromValue(
        MeshHardwareRow{QString::fromLatin1(row[0]), QString::fromLatin1(row[1]), QString::fromLatin1(row[2])}));
  }
  return rows;
}

void GetStartedController::back() {
  emit hapticRequested(QStringLiteral("light"));
  m_actions.leave();
}

void GetStartedController::openPairing() {
  emit hapticRequested(QStringLiteral("light"));
  m_actions.openPairing();
}

void GetStartedController::openDiscovery() {
  emit hapticRequested(QStringLiteral("light"));
  m_actions.openDiscovery();
}

// Asks for the haptic only; no action runs here.
void GetStartedController::showcaseTapped() { emit hapticRequested(QStringLiteral("light")); }

}  // namespace brelmx
