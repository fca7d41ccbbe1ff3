#pragma once

namespace brelmx {

// A magic link was sent; isNewUser when the backend created the account for it.
struct MagicLinkResult {
  bool success = true;
  bool isNewUser = false;
};

}  // namespace brelmx
