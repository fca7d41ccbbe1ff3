#include "presentation/widgets/update/soft_update_banner_controller.h"

#include "app_localizations.h"
#include "presentation/providers/app_version_provider.h"
#include "presentation/widgets/update/update_link.h"

namespace brelmx {

SoftUpdateBannerController::SoftUpdateBannerController(AppVersionProvider& provider, const UpdateLink& link,
                                                       QObject* parent)
    : QObject(parent), m_provider(provider), m_link(link) {
  connect(&m_provider, &AppVersionProvider::changed, this, &SoftUpdateBannerController::changed);
}

void SoftUpdateBannerController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

bool SoftUpdateBannerController::isVisible() const { return !m_dismissed && m_provider.result().updateRecommended; }

QString SoftUpdateBannerController::text() const {
  const auto& message = m_provider.result().message;
  return message ? *message : m_language.texts().softUpdateAvailable(m_provider.result().latestVersion);
}

bool SoftUpdateBannerController::showUpdateButton() const {
  const auto& link = m_provider.result().updateUrl;
  return link && !link->isEmpty();
}

void SoftUpdateBannerController::openStore() { m_link.open(m_provider.result().updateUrl); }

void SoftUpdateBannerController::dismiss() {
  if (m_dismissed) return;
  m_dismissed = true;
  emit changed();
}

}  // namespace brelmx
