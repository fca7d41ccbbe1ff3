#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>

namespace brelmx {

class BrelmAIStateProvider;

// The on-device assistant's privacy page: loading, then the model's description and whether
// any statistics were gathered (none in this build). It loads once per opening.
class PrivacyController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by AssistantFeature")
  Q_PROPERTY(bool loading READ loading NOTIFY changed)
  // Each {key, value} of the model's description.
  Q_PROPERTY(QVariantList modelRows READ modelRows NOTIFY changed)
  Q_PROPERTY(bool hasStatistics READ hasStatistics NOTIFY changed)

 public:
  explicit PrivacyController(BrelmAIStateProvider& provider, QObject* parent = nullptr);

  bool loading() const { return m_loading; }
  QVariantList modelRows() const { return m_modelRows; }
  bool hasStatistics() const { return m_hasStatistics; }

  Q_INVOKABLE void start();

 signals:
  void changed();

 private:
  BrelmAIStateProvider& m_provider;
  bool m_loading = true;
  QVariantList m_modelRows;
  bool m_hasStatistics = false;
};

}  // namespace brelmx
