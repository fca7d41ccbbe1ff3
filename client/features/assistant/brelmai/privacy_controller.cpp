#include "features/assistant/brelmai/privacy_controller.h"

#include "features/assistant/brelmai/brelmai_state_provider.h"

namespace brelmx {

PrivacyController::PrivacyController(BrelmAIStateProvider& provider, QObject* parent)
    : QObject(parent), m_provider(provider) {}

void PrivacyController::start() {
  m_loading = true;
  emit changed();
  m_hasStatistics = false;
  for (const QVariant& section : m_provider.privacyStats()) {
    const QVariantMap map = section.toMap();
    const QVariantList entries = map.value(QStringLiteral("entries")).toList();
    if (map.value(QStringLiteral("name")) == QLatin1String("model")) {
      m_modelRows = entries;
    } else if (!entries.isEmpty()) {
      m_hasStatistics = true;
    }
  }
  m_loading = false;
  emit changed();
}

}  // namespace brelmx
