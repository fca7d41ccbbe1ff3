#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <memory>

namespace brelmx {

class AdProviderManager;
class AdsRuntime;

// The rewarded ads' entry from QML: the achievements route's controller, and the root view's
// one ads manager, made on first use (its start-up begun, not awaited) and kept until exit.
class AdsFeature : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(AdsFeature)
  QML_SINGLETON

 public:
  explicit AdsFeature(QObject* parent = nullptr);
  ~AdsFeature() override;

  // Null without a shell (a failed start-up).
  Q_INVOKABLE QObject* createAchievementsController(QObject* shell, QObject* screen);
  // The ads manager for the screens that show the ad state (the wallet's rewards page, the
  // profile); null before the start-up registered the REST client and the network analyzer.
  Q_INVOKABLE QObject* manager();

 private:
  std::unique_ptr<AdsRuntime> m_runtime;
};

}  // namespace brelmx
