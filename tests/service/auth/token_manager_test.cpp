#include "internal/auth/token_manager.h"

#include <gtest/gtest.h>

#include "internal/core/base64.h"

namespace brelmvpn::auth {
namespace BRELM_TEST_FILE {

std::string rawUrl(const std::string& json) {
  std::string s = core::base64StdEncode(json);
  for (char& c : s) {
    if (c == '+') c = '-';
    if (c == '/') c = '_';
  }
  while (!s.empty() && s.back() == '=') s.pop_back();
  return s;
}

struct ExpiryRow {
  const char* name;
  std::string token;
  std::int64_t expectedSeconds;  // 0: the zero time
};

class TokenExpiry : public ::testing::TestWithParam<ExpiryRow> {};

TEST_P(TokenExpiry, ReadsTheExpClaim) {
  const auto got = TokenManager::parseTokenExpiry(GetParam().token);
  if (GetParam().expectedSeconds == 0) {
    EXPECT_EQ(got, TokenManager::kZeroTime);
  } else {
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(got.time_since_epoch()).count(),
              GetParam().expectedSeconds);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TokenExpiry,
    ::testing::Values(
        ExpiryRow{"rawUrl", "h." + rawUrl(R"({"exp":1700000000,"sub":"u"})") + ".s", 1700000000},
        // 41 bytes of JSON so the standard form ends in padding.
        ExpiryRow{"paddedStandard", "h." + core::base64StdEncode(R"({"exp":1700000001,"sub":"abcdefghijk"})") + ".s",
                  1700000001},
        ExpiryRow{"empty", "", 0}, ExpiryRow{"noDots", "abc", 0},
        ExpiryRow{"fourParts", "a." + rawUrl(R"({"exp":5})") + ".b.c", 0},
        ExpiryRow{"fraction", "h." + rawUrl(R"({"exp":1.5})") + ".s", 0},
        ExpiryRow{"text", "h." + rawUrl(R"({"exp":"1700000000"})") + ".s", 0},
        ExpiryRow{"zero", "h." + rawUrl(R"({"exp":0})") + ".s", 0},
        ExpiryRow{"notJson", "h." + rawUrl("not json") + ".s", 0}, ExpiryRow{"badBase64", "h.!!!.s", 0}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(TokenManager, SetTokensStoresBothAndTheExpiry) {
  auto store = NewTokenManager();
  EXPECT_EQ(store->expiresAt(), TokenManager::kZeroTime);
  store->SetTokens("h." + rawUrl(R"({"exp":1700000000})") + ".s", "refresh");
  EXPECT_EQ(store->refreshToken(), "refresh");
  EXPECT_EQ(std::chrono::system_clock::to_time_t(store->expiresAt()), 1700000000);
  store->SetTokens("", "");
  EXPECT_EQ(store->accessToken(), "");
  EXPECT_EQ(store->expiresAt(), TokenManager::kZeroTime);
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::auth
