#include "features/assistant/brelmai/local_knowledge_base.h"

namespace brelmx {

LocalKnowledgeBase& LocalKnowledgeBase::instance() {
  static LocalKnowledgeBase base;
  return base;
}

void LocalKnowledgeBase::close() {
  m_closed = true;
  m_log.info(QStringLiteral("Closed"));
}

}  // namespace brelmx
