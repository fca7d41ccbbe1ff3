#pragma once

class QQuickItem;

namespace brelmx {

// Whether the root stack's page that holds `item` is its top page. An item on no page of the
// stack counts as in front.
bool pageInFront(const QQuickItem& item);

}  // namespace brelmx
