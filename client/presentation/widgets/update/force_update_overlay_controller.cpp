#include "presentation/widgets/update/force_update_overlay_controller.h"

#include "app_localizations.h"
#include "presentation/providers/app_version_provider.h"
#include "presentation/widgets/update/update_link.h"

namespace brelmx {

ForceUpdateOverlayController::ForceUpdateOverlayController(AppVersionProvider& provider, const UpdateLink& link,
                                                           QObject* parent)
    : QObject(parent), m_provider(provider), m_link(link), m_visible(provider.result().updateRequired) {
  connect(&m_provider, &AppVersionProvider::changed, this, &ForceUpdateOverlayController::onProviderChanged);
}

void ForceUpdateOverlayController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

void ForceUpdateOverlayController::onProviderChanged() {
  if (m_provider.result().updateRequired && !m_visible) {
    m_visible = true;
    emit shown();
  }
  // The texts follow the latest answer while the sheet stays.
  emit changed();
}

QString ForceUpdateOverlayController::description() const {
  const auto& message = m_provider.result().message;
  return message ? *message : m_language.texts().forceUpdateDescription();
}

bool ForceUpdateOverlayController::showReleaseNotes() const {
  const auto& notes = m_provider.result().releaseNotes;
  return notes && !notes->isEmpty();
}

QString ForceUpdateOverlayController::releaseNotes() const {
  return m_provider.result().releaseNotes.value_or(QString());
}

bool ForceUpdateOverlayController::canUpdate() const { return UpdateLink::isOpenable(m_provider.result().updateUrl); }

QString ForceUpdateOverlayController::versionRequired() const {
  return m_language.texts().forceUpdateVersionRequired(m_provider.result().latestVersion);
}

void ForceUpdateOverlayController::openStore() { m_link.open(m_provider.result().updateUrl); }

}  // namespace brelmx
