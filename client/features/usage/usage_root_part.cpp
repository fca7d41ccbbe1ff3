/*
 * Builds both providers over one client and clock as children of the part, so Qt deletes them
 * together with it.
 */
#include "features/usage/usage_root_part.h"

#include "features/usage/addon_provider.h"
#include "features/usage/credit_provider.h"

namespace brelmx {

UsageRootPart::UsageRootPart(RestApiClient& client, Clock& clock, QObject* parent)
    : QObject(parent), m_addons(new AddonProvider(client, clock, this)), m_credits(new CreditProvider(client, clock, this)) {}

void UsageRootPart::homeStarted() { m_credits->loadCreditBalance(); }

}  // namespace brelmx
