#include "core/services/third_party_lookups.h"

namespace brelmx {

ThirdPartyLookups& ThirdPartyLookups::instance() {
  static ThirdPartyLookups lookups;
  return lookups;
}

void ThirdPartyLookups::allow() {
  if (m_allowed) return;
  m_allowed = true;
  emit nowAllowed();
}

}  // namespace brelmx
