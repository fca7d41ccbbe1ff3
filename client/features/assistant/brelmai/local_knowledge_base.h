#pragma once

#include "core/utils/logger.h"

namespace brelmx {

// The on-device assistant's knowledge base; this build holds nothing in it.
class LocalKnowledgeBase {
 public:
  static LocalKnowledgeBase& instance();

  void close();
  bool isClosed() const { return m_closed; }

 private:
  LocalKnowledgeBase() = default;

  bool m_closed = false;
  Logger m_log{QStringLiteral("LocalKnowledgeBase")};
};

}  // namespace brelmx
