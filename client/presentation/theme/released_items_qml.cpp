#include "released_items_qml.h"

#include <QCoreApplication>
#include <QEvent>

namespace brelmx::ui {

ReleasedItemsQml::ReleasedItemsQml(QObject* parent) : QObject(parent) {}

void ReleasedItemsQml::deleteNow() {
  constexpr int kNestingRounds = 4;
  for (int round = 0; round < kNestingRounds; ++round) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace brelmx::ui
