#pragma once

#include <QObject>
#include <QVariantList>
#include <functional>
#include <QtQml/qqmlregistration.h>

#include "features/mesh/screens/mesh_hardware_row.h"

namespace brelmx {

// The get-started page's ways out: back, and the two roads to pair a device the user owns. Its
// hardware rows are fixed English texts in every language.
class GetStartedController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by MeshFeature")
  Q_PROPERTY(QVariantList hardware READ hardware CONSTANT)

 public:
  struct Actions {
    std::function<void()> leave;
    std::function<void()> openPairing;
    std::function<void()> openDiscovery;
  };

  explicit GetStartedController(Actions actions, QObject* parent = nullptr);

  // MeshHardwareRow values.
  static QVariantList hardware();

  Q_INVOKABLE void back();
  Q_INVOKABLE void openPairing();
  Q_INVOKABLE void openDiscovery();
  // A tap on the showcase card, before the sheet opens.
  Q_INVOKABLE void showcaseTapped();

 signals:
  void hapticRequested(const QString& kind);

 private:
  Actions m_actions;
};

}  // namespace brelmx
