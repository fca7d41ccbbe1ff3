#pragma once

namespace brelmx {

// Who runs a VPN server: our own data centre, a partner's, or the community.
enum class DeploymentType { brelmDc, partnerDc, community };

}  // namespace brelmx
