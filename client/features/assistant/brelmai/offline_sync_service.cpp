#include "features/assistant/brelmai/offline_sync_service.h"

#include "features/assistant/brelmai/local_knowledge_base.h"

namespace brelmx {

OfflineSyncService& OfflineSyncService::instance() {
  static OfflineSyncService* service = new OfflineSyncService(LocalKnowledgeBase::instance());
  return *service;
}

void OfflineSyncService::dispose() {
  m_closed = true;
  m_knowledge.close();
}

}  // namespace brelmx
