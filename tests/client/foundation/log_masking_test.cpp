#include "core/utils/log_masking.h"

#include <gtest/gtest.h>

namespace brelmx {
namespace BRELM_TEST_FILE {

struct Case {
  const char* line;
  const char* masked;
};

// Credentials go from every log line; the rest of the line stays readable.
TEST(LogMaskingTest, SecretsLeaveEveryLogLine) {
  const Case cases[] = {
      {"user 123e4567-e89b-12d3-a456-426614174000 ok", "user 123e4567-****-****-****-************ ok"},
      {"Authorization: Bearer abc.DEF-123", "Authorization: Bearer ***"},
      {"jwt eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.c2ln end", "jwt eyJ*** end"},
      {"GET /ws?token=s3cr3t&lang=en", "GET /ws?token=***&lang=en"},
      {R"({"refresh_token": "r-9f8e", "ok": true})", R"({"refresh_token": "***", "ok": true})"},
      {"password=hunter2 api_key: K-77", "password=*** api_key: ***"},
      {"tokens: 5, secrets kept", "tokens: 5, secrets kept"},
      {"dial tcp 10.0.0.1:443 ok", "dial tcp 10.0.0.1:443 ok"},
  };
  for (const Case& c : cases) EXPECT_EQ(maskLogSecrets(QString::fromUtf8(c.line)).toStdString(), c.masked);
}

// A log passed on also loses what names the user, the servers and the network they reach.
TEST(LogMaskingTest, SharedLogsLoseIdentifyingValues) {
  const Case cases[] = {
      {"dial tcp 10.0.0.1:443 ok", "dial tcp 10.*.*.*:443 ok"},
      {"via [2001:db8:85a3::8a2e:370:7334]:443", "via [2001:****]:443"},
      {"peer fe80::1 and 2001:db8:0:0:1:0:0:1 up", "peer fe80:**** and 2001:**** up"},
      {"to de1.edge.brelm.net:443 (SNI www.example.com.)", "to ***.net:443 (SNI ***.com.)"},
      {"signed in as ana.b+tag@mail.example.io", "signed in as ***@***"},
      {"user_id=4711 uid: 99 userId=\"7\"", "user_id=*** uid: *** userId=\"***\""},
      {"token=abc at 10.1.2.3", "token=*** at 10.*.*.*"},
      // Times, rates, versions and counts are no addresses.
      {"[2026-03-01T09:05:07.000] 09:05:12 rate 66.7% v1.4.2 x 3", "[2026-03-01T09:05:07.000] 09:05:12 rate 66.7% v1.4.2 x 3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(maskLogForSharing(QString::fromUtf8(c.line)).toStdString(), c.masked);
  }
}

// Names no pattern knows are masked wherever they stand, the longer of two overlapping first.
TEST(LogMaskingTest, GivenNamesAreMaskedEverywhere) {
  const QStringList names{QStringLiteral("Frankfurt"), QStringLiteral("Frankfurt Premium"), QStringLiteral("DE")};
  EXPECT_EQ(maskLogForSharing(QStringLiteral("to Frankfurt Premium, then Frankfurt; DE kept"), names).toStdString(),
            "to F***, then F***; DE kept");
  EXPECT_EQ(maskLogForSharing(QStringLiteral("nothing named"), names).toStdString(), "nothing named");
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx
