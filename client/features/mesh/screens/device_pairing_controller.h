#pragma once

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>

#include "core/utils/clock_timer.h"
#include "core/utils/lifetime.h"
#include "features/mesh/brelm_mesh_api.h"
#include "features/mesh/records/brelm_mesh_qr_data.h"
#include "features/mesh/records/claim_device_response.h"

namespace brelmx {

class Clock;

// The pairing page's states: the camera, a claim under way, the setup code, waiting for the
// device to report itself, paired, or the failure with its text.
enum class PairingState { scanning, processing, showingCode, waitingForDevice, success, error };

// Why the pairing stopped, with the reader's or the backend's own words; the page says it in its language.
struct PairingFailure {
  enum class Step { readingCode, claiming };
  Step step;
  QString detail;
};

// The pairing page's decisions. A device is claimed at the backend by its id (from the QR code,
// typed, or picked from discovery); the page never talks to the device. While the code is
// shown its remaining time ticks every second; the status poll runs every 3 s, at most 100
// requests per start and never two at once, and an answer of a stopped or older poll changes
// nothing.
class DevicePairingController : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kDevicePrefix = "brelmmesh://device";
  static constexpr int kMaxPolls = 100;

  DevicePairingController(RestApiClient& client, Clock& clock, QObject* parent = nullptr);
  ~DevicePairingController() override;

  PairingState state() const { return m_state; }
  const std::optional<PairingFailure>& failure() const { return m_failure; }
  const std::optional<BrelmMeshQrData>& parsedCode() const { return m_parsedCode; }
  const std::optional<ClaimDeviceResponse>& claim() const { return m_claim; }
  int pollCount() const { return m_pollCount; }
  bool isProcessing() const { return m_processing; }
  bool isStatusRequestInFlight() const { return m_requestInFlight; }

  // MM:SS until the code expires, zero once it has; digits as in the C locale.
  QString remainingTimeText() const;
  // Four minutes or less left: the row turns red.
  bool isExpiryUrgent() const;
  bool isExpired() const;

  // The camera's codes in detection order: the first with the device prefix is claimed.
  void onCodesDetected(const QStringList& texts);
  // False for an empty field (the sheet stays open); otherwise the id is claimed as typed.
  bool submitTypedIdentifier(const QString& typed);
  // A device picked from the local network, claimed by its announced id.
  void claimDiscoveredDevice(const QString& deviceId);
  QCoro::Task<void> processQrCode(QString text);
  // "Check Status": waiting, polling from now.
  void checkStatus();
  void backToSetupCode();
  // An expired code: claim the same device again for a fresh one.
  void claimAgain();
  // "Try Again".
  void resetScanner();

 signals:
  void stateChanged();
  // Each second while a code is shown, and whenever the poll count moves.
  void progressChanged();

 private:
  QCoro::Task<void> claimDevice(QString deviceId, std::optional<QString> model);
  QCoro::Task<void> pollOnce(quint64 generation);
  void startPolling();
  void stopPolling();
  void setState(PairingState state);
  void fail(PairingFailure::Step step, QString detail);
  qint64 remainingSeconds() const;

  BrelmMeshApi m_api;
  Clock& m_clock;
  PairingState m_state = PairingState::scanning;
  std::optional<BrelmMeshQrData> m_parsedCode;
  std::optional<ClaimDeviceResponse> m_claim;
  std::optional<PairingFailure> m_failure;
  bool m_processing = false;
  int m_pollCount = 0;
  // Raised by every start and stop, so an answer can tell whether its poll still runs.
  quint64 m_pollGeneration = 0;
  bool m_requestInFlight = false;
  std::unique_ptr<ClockTimer> m_pollTimer;
  std::unique_ptr<ClockTimer> m_expiryTicker;
  Lifetime m_lifetime;
};

}  // namespace brelmx
