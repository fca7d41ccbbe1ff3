/*
 * Builds the privacy policy as a LegalDocument value: presentation values first, then fourteen
 * sections in reading order, then a footer. Titles, banner and footer come from the
 * AppLocalizations argument, while the legal wording is fixed English text held in constants.
 * Thirteen sections show one constant each, and the last joins a localized introduction to a
 * contact block filled in at run time. Clause numbers are typed into the constants, so a section's
 * place in the list has to agree with the numbers in its text. No state is kept between calls.
 */
#include "app_localizations.h"
#include "features/settings/legal/legal_document.h"

namespace brelmx {

namespace {

// The texts are raw string literals: line breaks and indentation inside them reach the reader,
// which is why continuation lines start at column zero. A closing parenthesis directly followed by
// a double quote would end the literal early. This section also defines "we" and "Service", which
// the later sections use without defining them again, and clause 1.2 borrows further definitions
// from the Terms of Service.
const char* const kIntroduction =
    R"(This Privacy Policy explains how Brelm Ltd ("we", "us", "our") handles information when you use the BrelmVPN application and the services offered through it (together, the "Service").

1.1 Acceptance: By downloading, installing or using the Service you accept the practices described in this policy. If you do not agree, do not use the Service.

1.2 Part of the Terms: This policy forms part of our Terms of Service. Words defined there have the same meaning here.

1.3 Data controller: Brelm Ltd is the data controller of the personal information described in this policy and is responsible for it under the UK GDPR, the EU GDPR and other applicable data-protection laws.)";

// Other sections lean on this one: the last bullet of kRetention cites it as "section 2", and
// clause 5.4 in kSharing repeats that VPN activity is never logged. A change to the list has to be
// carried over to both. The bullets are non-ASCII characters, so the text must be decoded as
// UTF-8.
const char* const kNoLogs = R"(We operate a strict no-logs VPN service. While you are connected we never log:

• your browsing history or the sites and services you visit
• your real IP address
• connection time stamps
• the length of your sessions or the bandwidth you use
• DNS queries
• the content of your traffic

2.1 Session data in memory: To authenticate you, route your packets and keep the connection stable, a VPN server holds a minimal set of session data (such as the tunnel address it assigned) in memory only while you are connected. It is never written to disk and is cleared when you disconnect.

2.2 Nothing to hand over: Because we do not collect this data, we cannot hand it over to anyone, including to authorities who ask for it.)";

// The categories named here come back elsewhere: account and payment data get their storage
// periods in kRetention, advertising partners return in 5.3 and 11.2, and the device identifier in
// 12.1. Adding a category here usually means adding its purpose, sharing and retention there too.
const char* const kInfoCollect =
    R"(3.1 Account information: your e-mail address, your password (stored only as a salted hash), the date your account was created, and your subscription and payment history.

3.2 Device information: the device type, operating system and app versions, an app-specific device identifier (never the system's own machine identifier) and your language setting.

3.3 Usage information outside the tunnel: crash reports, anonymised use of app features and aggregated connection success rates that help us improve our servers and protocols. None of it records what you do inside the tunnel.

3.4 Payment information: payments are processed by the app stores or by payment processors. We never receive or store card numbers.

3.5 Advertising partners: if you choose to watch rewarded advertisements, the advertising partner may collect information as described in its own policy.

3.6 Referral information: if you join the referral programme, we keep the referral code you used and the accounts you referred.)";

// The opening words "information described above" point back to kInfoCollect, so this section has
// to stay after it. The consent mentioned in 4.1 can be withdrawn, which 8.1 lists again as a
// right of the user.
const char* const kHowWeUse = R"(We use the information described above to:

• provide, maintain and improve the Service, its servers and its protocols
• give you customer support and answer your requests
• send you service messages such as security notices and changes to our terms
• protect the Service, our users and us against fraud, abuse and security threats
• show rewarded advertisements you chose to watch and credit their rewards

4.1 Legal bases (GDPR): we process personal information to perform our contract with you, for our legitimate interests in running and securing the Service, with your consent where we ask for it (which you may withdraw at any time), and to meet our legal obligations.)";

const char* const kSharing = R"(5.1 No sale: we do not sell, rent or trade your personal information.

5.2 Service providers: we share information with companies that help us run the Service (hosting, payment processing, e-mail delivery, crash reporting), only as far as they need it and under written agreements that protect it.

5.3 Advertising partners: when you watch a rewarded advertisement, the advertising network receives what its SDK collects for that purpose.

5.4 Legal requests: we may disclose information we hold when the law requires it, in response to valid legal process. We cannot disclose VPN activity we never log.

5.5 Business transfers: if we are involved in a merger, acquisition or sale of assets, your information may be transferred under the same protections.

5.6 With your consent: we share information for any other purpose only with your consent.

5.7 Aggregated data: we may share statistics that identify no one.)";

