#include "core/router.h"

#include <gtest/gtest.h>

namespace brelmvpn::devserver {
namespace BRELM_TEST_FILE {

namespace http = boost::beast::http;

Request make(http::verb verb, const std::string& target) { return Request{verb, target, 11}; }

class RouterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    router.add("GET", "/api/v1/users/me/devices/{id}", [](const RouteRequest& r) {
      return jsonResponse(200, Json{{"id", r.params.at("id")}, {"q", r.queryParam("email")}});
    });
    router.add("DELETE", "/api/v1/users/me/devices/{id}", [](const RouteRequest&) { return emptyResponse(204); });
    router.add("POST", "/api/v1/fails", [](const RouteRequest&) -> Response { throw std::runtime_error("boom"); });
  }
  Router router;
};

struct RouteRow {
  http::verb verb;
  const char* target;
  unsigned status;
  const char* body;
};

TEST_F(RouterTest, AnswersByMethodAndPattern) {
  const RouteRow rows[] = {
      {http::verb::get, "/api/v1/users/me/devices/a%20b?email=x%40y.test", 200, R"({"id":"a b","q":"x@y.test"})"},
      {http::verb::delete_, "/api/v1/users/me/devices/7", 204, ""},
      {http::verb::put, "/api/v1/users/me/devices/7", 405, R"({"detail":"Method not allowed","code":"method_not_allowed"})"},
      {http::verb::get, "/api/v1/users/me/devices", 404, R"({"detail":"Not found","code":"not_found"})"},
      {http::verb::get, "/api/v1/users/me/devices/7/extra", 404, R"({"detail":"Not found","code":"not_found"})"},
      {http::verb::post, "/api/v1/fails", 500, R"({"detail":"Internal server error","code":"internal_error"})"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.target);
    const Response res = router.dispatch(make(row.verb, row.target));
    EXPECT_EQ(res.result_int(), row.status);
    EXPECT_EQ(res.body(), row.body);
  }
}

TEST_F(RouterTest, MethodNotAllowedListsTheAllowedMethods) {
  const Response res = router.dispatch(make(http::verb::put, "/api/v1/users/me/devices/7"));
  EXPECT_EQ(res[http::field::allow], "GET, DELETE");
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::devserver
