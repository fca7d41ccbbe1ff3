#pragma once

#include <QObject>

namespace brelmx {

class AppNavigator;
class AuthProvider;

// The authentication gate: the login screen while the status is anything but authenticated,
// the home screen once it is. Every sign-out raises loginKey, so the login screen starts over.
class AuthGate : public QObject {
  Q_OBJECT
  Q_PROPERTY(int loginKey READ loginKey NOTIFY loginKeyChanged)

 public:
  AuthGate(AuthProvider& auth, AppNavigator& navigator, QObject* parent = nullptr);

  int loginKey() const { return m_loginKey; }
  // After the first frame: restores the stored session.
  Q_INVOKABLE void start();

 signals:
  void loginKeyChanged();

 private:
  void follow();

  AuthProvider& m_auth;
  AppNavigator& m_navigator;
  bool m_authenticated = false;
  int m_loginKey = 0;
};

}  // namespace brelmx