// The protocols in 6.2 are plain text and are not derived from any list in the program, so adding
// or dropping a protocol does not change this clause by itself.
const char* const kSecurity =
    R"(6.1 Our measures: we protect information with AES-256 encryption in transit, regular security audits, strict access control for our staff and encrypted storage of account data.

6.2 VPN protocols: the Service uses WireGuard, OpenVPN, VLESS and our own protocols designed for censored networks, each chosen for its security and its resistance to blocking.

6.3 No absolute guarantee: no method of transmission or storage is completely secure, and we cannot guarantee absolute security.

6.4 Breach notification: if a breach affects your personal information, we will notify you and the competent authorities as the law requires.

6.5 Your part: you are responsible for keeping your account credentials secret and for telling us at once about any unauthorised use of your account.)";

// The 90 days appear twice, once as the period after an account is closed and once in 7.1 as the
// limit for a deletion request; change them together. The last bullet names section 2 by number,
// so it must be edited if kNoLogs ever moves to another position.
const char* const kRetention = R"(We keep personal information only as long as we need it:

• account information: while your account exists and for up to 90 days after it is closed
• payment records: as long as tax and financial rules require, typically 7 years
• support messages: up to 2 years
• aggregated analytics: without time limit, since they identify no one
• VPN session data: none, as described in section 2

7.1 Deletion: when you ask us to delete your account, we delete or anonymise your personal information within 90 days.

7.2 Legal holds: we may keep information longer where it is needed for legal proceedings or to meet a legal obligation.)";

// Two deadlines are given in 8.4, 30 and 45 days. privacyContactBlock promises 30 days for every
// request, which also satisfies the longer one, but raising the 30 here alone would leave the two
// texts in disagreement. The e-mail address is typed into this text and does not follow
// kPrivacyEmail.
const char* const kRights =
    R"(8.1 Your rights: depending on where you live you may have the right to access, correct or delete your personal information, to object to or restrict its processing, to receive it in a portable form and to withdraw your consent.

8.2 EEA and UK residents: under the GDPR and the UK GDPR you have all of the rights above and the right to complain to a supervisory authority.

8.3 California residents: under the CCPA you have the right to know what we collect, to delete it, to opt out of its sale (we sell none) and not to be discriminated against for using these rights.

8.4 How to use them: write to privacy@brelmvpn.com. We answer within 30 days under the GDPR and within 45 days under the CCPA.

8.5 Verification: we may ask you to confirm your identity before we act on a request.)";

// The age of 18 is stated again in clause 1.2 of the Terms of Service, so both documents need the
// same edit. As in kRights, the contact address is part of the literal and has to be changed by
// hand.
const char* const kChildren =
    R"(The Service is not meant for anyone under 18 years of age, or under the age of majority where you live.

9.1 No collection from children: we do not knowingly collect personal information from children.

9.2 Deletion: if you believe a child has given us personal information, write to privacy@brelmvpn.com and we will delete it.

9.3 COPPA: we comply with the Children's Online Privacy Protection Act and with similar laws elsewhere.)";

// The service providers in 10.1 are the ones 5.2 describes. Each origin of data has its own
// clause, so a change to the transfer rules of one region can be made without touching the others.
const char* const kInternational =
    R"(10.1 Servers in many countries: our VPN servers and service providers are located in many countries, so your information may be processed outside the country where you live.

10.2 Transfers from the EEA: we protect such transfers with the European Commission's standard contractual clauses.

10.3 Transfers from the United Kingdom: we protect such transfers as the UK GDPR requires.

10.4 Equal protection: wherever your information is processed, it receives protection equal to that of the former EU-US Privacy Shield framework or better.

10.5 Consent: by using the Service you consent to these transfers.)";

// The number of advertising networks is written as a word in 11.2 and is not counted from
// anything, so it needs an edit when a network is added or removed. Clause 11.4 offers choices
// that only make sense while advertisements stay optional, as 3.5 says.
const char* const kThirdParty =
    R"(11.1 Other sites: the Service may link to web sites and services we do not run. Their own privacy policies apply to them.

11.2 Services we work with:

• payment processors: the Apple App Store and Google Play
• analytics: an analytics service and a crash reporter
• advertising: four advertising networks for rewarded advertisements

11.3 Their SDKs: these services may collect device identifiers, usage and diagnostic data through their software development kits, as their own policies describe.

11.4 Your choices: you can limit this by not watching rewarded advertisements, by resetting your device's advertising identifier and through the privacy settings of your device.)";

// App and web site are kept apart: 12.1 speaks only of the app, while 12.2 and 12.3 speak of the
// web site. The device identifier in 12.1 is the one 3.2 describes, so the two descriptions should
// match.
const char* const kCookies =
    R"(12.1 In the app: the app sets no cookies. It uses a device identifier, local storage for your settings and session tokens to keep you signed in.

12.2 On our web site: our web site uses cookies for essential functions, preferences and analytics.

12.3 Your choices: you can refuse or delete cookies in your browser; parts of the web site may then not work.

