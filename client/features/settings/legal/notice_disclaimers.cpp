/*
 * Builds the notice and disclaimers document by pairing localized headings with fixed bodies. The
 * bodies are UTF-8 constants private to this file; noticeDisclaimers() converts each to a QString
 * and sets it beside its icon and title. The last section differs: its body is a localized text
 * followed by noticeContactBlock(), which fills the shared contact values into a template.
 */
#include "app_localizations.h"
#include "features/settings/legal/legal_document.h"

namespace brelmx {

namespace {

// A raw string keeps every line break and blank line as written, so wrapping a long line here
// would put a break into the text itself. The text starts straight after the opening parenthesis
// to avoid an empty first line. It must not contain a closing parenthesis directly followed by a
// double quote, which would end the literal.
const char* const kServiceNotice =
    R"(BrelmVPN is provided by Brelm Ltd as a virtual private network service that helps you protect your privacy and reach the open internet.

By using it you accept that:

• the Service is provided as is and as available
• speed and availability vary with your network, your location and server load
• some web sites and services block connections that come from VPN servers
• you must not use the Service for any unlawful purpose
• we may change, suspend or end the Service, or any part of it, without notice
• you use the Service at your own risk)";

// The last line leaves the full account to the privacy policy, so a change to what is said here
// about logging or session data has to stay consistent with the document privacyPolicy() builds.
const char* const kNoLogsPolicy =
    R"(What we do not log: your browsing activity, the sites you visit, the content of your traffic and your real IP address.

What we hold: a minimal set of session data, kept in server memory only while you are connected, to authenticate you and route your traffic.

The limits of any VPN:

• no VPN can guarantee complete anonymity
• a powerful adversary may correlate traffic entering and leaving a network
• nothing is protected before you connect or after you disconnect
• DNS or WebRTC leaks may occur in some browsers and configurations
• we must follow lawful legal process

Our Privacy Policy describes our data practices in full.)";

// The bullets are typed characters, not markup. Each takes three bytes in UTF-8, so these
// constants have to be decoded as UTF-8; a Latin-1 conversion would turn every bullet into three
// wrong characters.
const char* const kVirtualItems = R"(Credits, tokens, points and other virtual items in the Service:

• are not currency, legal tender or a financial instrument
• have no monetary value and cannot be redeemed for money
• cannot be transferred, sold or exchanged outside the Service
• may be changed, expired or removed by us at any time
• give you no ownership, only a revocable licence to use them

Virtual items are not securities, investments or deposits under the laws of the United States, the United Kingdom or the European Union.)";

// The virtual items offered here as rewards are those kVirtualItems describes as having no
// monetary value, so the two texts have to agree.
const char* const kNoticeAdvertising =
    R"(The Service may offer virtual items or access time for watching advertisements.

• Advertisements are supplied by third-party advertising networks.
• We are not responsible for advertisements and do not endorse the products or services they promote.
• Any dealings with advertisers are between you and the advertiser.
• Rewards are not guaranteed and may change at any time.
• Automated viewing, manipulation, the use of a VPN to get around advertising rules or any other fraud leads to the termination of your account and the forfeiture of your rewards.)";

// The promise of credits rather than cash rests on kVirtualItems too, which rules out redeeming
// credits for money.
const char* const kReferralProgram = R"(Our referral and promotional programmes:

• are not multi-level marketing or an investment scheme
• pay only promotional credits, never cash wages
• create no employment, agency or business relationship between you and us
• are subject to caps and are screened for fraud
• may be changed or ended at any time

When you promote the Service you must follow consumer-protection and endorsement rules, including disclosing that you may receive a reward.)";

const char* const kGeographicRestrictions =
    R"(Whether the Service is available, and whether using a VPN is lawful, depends on where you are: local law, censorship, network blocking and the policies of schools, employers and other institutions all play a part.

• You alone are responsible for making sure that your use of the Service is lawful where you use it.
• You bear the risk of using it where it is restricted.
• We give no legal advice about VPN use in any country.
• We comply with the sanctions and export-control laws that apply to us, and may refuse service where they require it.)";

// Each paragraph opens with its own label and a colon because a section has one title and one
// body, with no field for subheadings.
const char* const kTechnicalLimitations =
    R"(Connection reliability: connections may drop unexpectedly, traffic may pass outside the tunnel while it reconnects, and the kill switch depends on the permissions the system gives it.

Performance: encryption and routing through distant servers can reduce speed and add latency.

Security limits: a VPN does not protect you from malware, phishing or unsafe web sites, and some applications may bypass the tunnel.

Effects on your device: the Service may use more battery, affect how system applications behave, and be detected by services that block VPNs.

Leak risks: DNS, WebRTC and IPv6 leaks may occur in some configurations.)";

// The cap is the larger of two amounts: someone who paid 40 US dollars in the 12 months before a
// claim comes under the 100 dollar figure, while for someone who paid 150 the cap is 150. The
// losses listed in the first paragraph are excluded whatever the cap.
const char* const kNoticeLimitationOfLiability =
    R"(We are not liable for indirect, incidental, special, consequential or punitive damage, or for loss of profits, data, use or goodwill, even if we were told such damage was possible.

Our total liability for all claims is limited to the greater of the amounts you paid us in the 12 months before the claim and 100 US dollars.

These limits are an essential part of the bargain between you and us: without them we could not offer the Service on these terms.

Some jurisdictions do not allow some of these limits, so they may not all apply to you.)";

// The trade mark's number is not part of this text. noticeContactBlock() adds it from
// BRELMX_TRADEMARK_NUMBER, so the statement and the number are changed in separate places.
const char* const kNoticeIntellectualProperty =
    R"(BrelmVPN and the BrelmVPN logo are registered trade marks of Brelm Ltd at the UK Intellectual Property Office.

