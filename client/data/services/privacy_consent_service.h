#pragma once

#include <QCoroTask>
#include <QString>

#include "data/models/user_consent.h"

namespace brelmx {

enum class PrivacyConsentStatus { unknown, required, notRequired, obtained };

// "PrivacyConsentStatus.<value>".
QString privacyConsentStatusText(PrivacyConsentStatus status);

// The user's privacy consent and whether GDPR and CCPA apply, read once from the
// preferences; nothing in the client writes them, and there is no consent form here.
class PrivacyConsentService {
 public:
  static PrivacyConsentService& instance();

  // Loads once.
  QCoro::Task<void> initialize();
  // Always false: the platform has no consent form.
  QCoro::Task<bool> showConsentForm();

  bool isInitialized() const { return m_initialized; }
  const UserConsent& consent() const { return m_consent; }
  PrivacyConsentStatus gdprStatus() const { return m_gdprStatus; }
  PrivacyConsentStatus ccpaStatus() const { return m_ccpaStatus; }

  // Back to the state of a new process (tests).
  void reset() { *this = PrivacyConsentService(); }

 private:
  PrivacyConsentService() = default;
  void loadConsent();
  PrivacyConsentStatus statusFor(bool applies) const;

  bool m_initialized = false;
  UserConsent m_consent;
  PrivacyConsentStatus m_gdprStatus = PrivacyConsentStatus::unknown;
  PrivacyConsentStatus m_ccpaStatus = PrivacyConsentStatus::unknown;
};

}  // namespace brelmx
