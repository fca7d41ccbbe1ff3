#include "data/services/privacy_consent_service.h"

#include <QUrlQuery>

#include "core/services/preferences_store.h"
#include "core/utils/console.h"

namespace brelmx {

namespace {

const QString kConsentKey = QStringLiteral("user_privacy_consent");
const QString kGdprKey = QStringLiteral("gdpr_applies");
const QString kCcpaKey = QStringLiteral("ccpa_applies");

UserConsent::Json parsedValue(const QString& value) {
  if (value == QLatin1String("true")) return true;
  if (value == QLatin1String("false")) return false;
  if (value == QLatin1String("null")) return nullptr;
  return value.toStdString();
}

}  // namespace

QString privacyConsentStatusText(PrivacyConsentStatus status) {
  switch (status) {
    case PrivacyConsentStatus::required:
      return QStringLiteral("PrivacyConsentStatus.required");
    case PrivacyConsentStatus::notRequired:
      return QStringLiteral("PrivacyConsentStatus.notRequired");
    case PrivacyConsentStatus::obtained:
      return QStringLiteral("PrivacyConsentStatus.obtained");
    case PrivacyConsentStatus::unknown:
      break;
  }
  return QStringLiteral("PrivacyConsentStatus.unknown");
}

PrivacyConsentService& PrivacyConsentService::instance() {
  static PrivacyConsentService service;
  return service;
}

PrivacyConsentStatus PrivacyConsentService::statusFor(bool applies) const {
  if (!applies) return PrivacyConsentStatus::notRequired;
  return m_consent.consentDate ? PrivacyConsentStatus::obtained : PrivacyConsentStatus::required;
}

void PrivacyConsentService::loadConsent() {
  try {
    PreferencesStore& prefs = PreferencesStore::instance();
    if (const std::optional<QString> stored = prefs.getString(kConsentKey)) {
      UserConsent::Json fields = UserConsent::Json::object();
      for (const auto& [key, value] : QUrlQuery(*stored).queryItems(QUrl::FullyDecoded)) {
        fields[key.toStdString()] = parsedValue(value);
      }
      m_consent = UserConsent::fromJson(fields);
    }
    if (const std::optional<bool> gdpr = prefs.getBool(kGdprKey)) m_gdprStatus = statusFor(*gdpr);
    if (const std::optional<bool> ccpa = prefs.getBool(kCcpaKey)) m_ccpaStatus = statusFor(*ccpa);
  } catch (const std::exception& e) {
    printConsoleLine(QStringLiteral("[PrivacyConsent] Failed to load consent: %1").arg(QString::fromUtf8(e.what())));
  }
}

QCoro::Task<void> PrivacyConsentService::initialize() {
  if (m_initialized) co_return;
  // A failed load is logged there and keeps what was read before it.
  loadConsent();
  printConsoleLine(QStringLiteral("[PrivacyConsent] Consent requirements loaded from preferences"));
  m_initialized = true;
  printConsoleLine(QStringLiteral("[PrivacyConsent] Initialized - GDPR: %1, CCPA: %2")
                       .arg(privacyConsentStatusText(m_gdprStatus), privacyConsentStatusText(m_ccpaStatus)));
}

QCoro::Task<bool> PrivacyConsentService::showConsentForm() {
  printConsoleLine(QStringLiteral("[PrivacyConsent] Consent form not available - use custom UI"));
  co_return false;
}

}  // namespace brelmx
