#include "features/assistant/brelmai/brelmai_state_provider.h"

#include "features/assistant/brelmai/brelmai_service.h"
#include "features/assistant/brelmai/offline_sync_service.h"

namespace brelmx {

BrelmAIStateProvider::BrelmAIStateProvider(QObject* parent)
    : QObject(parent), m_model(BrelmAIService::instance()), m_sync(OfflineSyncService::instance()) {}

BrelmAIStateProvider::~BrelmAIStateProvider() {
  m_model.dispose();
  m_sync.dispose();
}

QVariantList BrelmAIStateProvider::privacyStats() const {
  QVariantList model;
  for (const auto& [key, value] : m_model.modelInfo()) {
    model.append(QVariantMap{{QStringLiteral("key"), key}, {QStringLiteral("value"), value.toString()}});
  }
  // The federated feedback and privacy analytics services report nothing in this build.
  return {QVariantMap{{QStringLiteral("name"), QStringLiteral("feedback")}, {QStringLiteral("entries"), QVariantList()}},
          QVariantMap{{QStringLiteral("name"), QStringLiteral("analytics")}, {QStringLiteral("entries"), QVariantList()}},
          QVariantMap{{QStringLiteral("name"), QStringLiteral("model")}, {QStringLiteral("entries"), model}}};
}

}  // namespace brelmx
