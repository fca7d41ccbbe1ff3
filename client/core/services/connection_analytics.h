#pragma once

namespace brelmx {

// Holds its place in the registration order; it keeps no state and offers nothing yet.
class ConnectionAnalytics {};

}  // namespace brelmx
