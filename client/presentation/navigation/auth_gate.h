#pragma once

#include <QCoroTask>
#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <functional>
#include <memory>

namespace brelmx {

class AppNavigator;
class AuthProvider;
class DeepLinkService;
class DeepLinkSignIn;
class NavigationProvider;

// The authentication gate: no page (the window's bare background) until the stored sign-in has
// been read, then the login screen while the status is anything but authenticated and the home
// screen once it is. Every sign-out raises loginKey, so the login screen starts over.
// While a link or code from a deep link is redeemed the window is covered by the signing-in
// layer; a failed redemption asks for the "Login Failed" dialog.
class AuthGate : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by AppShell")
  Q_PROPERTY(int loginKey READ loginKey NOTIFY loginKeyChanged)
  Q_PROPERTY(bool isInitialized READ isInitialized NOTIFY initializedChanged)
  Q_PROPERTY(bool isProcessingMagicLink READ isProcessingMagicLink NOTIFY processingMagicLinkChanged)
  // The layer's two lines; the same in every language.
  Q_PROPERTY(QString signingInText READ signingInText CONSTANT)
  Q_PROPERTY(QString pleaseWaitText READ pleaseWaitText CONSTANT)

 public:
  // `shellPages`: the main shell's page, which a sign-in sets to home; none leaves it alone.
  AuthGate(AuthProvider& auth, AppNavigator& navigator, NavigationProvider* shellPages = nullptr, QObject* parent = nullptr);
  ~AuthGate() override;

  int loginKey() const { return m_loginKey; }
  bool isInitialized() const { return m_initialized; }
  bool isProcessingMagicLink() const;
  static QString signingInText() { return QStringLiteral("Signing you in..."); }
  static QString pleaseWaitText() { return QStringLiteral("Please wait"); }
  static QString loginFailedTitle() { return QStringLiteral("Login Failed"); }
  // Black at 85 % over the dark theme, white at 90 % over the light one.
  Q_INVOKABLE static QColor signingInLayerColor(bool dark);

  // After the first frame: restores the stored session, then shows the page for its status.
  Q_INVOKABLE void start();
  // Registers the sign-in callbacks with the deep links and starts listening; once.
  // `languageCode` gives the language of the failure messages.
  void startDeepLinks(DeepLinkService& links, std::function<QString()> languageCode);

 signals:
  void loginKeyChanged();
  void initializedChanged();
  void processingMagicLinkChanged();
  // A modal alert with this title and message and one "OK" button.
  void errorDialogRequested(const QString& title, const QString& message);

 private:
  QCoro::Task<void> restore();
  void follow();

  AuthProvider& m_auth;
  AppNavigator& m_navigator;
  NavigationProvider* m_shellPages = nullptr;
  std::unique_ptr<DeepLinkSignIn> m_deepLinks;
  bool m_initialized = false;
  bool m_started = false;
  bool m_authenticated = false;
  int m_loginKey = 0;
};

}  // namespace brelmx
