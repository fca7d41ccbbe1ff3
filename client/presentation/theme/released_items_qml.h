#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace brelmx::ui {

// Delegates a Repeater or ListView drops are only scheduled for deletion, and their inner bindings
// still follow the brand. A look change (theme, script) before they are gone runs those bindings,
// and Qt 6.4 crashes in QQmlBinding::slowWrite when the collector frees such a context meanwhile.
// A look change therefore comes in a turn of its own and deletes the released ones first.
class ReleasedItemsQml : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(ReleasedItems)
  QML_SINGLETON

 public:
  explicit ReleasedItemsQml(QObject* parent = nullptr);

  // Deletes what is scheduled for deletion now. Only from a turn that no released object's own
  // handler is running in (a queued call, a test case): it would be deleted under its caller.
  // A delegate's own repeaters release theirs only when it goes, so a few rounds.
  Q_INVOKABLE static void deleteNow();
};

}  // namespace brelmx::ui
