/*
 * Serves a fixed table of English messages to code that expects a localized lookup. message()
 * finds the pattern, wraps it in angle brackets and then fills in the arguments, so a test can
 * tell looked-up text from a key that was passed through. formatNumberForLocale() works apart from
 * the table and only swaps digits.
 */
#include "fake_message_lookup.h"

namespace brelmx::testing {

FakeMessageLookup::FakeMessageLookup() {
  // A test that needs another key has to add it here, because message() reports a missing key as
  // not found. Placeholders are numbered from zero and written in braces, which keeps them apart
  // from the %1 that QString::arg replaces.
  m_patterns = {
      {QStringLiteral("errorNetworkConnection"), QStringLiteral("Network error. Please check your internet connection.")},
      {QStringLiteral("errorRequestTimeout"), QStringLiteral("Request timed out. Please try again.")},
      {QStringLiteral("errorInvalidCredentials"), QStringLiteral("Invalid email or password.")},
      {QStringLiteral("errorEmailExists"), QStringLiteral("An account with this email already exists.")},
      {QStringLiteral("errorInvalidInput"), QStringLiteral("Please check your input and try again.")},
      {QStringLiteral("errorSessionExpired"), QStringLiteral("Session expired. Please login again.")},
      {QStringLiteral("errorServerError"),
       QStringLiteral("Server is temporarily unavailable. Please try again in a moment.")},
      {QStringLiteral("tooManyAttemptsPleaseWait"), QStringLiteral("Too many attempts. Please wait.")},
      {QStringLiteral("errorGeneric"), QStringLiteral("An error occurred. Please try again.")},
      {QStringLiteral("errorSignInFailed"), QStringLiteral("Failed to sign in")},
      {QStringLiteral("statusSignedIn"), QStringLiteral("Signed in")},
      {QStringLiteral("statusSignedOut"), QStringLiteral("Signed out")},
      {QStringLiteral("statusSessionRefreshed"), QStringLiteral("Session refreshed")},
      {QStringLiteral("statusPasswordReset"), QStringLiteral("Password reset")},
      {QStringLiteral("statusPasswordChanged"), QStringLiteral("Password changed")},
      {QStringLiteral("errorCurrentPasswordIncorrect"), QStringLiteral("Current password is incorrect")},
      {QStringLiteral("errorInvalidVerificationCode"), QStringLiteral("Invalid verification code")},
      {QStringLiteral("dnsCatBankingPayment"), QStringLiteral("Banking & Payment")},
      {QStringLiteral("dnsCatTechSocial"), QStringLiteral("Tech & Social")},
      {QStringLiteral("dnsCatStreaming"), QStringLiteral("Streaming")},
      {QStringLiteral("achMonthlyMaster"), QStringLiteral("Monthly Master")},
      {QStringLiteral("achWeeklyWarrior"), QStringLiteral("Weekly Warrior")},
      {QStringLiteral("achThreesCompany"), QStringLiteral("Three's Company")},
      {QStringLiteral("achWatchNAds"), QStringLiteral("Watch {0} ads")},
      {QStringLiteral("achWatchAdsDaysRow"), QStringLiteral("Watch ads {0} days in a row")},
      {QStringLiteral("achDayWatchingStreak"), QStringLiteral("{0}-day watching streak")},
      {QStringLiteral("achEarnVpnHours"), QStringLiteral("Earn {0} hours of VPN time")},
      {QStringLiteral("achWatchFirstAd"), QStringLiteral("Watch your first ad")},
      {QStringLiteral("goldLabel"), QStringLiteral("Gold")},
      {QStringLiteral("docsCatGuides"), QStringLiteral("Guides")},
      {QStringLiteral("connection"), QStringLiteral("Connection")},
      {QStringLiteral("billingCategory"), QStringLiteral("Billing")},
      {QStringLiteral("bugReportCategory"), QStringLiteral("Bug report")},
      {QStringLiteral("docsCatGuidesDesc"), QStringLiteral("Get started with BrelmVPN — setup guides and walkthroughs")},
  };
}

std::optional<QString> FakeMessageLookup::message(const QString& key, const QStringList& args) const {
  const auto it = m_patterns.constFind(key);
  // An empty result, not an empty string, lets the caller choose its own fallback;
  // localizeErrorKey() then returns the key itself.
  if (it == m_patterns.constEnd()) return std::nullopt;
  QString text = QStringLiteral("<%1>").arg(*it);  // marks that the lookup was used
  // For achWatchNAds with the argument "5", "<Watch {0} ads>" becomes "<Watch 5 ads>". An argument
  // without a placeholder changes nothing, and a placeholder without an argument stays in the
  // text. Arguments go in one after another, so a "{1}" inside the first would be replaced by the
  // second.
  for (int i = 0; i < args.size(); ++i) text.replace(QStringLiteral("{%1}").arg(i), args[i]);
  return text;
}

QString FakeMessageLookup::formatNumberForLocale(const QString& localeName, const QString& digits) const {
  // A prefix test, so "fa" and "fa_IR" both match; other locales get their digits back unchanged.
  if (!localeName.startsWith(QLatin1String("fa"))) return digits;
  QString out;
  // U+06F0 is the Persian zero and the nine other digits follow it in order, so '7' becomes
  // U+06F7. Signs and separators pass through: in "12.5" the point stays.
  for (QChar c : digits) out += c.isDigit() ? QChar(0x06F0 + c.digitValue()) : c;
  return out;
}

}  // namespace brelmx::testing