12.4 Do Not Track: the Service does not respond to Do Not Track signals.)";

// By 13.3 a change applies once posted, but the effective date shown with the document is a
// localized string outside this text. Editing a clause therefore does not move the date; that
// string has to be updated as well.
const char* const kPrivacyChanges = R"(13.1 Changes: we may change this Privacy Policy at any time.

13.2 Notice: we may tell you about changes in the app, by e-mail or on our web site.

13.3 When they apply: changes take effect when they are posted.

13.4 Acceptance: if you keep using the Service after a change, you accept the changed policy.

13.5 Review: we advise you to review this policy from time to time.)";

// Supplies the variable half of the last section; privacyPolicy puts the localized introduction
// and a blank line before it. The using directive sits inside the function so that the contact
// names do not spread through the rest of the file.
QString privacyContactBlock() {
  using namespace legal_contact;
  // One arg call with six values replaces %1 to %6 in a single pass, so a percent sign and digit
  // inside a value are not taken for a placeholder, as they could be with chained calls.
  // QLatin1String reads each byte as one character, so the contact constants need to be ASCII: a
  // UTF-8 "é" is two bytes and would show as "Ã©". The adjacent literals are joined without a
  // separator, hence the trailing space after "country."
  return QStringLiteral(
             "Data controller: %1\n"
             "Registered address: %2\n"
             "Privacy: %3\n"
             "Data-protection officer: %4\n"
             "General support: %5\n"
             "Web site: %6\n\n"
             "We answer every privacy request within 30 days.\n\n"
             "If you live in the EEA, you have the right to complain to the supervisory authority of your country. "
             "In the United Kingdom the regulator is the Information Commissioner's Office (https://ico.org.uk).")
      .arg(QLatin1String(kCompany), QLatin1String(kAddress), QLatin1String(kPrivacyEmail), QLatin1String(kDpoEmail),
           QLatin1String(kSupportEmail), QLatin1String(kWebsite));
}

}  // namespace

// Titles are read from t during the call, so showing the policy in another language takes a new
// call with that language's object. The clauses stay English whichever language t holds.
LegalDocument LegalDocument::privacyPolicy(const l10n::AppLocalizations& t) {
  // Decodes as UTF-8 because the texts contain bullets: "•" is three bytes, which a Latin-1
  // conversion would turn into three wrong characters. Each call makes a QString with its own copy
  // of the text.
  const auto body = [](const char* text) { return QString::fromUtf8(text); };
  // Values are matched to fields by position, and many neighbours are strings, so two swapped
  // entries would still compile and merely show in the wrong place. Each section is icon, title,
  // body. The order must follow the clause numbers: kRetention, with 7.1 and 7.2, has to be
  // seventh. A new section in the middle means renumbering the later texts and the titles that go
  // with them.
  return LegalDocument{QStringLiteral("lime"),
                       QStringLiteral("shield.svg"),
                       t.privacyPolicyTitle(),
                       t.privacyPolicyTitle(),
                       t.privacyPolicyEffectiveDate(),
                       QStringLiteral("lime"),
                       QStringLiteral("eye_closed.svg"),
                       t.privacyStrictNoLogsPolicy(),
                       t.privacyNoLogsBannerContent(),
                       false,
                       {
                           {QStringLiteral("info.svg"), t.privacySection1Introduction(), body(kIntroduction)},
                           {QStringLiteral("eye_closed.svg"), t.privacySection2NoLogs(), body(kNoLogs)},
                           {QStringLiteral("database.svg"), t.privacySection3InfoCollect(), body(kInfoCollect)},
                           {QStringLiteral("settings.svg"), t.privacySection4HowWeUse(), body(kHowWeUse)},
                           {QStringLiteral("share.svg"), t.privacySection5Sharing(), body(kSharing)},
                           {QStringLiteral("lock.svg"), t.privacySection6Security(), body(kSecurity)},
                           {QStringLiteral("clock_circle.svg"), t.privacySection7Retention(), body(kRetention)},
                           {QStringLiteral("user_check.svg"), t.privacySection8Rights(), body(kRights)},
                           {QStringLiteral("users_group.svg"), t.privacySection9Children(), body(kChildren)},
                           {QStringLiteral("global.svg"), t.privacySection10International(), body(kInternational)},
                           {QStringLiteral("link.svg"), t.privacySection11ThirdParty(), body(kThirdParty)},
                           {QStringLiteral("widget.svg"), t.privacySection12Cookies(), body(kCookies)},
                           {QStringLiteral("pen.svg"), t.privacySection13Changes(), body(kPrivacyChanges)},
                           {QStringLiteral("email.svg"), t.privacySection14Contact(),
                            t.privacyPolicyContactContent() + QStringLiteral("\n\n") + privacyContactBlock()},
                       },
                       QStringLiteral("shield.svg"),
                       t.privacyPolicyFooter()};
}

}  // namespace brelmx
