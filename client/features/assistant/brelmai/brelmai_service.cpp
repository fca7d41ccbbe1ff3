#include "features/assistant/brelmai/brelmai_service.h"

#include "features/assistant/brelmai/local_knowledge_base.h"

namespace brelmx {

BrelmAIService& BrelmAIService::instance() {
  // The knowledge base comes first: the assistant and the sync service share it.
  LocalKnowledgeBase::instance();
  static BrelmAIService service;
  return service;
}

QList<QPair<QString, QVariant>> BrelmAIService::modelInfo() const {
  return {{QStringLiteral("status"), QStringLiteral("notLoaded")},
          {QStringLiteral("has_neural_model"), false},
          {QStringLiteral("vocab_size"), 0},
          {QStringLiteral("max_input_length"), kMaxInputLength},
          {QStringLiteral("max_output_length"), kMaxOutputLength},
          {QStringLiteral("confidence_threshold"), kConfidenceThreshold}};
}

void BrelmAIService::dispose() { m_log.info(QStringLiteral("Disposed")); }

}  // namespace brelmx
