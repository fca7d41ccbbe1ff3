/*
 * Checks how scanned text is turned into the value a signed-in device confirms and into the
 * sign-in a signed-out device can start. Two tables list JSON, app links, web links and plain text
 * with their expected results, and one loop per table runs the parser over them. The same text can
 * give different results in the two tables, since the roles differ. No server or device is
 * involved.
 */
#include <gtest/gtest.h>

#include "data/models/qr_login_payload.h"
#include "qstring_printer.h"

namespace BRELM_TEST_FILE {

using brelmx::QrLoginPayload;
using Kind = brelmx::QrLoginPayload::Kind;

namespace {

// `text` is what was scanned and `sent` is the exact value expected from confirmValue.
struct ConfirmRow {
  const char* text;
  const char* sent;
};

// What a signed-in device sends as `qr_code` for each form of scanned text.
const ConfirmRow kConfirmRows[] = {
    {R"({"type":"direct_login","url":"brelmvpn://login?token=t&refreshToken=r"})",
     "brelmvpn://login?token=t&refreshToken=r"},
    {R"({"code":"c-1","url":"https://x.test/u"})", "https://x.test/u"},
    {R"({"code":"c-1"})", "c-1"},
    {R"({"other":1})", R"({"other":1})"},
    {R"({not json})", R"({not json})"},
    {"brelmvpn://qr?id=s1&secret=k1", "brelmvpn://qr?id=s1&secret=k1"},
    {"brelmvpn://login?token=t&refreshToken=r", ""},
    {"https://brelm.test/qr?code=abc&id=zz", "abc"},
    {"https://brelm.test/qr?sessionId=s9&id=zz", "s9"},
    {"https://brelm.test/qr?id=zz", "zz"},
    {"https://brelm.test/login/session-7", "login/session-7"},
    {"plain-code-42", "plain-code-42"},
};

// The rows fix an order of preference: in JSON, url beats code; in a web link, code beats id and
// sessionId beats id, so "?code=abc&id=zz" gives "abc". A web link without these parameters gives
// its path without the leading slash. JSON that cannot be parsed, or has no known field, passes
// through unchanged.
TEST(QrLoginPayload, confirmValueByForm) {
  for (const ConfirmRow& row : kConfirmRows) {
    EXPECT_EQ(QrLoginPayload::confirmValue(QString::fromUtf8(row.text)), QString::fromUtf8(row.sent)) << row.text;
  }
}

// A missing refresh token is a null pointer here, kept apart from an empty one because the parser
// returns an optional.
struct SignInRow {
  const char* text;
  Kind kind;
  const char* sessionId;
  const char* token;
  const char* refreshToken;  // null: none
};

// What a device that is not signed in makes of each form.
const SignInRow kSignInRows[] = {
    {R"({"type":"direct_login","url":"brelmvpn://login?token=t1&refreshToken=r1"})", Kind::tokens, "", "t1", "r1"},
    {R"({"type":"direct_login","url":"brelmvpn://login?token=t2"})", Kind::tokens, "", "t2", nullptr},
    {R"({"url":"https://brelm.test/magic?token=t3&refreshToken=r3"})", Kind::tokens, "", "t3", "r3"},
    {R"({"url":"https://brelm.test/magic","code":"c"})", Kind::rejected, "", "", nullptr},
    {R"({"code":"c"})", Kind::rejected, "", "", nullptr},
    {"brelmvpn://login?token=t4&refreshToken=r4", Kind::tokens, "", "t4", "r4"},
    {"brelmvpn://login?token=&refreshToken=r5", Kind::rejected, "", "", nullptr},
    {"brelmvpn://qr/direct?id=d6", Kind::directSession, "d6", "", nullptr},
    {"brelmvpn://qr/direct?id=", Kind::rejected, "", "", nullptr},
    {"brelmvpn://qr?id=s1&secret=k1", Kind::rejected, "", "", nullptr},
    {"https://brelm.test/login?token=t7", Kind::rejected, "", "", nullptr},
    {"token=t8", Kind::rejected, "", "", nullptr},
};

// Where a token stands decides the outcome: a web link with a token is accepted inside a JSON
// "url" (t3) but rejected when scanned bare (t7).
TEST(QrLoginPayload, signInByForm) {
  for (const SignInRow& row : kSignInRows) {
    const QrLoginPayload::SignIn found = QrLoginPayload::signIn(QString::fromUtf8(row.text));
    EXPECT_EQ(found.kind, row.kind) << row.text;
    EXPECT_EQ(found.sessionId, QString::fromUtf8(row.sessionId)) << row.text;
    EXPECT_EQ(found.token, QString::fromUtf8(row.token)) << row.text;
    // The null check is needed because fromUtf8 turns a null pointer into a null QString; wrapped
    // in an optional, that would count as a present token and not equal nullopt.
    const std::optional<QString> refresh =
        row.refreshToken ? std::optional<QString>(QString::fromUtf8(row.refreshToken)) : std::nullopt;
    EXPECT_EQ(found.refreshToken, refresh) << row.text;
  }
}

}  // namespace

}  // namespace BRELM_TEST_FILE
