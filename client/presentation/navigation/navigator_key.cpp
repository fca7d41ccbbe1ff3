#include "presentation/navigation/navigator_key.h"

namespace brelmx {

NavigatorKey& notificationNavigatorKey() {
  static NavigatorKey key;
  return key;
}

}  // namespace brelmx
