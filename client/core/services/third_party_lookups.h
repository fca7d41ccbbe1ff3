#pragma once

#include <QObject>

namespace brelmx {

// Whether the client may ask services of third parties about this machine (the public IP,
// geo-IP and IPv6 echoes): only once the user has agreed to the terms and the privacy policy,
// which signing in does (the login screen says so). Until then the region and the language
// come from the device and the backend's own geo route.
class ThirdPartyLookups : public QObject {
  Q_OBJECT

 public:
  static ThirdPartyLookups& instance();

  bool allowed() const { return m_allowed; }
  // The user signed in. Consent lasts for the process; the next start asks again through the
  // sign-in state.
  void allow();
  // Back to the state of a new process (tests).
  void reset() { m_allowed = false; }

 signals:
  // Once, when the lookups become allowed.
  void nowAllowed();

 private:
  ThirdPartyLookups() = default;
  bool m_allowed = false;
};

}  // namespace brelmx
