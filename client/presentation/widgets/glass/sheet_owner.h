#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace brelmx::ui {

// Ties a sheet to the screen that opened it: a sheet lives over the window, so without this it
// would outlast its screen, bound to objects that are gone, and nothing in it would answer.
class SheetOwner : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  explicit SheetOwner(QObject* parent = nullptr);

  // When the item that holds `component` goes, `sheet` closes without a result. A component
  // held by no item (one made with Qt.createComponent) ties the sheet to nothing.
  Q_INVOKABLE void tie(QObject* component, QObject* sheet);
};

}  // namespace brelmx::ui
