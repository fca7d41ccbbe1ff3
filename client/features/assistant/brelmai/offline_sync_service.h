#pragma once

#include <QObject>

namespace brelmx {

class LocalKnowledgeBase;

// The on-device assistant's sync of its knowledge base; this build has nothing to sync, so
// neither signal is ever emitted. After dispose it is closed and the knowledge base with it.
class OfflineSyncService : public QObject {
  Q_OBJECT

 public:
  static OfflineSyncService& instance();

  void dispose();
  bool isClosed() const { return m_closed; }

 signals:
  void syncStatusChanged();
  void progressChanged(double progress);

 private:
  explicit OfflineSyncService(LocalKnowledgeBase& knowledge) : m_knowledge(knowledge) {}

  LocalKnowledgeBase& m_knowledge;
  bool m_closed = false;
};

}  // namespace brelmx
