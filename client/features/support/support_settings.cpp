#include "features/support/support_settings.h"

#include "core/config/environment_config.h"

namespace brelmx {

QString SupportSettings::docsSiteOrigin() {
  if (EnvironmentConfig::isDevelopment()) return QStringLiteral(BRELMX_DEV_DOCS_SITE_ORIGIN);
  return QStringLiteral(BRELMX_DOCS_SITE_ORIGIN);
}

QString SupportSettings::connectivityCheckHost() { return QStringLiteral(BRELMX_CONNECTIVITY_CHECK_HOST); }

QString SupportSettings::dnsCheckHost() { return QStringLiteral(BRELMX_DNS_CHECK_HOST); }

QString SupportSettings::defaultTelegramHandle() { return QStringLiteral(BRELMX_SUPPORT_TELEGRAM_HANDLE); }

QString SupportSettings::telegramLinkHost() { return QStringLiteral(BRELMX_TELEGRAM_LINK_HOST); }

QString SupportSettings::whatsAppLinkHost() { return QStringLiteral(BRELMX_WHATSAPP_LINK_HOST); }

}  // namespace brelmx
