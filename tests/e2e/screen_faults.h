#pragma once

// What a screen that shows the backend's content must not show, found in its item tree: a lone
// "—" where a value belongs, a controller that holds an error, a picture of the backend that did
// not load (its place then shows a letter or nothing).
#include <QQuickItem>
#include <QStringList>

namespace brelmx::testing::e2e {

// One line per fault, naming the item.
QStringList screenFaults(QQuickItem* root);

// Whether some visible text of the tree contains `text`.
bool showsText(QQuickItem* root, const QString& text);

}  // namespace brelmx::testing::e2e
