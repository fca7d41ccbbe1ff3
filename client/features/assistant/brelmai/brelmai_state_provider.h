#pragma once

#include <QObject>
#include <QVariantList>

namespace brelmx {

class BrelmAIService;
class OfflineSyncService;

// The on-device assistant's state for its privacy page. The feedback and analytics statistics
// it would report without personal data are empty in this build, and the model is not loaded.
class BrelmAIStateProvider : public QObject {
  Q_OBJECT

 public:
  explicit BrelmAIStateProvider(QObject* parent = nullptr);
  ~BrelmAIStateProvider() override;

  // "feedback" and "analytics" (both empty here) and "model" (the model's description), each
  // {name, entries: [{key, value}]}, in this order.
  QVariantList privacyStats() const;

 private:
  BrelmAIService& m_model;
  OfflineSyncService& m_sync;
};

}  // namespace brelmx
