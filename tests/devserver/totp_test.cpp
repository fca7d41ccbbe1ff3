#include "core/jwt_signer.h"
#include "core/totp.h"

#include <gtest/gtest.h>

namespace brelmvpn::devserver {
namespace BRELM_TEST_FILE {

// RFC 6238 appendix B, SHA-1 rows (8 digits).
TEST(TotpTest, MatchesPublishedVectors) {
  const std::string secret = "12345678901234567890";
  const std::pair<std::int64_t, const char*> rows[] = {
      {59, "94287082"}, {1111111109, "07081804"}, {1234567890, "89005924"}, {20000000000, "65353130"}};
  for (const auto& [time, code] : rows) EXPECT_EQ(Totp::code(secret, time, 8), code) << time;
}

TEST(TotpTest, AcceptsOneStepEitherSideOnly) {
  const std::string secret = "12345678901234567890";
  const std::int64_t now = 1234567890;
  EXPECT_TRUE(Totp::verify(secret, Totp::code(secret, now - 30), now));
  EXPECT_TRUE(Totp::verify(secret, Totp::code(secret, now + 30), now));
  EXPECT_FALSE(Totp::verify(secret, Totp::code(secret, now - 90), now));
  EXPECT_FALSE(Totp::verify(secret, "12345", now));
}

TEST(TotpTest, DecodesBase32) {
  EXPECT_EQ(Totp::decodeBase32("GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ"), "12345678901234567890");
  EXPECT_EQ(Totp::decodeBase32("gezd gnbv"), "12345");
  EXPECT_FALSE(Totp::decodeBase32("GEZ1"));
}

TEST(JwtSignerTest, RejectsTamperedExpiredAndForeignTokens) {
  const JwtSigner signer(std::string(32, 'k'));
  const std::string token = signer.sign({{"user_id", 7}, {"exp", 1000}});
  ASSERT_TRUE(signer.verify(token, 999));
  EXPECT_EQ(signer.verify(token, 999)->at("user_id"), 7);
  EXPECT_FALSE(signer.verify(token, 1000));
  EXPECT_FALSE(JwtSigner(std::string(32, 'x')).verify(token, 999));
  std::string tampered = token;
  tampered[tampered.find('.') + 2] ^= 1;
  EXPECT_FALSE(signer.verify(tampered, 999));
  EXPECT_FALSE(signer.verify(signer.sign({{"user_id", 7}}), 0));  // no expiry
  // The last character of a 32-byte signature carries two unused bits; a token that differs
  // only there is still not ours.
  std::string padded = token;
  padded.back() = padded.back() == 'A' ? 'B' : static_cast<char>(padded.back() ^ 1);
  EXPECT_FALSE(signer.verify(padded, 999));
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::devserver
