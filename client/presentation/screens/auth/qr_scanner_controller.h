#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <functional>
#include <memory>

#include "core/platform/qr_camera_scanner.h"
#include "core/utils/logger.h"
#include "presentation/localization/app_message_lookup.h"

namespace brelmx {

class AuthProvider;

// The scanner screen of a signed-in device, which authorises another device's sign-in: a
// scanned code is first put to the user, who approves it before the confirmation is sent.
// After a failure the scanner starts over however the result dialog closes.
class QrScannerController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by AppShell")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(State state READ state NOTIFY changed)
  Q_PROPERTY(bool isProcessing READ isProcessing NOTIFY changed)
  Q_PROPERTY(bool torchOn READ torchOn NOTIFY changed)
  Q_PROPERTY(brelmx::QrCameraScanner* scanner READ scanner NOTIFY changed)
  Q_PROPERTY(QString resultTitle READ resultTitle NOTIFY changed)
  Q_PROPERTY(QString resultMessage READ resultMessage NOTIFY changed)

 public:
  // One enum for the screen: what it shows and what it accepts.
  enum class State {
    scanning,    // camera and frame; a new code moves on
    approving,   // the user is asked to approve the other device's sign-in
    processing,  // the confirmation is under way; codes are ignored
    succeeded,   // the success dialog; its button closes the screen
    failed,      // the error dialog; closing it starts the scanner over
  };
  Q_ENUM(State)

  using ScannerFactory = std::function<std::unique_ptr<QrCameraScanner>()>;

  QrScannerController(AuthProvider& auth, ScannerFactory scanners = cameraScanner(), QObject* parent = nullptr);
  ~QrScannerController() override;

  // The camera, every format, a pause of 250 ms between detections, light off.
  static ScannerFactory cameraScanner();

  QString language() const { return m_language; }
  void setLanguage(const QString& language);
  State state() const { return m_state; }
  bool isProcessing() const { return m_state == State::processing; }
  bool torchOn() const { return m_torchOn; }
  QrCameraScanner* scanner() const { return m_scanner.get(); }
  QString resultTitle() const { return m_resultTitle; }
  QString resultMessage() const { return m_resultMessage; }
  // The value the approved confirmation sends; empty outside approving and processing.
  QString pendingValue() const { return m_pendingValue; }

  Q_INVOKABLE void opened();
  Q_INVOKABLE void screenGone();
  Q_INVOKABLE void approve();
  Q_INVOKABLE void decline();
  // The result dialog closed, by its button or otherwise.
  Q_INVOKABLE void resultDialogClosed();
  Q_INVOKABLE void toggleTorch();
  Q_INVOKABLE void back() { emit closeScreen(); }
  // The codes of one camera frame.
  void handleBarcode(const QStringList& texts);

 signals:
  void changed();
  void closeScreen();

 private:
  void setState(State state);
  QCoro::Task<void> confirm(QString value);
  void resetScanner();
  QString text(const char* key) const;

  AuthProvider& m_auth;
  ScannerFactory m_scanners;
  Logger m_log{QStringLiteral("QrScannerScreen")};
  QString m_language = QStringLiteral("en");
  std::unique_ptr<AppMessageLookup> m_messages;
  std::unique_ptr<QrCameraScanner> m_scanner;
  State m_state = State::scanning;
  QString m_lastScannedCode;
  QString m_pendingValue;
  QString m_resultTitle;
  QString m_resultMessage;
  bool m_torchOn = false;
  bool m_shown = true;
};

}  // namespace brelmx
