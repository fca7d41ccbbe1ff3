#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "host/service_calls.h"
#include "ipc_handler.h"

namespace brelmvpn::service {
namespace BRELM_TEST_FILE {

std::string missing(brelmipc::Fields wanted, brelmipc::Fields offered) {
  std::string out;
  for (std::string_view key : wanted) {
    if (std::find(offered.begin(), offered.end(), key) == offered.end()) out += " " + std::string(key);
  }
  return out;
}

// Every method the client's host calls is one the service's table answers, and every key the
// host sends or reads is one that method takes or gives.
TEST(ClientCalls, EachIsAServedMethodWithTheSameKeys) {
  const std::vector<brelmipc::MethodShape> served = servedMethods();
  for (const brelmx::service_calls::ServiceCall& call : brelmx::service_calls::kAll) {
    SCOPED_TRACE(std::string(call.method));
    auto shape = std::find_if(served.begin(), served.end(), [&](const auto& s) { return s.name == call.method; });
    ASSERT_NE(shape, served.end()) << "the service's table has no method " << call.method;
    EXPECT_EQ(missing(call.sends, shape->request), "") << "sent keys the method does not take";
    EXPECT_EQ(missing(call.reads, shape->reply), "") << "read keys the method does not give";
  }
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::service
