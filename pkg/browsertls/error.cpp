#include "browsertls/error.h"

#include <string>

namespace browsertls {
namespace {

// Boost's category base has a protected non-virtual destructor by design.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class Category final : public boost::system::error_category {
 public:
  const char* name() const noexcept override { return "browsertls"; }
  std::string message(int ev) const override {
    switch (static_cast<Errc>(ev)) {
      case Errc::TlsFailure: return "TLS failure";
      case Errc::NotConnected: return "TLS session not established";
    }
    return "unknown browsertls error";
  }
};
#pragma GCC diagnostic pop

}  // namespace

const boost::system::error_category& errorCategory() {
  static const Category category;
  return category;
}

}  // namespace browsertls