All content of the Service, including its software, design, text and graphics, is the property of Brelm Ltd or its licensors.

You may not copy, modify, distribute or create derivative works from any part of the Service without our written permission.

Feedback and suggestions you send us become ours to use without obligation to you.)";

const char* const kNoticeIndemnification =
    R"(You agree to defend, indemnify and hold harmless Brelm Ltd, its officers, employees and partners against all claims, losses and costs arising from:

• your use or misuse of the Service
• your breach of these notices or our terms
• your infringement of the rights of others
• content you submit through the Service
• your wrongful conduct or illegal use of the Service

This duty survives the termination of your account. We may take over the defence of any claim at your cost.)";

// The order of the paragraphs carries meaning: arbitration comes first, and the courts are named
// only for cases where it does not apply.
const char* const kNoticeGoverningLaw = R"(These notices are governed by the law of England and Wales.

Any dispute is settled by binding arbitration by the London Court of International Arbitration, seated in London.

Disputes are resolved individually: you waive any right to bring or join a class action.

A claim must be brought within one year of its cause, or it is barred.

Where arbitration does not apply, the courts of England and Wales have exclusive jurisdiction.)";

// The date mentioned in the last paragraph is the document's introSubtitle, which
// noticeDisclaimers() takes from the message privacyPolicyEffectiveDate(). Editing the texts in
// this file does not move that date; the message has to change as well.
const char* const kNoticeChanges =
    R"(We may change these notices and disclaimers at any time, for example when the Service, the law or our partners change.

• We may announce changes in the app, by e-mail or on our web site, but we are not obliged to do so.
• Changes take effect as soon as the changed notices are posted, unless the notice says otherwise.
• If you keep using the Service after a change, you accept the changed notices.
• If you do not accept a change, you must stop using the Service.

You are responsible for reviewing these notices from time to time. The date at the top of this page shows when they last changed.)";

QString noticeContactBlock() {
  using namespace legal_contact;
  // All seven values go into one arg() call, which fills the markers in a single pass, so a
  // percent sign inside a value is not taken for another marker. Argument order gives the
  // numbering: the third, kLegalEmail, lands at %3. QLatin1String reads one byte per character, so
  // the contact constants must stay within Latin-1, and the trade mark macro must expand to a
  // string literal for QStringLiteral.
  return QStringLiteral(
             "%1\n"
             "Registered address: %2\n"
             "Legal: %3\n"
             "Privacy: %4\n"
             "Support: %5\n"
             "Web site: %6\n"
             "Trade mark: %7, UK Intellectual Property Office\n\n"
             "© 2020-2026 Brelm Ltd. All rights reserved.")
      .arg(QLatin1String(kCompany), QLatin1String(kAddress), QLatin1String(kLegalEmail), QLatin1String(kPrivacyEmail),
           QLatin1String(kSupportEmail), QLatin1String(kWebsite), QStringLiteral(BRELMX_TRADEMARK_NUMBER));
}

}  // namespace

LegalDocument LegalDocument::noticeDisclaimers(const l10n::AppLocalizations& t) {
  const auto body = [](const char* text) { return QString::fromUtf8(text); };
  // The values fill the fields of LegalDocument by position, so they must follow its declaration
  // order. Most neighbours are strings, and swapping two of them would still compile. The title
  // appears twice because it serves as both headerTitle and introTitle; the first "danger" is the
  // banner's tint, the "danger.svg" after it the banner's icon, and `true` sets
  // bannerContentDimmed. Sections are shown in the order listed.
  return LegalDocument{
      QStringLiteral("pink"),
      QStringLiteral("warning.svg"),
      t.noticeDisclaimersTitle(),
      t.noticeDisclaimersTitle(),
      t.privacyPolicyEffectiveDate(),
      QStringLiteral("danger"),
      QStringLiteral("danger.svg"),
      t.noticeImportantLegalNotice(),
      t.noticeImportantBannerContent(),
      true,
      {
          {QStringLiteral("info.svg"), t.noticeServiceNotice(), body(kServiceNotice)},
          {QStringLiteral("eye_closed.svg"), t.noticeNoLogsPolicy(), body(kNoLogsPolicy)},
          {QStringLiteral("dollar.svg"), t.noticeVirtualItems(), body(kVirtualItems)},
          {QStringLiteral("play_circle.svg"), t.noticeAdvertising(), body(kNoticeAdvertising)},
          {QStringLiteral("users_group.svg"), t.noticeReferralProgram(), body(kReferralProgram)},
          {QStringLiteral("global.svg"), t.noticeGeographicRestrictions(), body(kGeographicRestrictions)},
          {QStringLiteral("server.svg"), t.noticeTechnicalLimitations(), body(kTechnicalLimitations)},
          {QStringLiteral("danger.svg"), t.noticeLimitationOfLiability(), body(kNoticeLimitationOfLiability)},
          {QStringLiteral("verified_check.svg"), t.noticeIntellectualProperty(), body(kNoticeIntellectualProperty)},
          {QStringLiteral("shield.svg"), t.noticeIndemnification(), body(kNoticeIndemnification)},
          {QStringLiteral("briefcase.svg"), t.noticeGoverningLaw(), body(kNoticeGoverningLaw)},
          {QStringLiteral("pen.svg"), t.noticeChanges(), body(kNoticeChanges)},
          {QStringLiteral("email.svg"), t.noticeContactInfo(),
           t.noticeDisclaimersContactContent() + QStringLiteral("\n\n") + noticeContactBlock()},
      },
      QStringLiteral("warning.svg"),
      t.noticeDisclaimersAgreementFooter()};
}

}  // namespace brelmx
