#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <QtQml/qqmlregistration.h>

#include "core/platform/qr_camera_scanner.h"
#include "features/mesh/screens/device_pairing_controller.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

// The pairing page as its view reads it: the camera while scanning, then the claim, the setup
// code with its remaining time, the wait for the device and the outcome, over the page's
// DevicePairingController, which holds every step.
class PairingScreenController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by MeshFeature")
  // "scanning", "processing", "showingCode", "waitingForDevice", "success" or "error".
  Q_PROPERTY(QString state READ state NOTIFY changed)
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
  Q_PROPERTY(QString claimingId READ claimingId NOTIFY changed)
  Q_PROPERTY(QString message READ message NOTIFY changed)
  // One entry per character of the setup code, in order.
  Q_PROPERTY(QStringList codeCharacters READ codeCharacters NOTIFY changed)
  Q_PROPERTY(QString deviceModel READ deviceModel NOTIFY changed)
  Q_PROPERTY(QString deviceId READ deviceId NOTIFY changed)
  Q_PROPERTY(QString remainingTime READ remainingTime NOTIFY progressChanged)
  Q_PROPERTY(bool expiryUrgent READ expiryUrgent NOTIFY progressChanged)
  Q_PROPERTY(bool expired READ expired NOTIFY progressChanged)
  Q_PROPERTY(int pollCount READ pollCount NOTIFY progressChanged)
  Q_PROPERTY(brelmx::QrCameraScanner* scanner READ scanner CONSTANT)
  Q_PROPERTY(bool torchOn READ torchOn NOTIFY changed)

 public:
  struct Actions {
    // The page closes: true once a device was claimed ("Done", "View Devices").
    std::function<void(bool paired)> close;
    std::function<void(const QString& text)> copy;
    std::function<void(const QString& message)> message;
  };
  using ScannerFactory = std::function<std::unique_ptr<QrCameraScanner>()>;

  PairingScreenController(RestApiClient& client, Clock& clock, ScannerFactory scanners, Actions actions,
                          QObject* parent = nullptr);
  ~PairingScreenController() override;

  // Back camera, each distinct code once, torch off.
  static ScannerFactory cameraScanner();

  DevicePairingController& flow() { return m_flow; }
  QString state() const;
  const QString& language() const { return m_language.name(); }
  void setLanguage(const QString& language) {
    if (m_language.set(language)) emit changed();
  }
  QString errorText() const;
  // The texts of the page's language, for the sheets that hold the page.
  const l10n::AppLocalizations& texts() const { return m_language.texts(); }
  QString claimingId() const;
  QString message() const;
  QStringList codeCharacters() const;
  QString deviceModel() const;
  QString deviceId() const;
  // MM:SS in the language's digits.
  QString remainingTime() const;
  bool expiryUrgent() const { return m_flow.isExpiryUrgent(); }
  bool expired() const { return m_flow.isExpired(); }
  int pollCount() const { return m_flow.pollCount(); }
  QrCameraScanner* scanner() const { return m_scanner.get(); }
  bool torchOn() const { return m_scanner && m_scanner->torchOn(); }

  Q_INVOKABLE void back() { m_actions.close(false); }
  Q_INVOKABLE void toggleTorch();
  // False for an empty field: the entry sheet stays open.
  Q_INVOKABLE bool submitTypedIdentifier(const QString& typed) { return m_flow.submitTypedIdentifier(typed); }
  Q_INVOKABLE void checkStatus() { m_flow.checkStatus(); }
  Q_INVOKABLE void backToSetupCode() { m_flow.backToSetupCode(); }
  Q_INVOKABLE void claimAgain() { m_flow.claimAgain(); }
  Q_INVOKABLE void tryAgain() { m_flow.resetScanner(); }
  Q_INVOKABLE void finish() { m_actions.close(true); }
  Q_INVOKABLE void copyCode();

 signals:
  void changed();
  void progressChanged();

 private:
  void followState();

  DevicePairingController m_flow;
  std::unique_ptr<QrCameraScanner> m_scanner;
  Actions m_actions;
  ScreenLanguage m_language;
};

}  // namespace brelmx
