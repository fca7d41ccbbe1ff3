#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariant>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/platform/qr_camera_scanner.h"
#include "core/utils/clock.h"
#include "core/utils/logger.h"
#include "presentation/localization/app_message_lookup.h"

namespace brelmx {

class AuthProvider;

// The QR sign-in sheet of a device that is not signed in. Display: a login code with its
// countdown, polled every 2 s until another device confirms it; only the live code's own
// confirmation, taken while polling for it, completes the sign-in, and only once. Scan: the
// camera signs in with a direct-login code or a code that carries tokens. The sheet closes
// with true after a sign-in and false from its close button.
class QrLoginDialogController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by AppShell")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(int tabIndex READ tabIndex WRITE setTabIndex NOTIFY changed)
  Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
  Q_PROPERTY(QString qrData READ qrData NOTIFY changed)
  Q_PROPERTY(int secondsRemaining READ secondsRemaining NOTIFY changed)
  Q_PROPERTY(bool expired READ expired NOTIFY changed)
  Q_PROPERTY(QString countdownText READ countdownText NOTIFY changed)
  Q_PROPERTY(bool countdownWarning READ countdownWarning NOTIFY changed)
  Q_PROPERTY(brelmx::QrCameraScanner* scanner READ scanner NOTIFY changed)
  Q_PROPERTY(bool isScannerActive READ isScannerActive NOTIFY changed)
  Q_PROPERTY(bool isProcessing READ isProcessing NOTIFY changed)
  Q_PROPERTY(QString scanErrorText READ scanErrorText NOTIFY changed)
  Q_PROPERTY(bool torchOn READ torchOn NOTIFY changed)

 public:
  using Json = nlohmann::ordered_json;
  // Makes the Scan tab's scanner with the light as given.
  using ScannerFactory = std::function<std::unique_ptr<QrCameraScanner>(bool torchOn)>;

  static constexpr std::chrono::seconds kPollInterval{2};

  QrLoginDialogController(AuthProvider& auth, ScannerFactory scanners = cameraScanners(),
                          Clock& clock = Clock::current(), QObject* parent = nullptr);
  ~QrLoginDialogController() override;

  // The camera, QR codes only, reporting a code only when it differs from the one before.
  static ScannerFactory cameraScanners();

  QString language() const { return m_language; }
  void setLanguage(const QString& language);
  int tabIndex() const { return m_tabIndex; }
  // 0 Display, 1 Scan: the scanner exists only while Scan is selected.
  void setTabIndex(int index);
  bool isLoading() const { return m_isLoading; }
  QString errorText() const;
  QString qrData() const { return m_qrData; }
  const std::optional<QString>& sessionId() const { return m_sessionId; }
  int secondsRemaining() const { return m_secondsRemaining; }
  bool expired() const { return m_secondsRemaining < 1; }
  QString countdownText() const;
  bool countdownWarning() const { return m_secondsRemaining <= 59; }
  QrCameraScanner* scanner() const { return m_scanner.get(); }
  bool isScannerActive() const { return m_isScannerActive; }
  bool isProcessing() const { return m_isProcessing; }
  QString scanErrorText() const;
  bool torchOn() const { return m_torchOn; }
  bool isPolling() const;

  // After the sheet's first frame: the first code.
  Q_INVOKABLE void opened();
  // The sheet has gone, however: timers and the camera stop, late answers change nothing.
  Q_INVOKABLE void sheetClosed();
  Q_INVOKABLE void tryAgain();
  Q_INVOKABLE void generateNewCode();
  Q_INVOKABLE void toggleTorch();
  Q_INVOKABLE void closeButton();
  // A text the scanner read; ignored while one is being used.
  void onQrCodeScanned(const QString& text);

 signals:
  void changed();
  // The view closes the sheet with this result.
  void closeRequested(const QVariant& result);

 private:
  QCoro::Task<void> generate();
  QCoro::Task<void> refresh();
  // Takes the session of a generate answer; false when it cannot be read.
  bool adopt(const Json& answer);
  void startPolling();
  void startCountdown();
  void pollTick();
  QCoro::Task<void> poll(QString sessionId, quint64 generation);
  void countdownTick();
  void initScanner();
  void disposeScanner();
  QCoro::Task<void> signInWith(QString text);
  void failScan(const QString& error);
  void finish(bool signedIn);
  QString localized(const std::optional<QString>& key) const;

  AuthProvider& m_auth;
  ScannerFactory m_scanners;
  Clock& m_clock;
  Logger m_log{QStringLiteral("QrLoginDialog")};
  QString m_language = QStringLiteral("en");
  std::unique_ptr<AppMessageLookup> m_messages;
  std::unique_ptr<ClockTimer> m_pollTimer;
  std::unique_ptr<ClockTimer> m_countdownTimer;
  std::unique_ptr<QrCameraScanner> m_scanner;
  int m_tabIndex = 0;
  std::optional<QString> m_sessionId;
  QString m_qrData;
  std::optional<QDateTime> m_expiresAt;
  bool m_isLoading = true;
  std::optional<QString> m_error;
  int m_secondsRemaining = 0;
  bool m_isScannerActive = false;
  bool m_isProcessing = false;
  std::optional<QString> m_scanError;
  bool m_torchOn = false;
  // Moves on with every new code, so an answer about an older one is recognised.
  quint64 m_codeGeneration = 0;
  bool m_completing = false;
  bool m_shown = true;
  bool m_finished = false;
};

}  // namespace brelmx
