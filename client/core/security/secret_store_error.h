#pragma once

#include <stdexcept>

namespace brelmx {

// The secret store could not read, write or remove an entry; the text says which and why.
class SecretStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace brelmx
