/*
 * Builds the terms of service as a LegalDocument value, in the same layout as the privacy policy
 * but with a warning-style banner. Sixteen sections pair a localized title with a fixed English
 * text, and a seventeenth shows contact details assembled at run time. The texts refer to one
 * another by section number, so their order in the list is part of their meaning. Each call builds
 * a fresh document from the AppLocalizations object it is given, and nothing is cached.
 */
#include "app_localizations.h"
#include "features/settings/legal/legal_document.h"

namespace brelmx {

namespace {

// Clause 1.4 gives force to section 2: changed terms bind the user through continued use, so the
// two have to be edited together. The minimum age in 1.2 matches the one in the privacy policy's
// section on children.
const char* const kAcceptance =
    R"(1.1 Binding agreement: by downloading, installing or using BrelmVPN you agree to be bound by these Terms of Service. If you do not agree, stop using the application and delete it.

1.2 Eligibility: you confirm that you are at least 18 years old, or of legal age where you live, and able to enter into a binding contract.

1.3 Organisations: if you use the Service for an organisation, you confirm that you have the authority to bind it to these terms.

1.4 Continued use: using the Service after these terms change means that you accept the changed terms.)";

// Clause 2.3 ties the effect of a change to its posting, while the date shown to the user comes
// from a localized string that is not touched by an edit here. The privacy policy has its own
// clauses on changes, with different wording, so an edit here does not cover that document.
const char* const kModification = R"(2.1 Changes: we may change these terms at any time, without notice.

2.2 Notification: we may tell you about changes, but we do not guarantee that we will.

2.3 Effect: changes take effect as soon as they are posted.

2.4 Your duty: you are responsible for reviewing these terms regularly.

2.5 Retroactive effect: as far as the law allows, changes may apply to your earlier use of the Service.)";

// The "as is" wording in 3.2 returns in 10.1 and 10.3, and price changes in 3.3 return in 7.4.
// Anyone narrowing a promise or a right here should read those clauses too, since both places are
// shown to the user.
const char* const kServiceDescription =
    R"(3.1 The Service: BrelmVPN is a virtual private network service that encrypts your internet traffic and masks your IP address.

3.2 As is: the Service is offered as is. We do not guarantee that it gives you access to any particular site or service, that it is secure against every threat, that defects will be corrected, or that it reaches any speed.

3.3 Changes to the Service: we may change, suspend or end any server, protocol or feature, any usage limit or price, or the whole Service, at any time.)";

// Section 4 is cited by number twice: 6.3 puts referral rewards under it, and 12.3 lists it among
// the sections that survive termination. The term "virtual items" is introduced in 4.1 and used
// without a new definition in 5.1 and 12.2, so renaming it here means renaming it there.
const char* const kCreditSystem =
    R"(4.1 Virtual items: credits, tokens, points and other virtual items are not currency, securities or any other financial instrument, and have no monetary value.

4.2 No transfer: virtual items cannot be transferred, sold or exchanged outside the Service.

4.3 Licence only: you receive a limited, revocable licence to use virtual items within the Service. You acquire no ownership of them.

4.4 Our rights: we may change, expire or remove virtual items at any time.

4.5 No compensation: you are not entitled to compensation for virtual items that change, expire or are removed, even where you paid for them.)";

// Rewards are paid in the virtual items of section 4, so the limits on transfer, value and expiry
// set there apply to them as well. The privacy side of watching advertisements is in the privacy
// policy, not here.
const char* const kTermsAdvertising =
    R"(5.1 Rewarded advertisements: the Service may let you watch advertisements in return for virtual items or access time.

5.2 No guarantee: we do not guarantee that advertisements or rewards will be available.

5.3 Advertisers: we are not responsible for the content of advertisements or for advertisers and their products.

5.4 Changes: we may change rewards and how they are earned at any time.

5.5 Fraud: automated viewing, manipulation or any other fraud voids the rewards obtained and may lead to the termination of your account.)";

// Clause 6.3 avoids repeating the rules for credits by pointing to section 4, so it becomes wrong
// if kCreditSystem moves to another place in the list. Rewards obtained by fraud are voided here
// in 6.2 and, for advertisements, in 5.5.
const char* const kReferral =
    R"(6.1 Promotional nature: referral and promotional programmes are promotions. They are not investments, employment or multi-level marketing.

6.2 Changes and limits: we may change, cap or end any programme and void rewards obtained by fraud.

6.3 Rewards: referral rewards are promotional credits and fall under section 4.

6.4 Taxes: you are responsible for any tax on rewards you receive.

6.5 Compliance: you must follow consumer-protection and endorsement rules when you promote the Service.)";

// Refunds are treated in three places that need to agree: 7.3 for sales in general, 7.5 for
// accounts ended after a breach, and 4.5 for virtual items that expire or are removed.
const char* const kPayments =
    R"(7.1 Processors: payments are made through the app stores or other payment processors, under their terms.

7.2 Subscriptions: subscriptions renew automatically unless you cancel them before the end of the current period, and cannot be transferred.

7.3 Refunds: all sales are final and no refunds are given, except where the law requires them. Refunds for store purchases must be asked of the store.

7.4 Prices: we may change prices for future subscription periods.

7.5 Termination: no refund is given when your account is terminated for a breach of these terms.)";

// Every bullet completes the sentence "you must not use the Service to", so a new entry has to
// begin with a verb in the same form. The ban on reverse engineering is repeated in 15.3, and the
// loss of balances in 8.3 matches 12.1 and 12.2.
const char* const kUserConduct = R"(8.1 Lawful use: you may use the Service only for lawful purposes.

8.2 Prohibited uses: you must not use the Service to:

• break any law or regulation
• infringe the intellectual property or other rights of others
• spread malware or other harmful code
• gain unauthorised access to systems or networks
• send spam or commit fraud
• harass, threaten or harm others
• get around usage limits or share your account
• resell the Service
• reverse engineer the application
• access the Service by automated means
• harm us, our servers or other users

8.3 Consequences: a breach may lead to termination and the forfeiture of your balances, and we may cooperate with the authorities.)";

// The cap in 9.1 is the larger of two amounts. A user who paid 60 dollars in the 12 months before
// the claim falls under the 100 dollar figure, while one who paid 150 falls under 150. The section
// is listed by number in 12.3.
const char* const kTermsLimitationOfLiability =
    R"(9.1 Cap: our total liability for all claims is limited to the greater of the amounts you paid us in the 12 months before the claim and 100 US dollars.

9.2 Excluded damage: we are not liable for indirect, incidental, special, consequential or punitive damage, or for lost profits, data or goodwill.

9.3 Inherent risks: you accept the risks that come with using a VPN service.

9.4 Scope: these limits apply whatever the legal theory of the claim, as far as the law allows.)";

// Clause 10.3 restates in general form what 3.2 says about the Service, so a change of wording
// belongs in both. Clause 12.3 counts on this text being section 10.
const char* const kDisclaimer = R"(10.1 As is and as available: the Service is provided as is and as available.

10.2 No implied warranties: we disclaim all implied warranties, including those of merchantability, fitness for a particular purpose and non-infringement.

10.3 No promises: we do not promise that the Service meets your needs, runs without interruption or errors, or is free of viruses or other harmful components.

10.4 Outside services: we give no warranty for services of others that you reach through the Service.)";

// Survival is stated twice, in 11.3 here and through the number 11 in 12.3. Removing it from one
// place only would leave the terms contradicting themselves.
const char* const kTermsIndemnification =
    R"(11.1 Your indemnity: you agree to defend and indemnify Brelm Ltd, its officers, employees and partners against all claims, losses and costs arising from your use of the Service, your breach of these terms or your infringement of the rights of others.

11.2 Defence: we may take over the defence of any such claim, and you agree to help us with it.

11.3 Survival: this duty survives the termination of your account.)";

// The numbers in 12.3 are plain text and do not follow the list in termsOfService. If a section
// were inserted after section 8, then 9, 10, 11, 13, 14 and 15 would have to become 10, 11, 12,
// 14, 15 and 16, while 4 would stay. Clause 12.4 leaves the storage periods to the privacy policy,
// where kRetention gives them.
const char* const kTermination =
    R"(12.1 Our rights: we may suspend or end your access, delete your account, forfeit your balances or stop the Service at any time, with or without reason.

12.2 Effect: on termination your right to use the Service ends at once, and any virtual items are forfeited.

12.3 Survival: sections 4, 9, 10, 11, 13, 14 and 15 survive termination.

12.4 Data: we may keep information after termination as the law or our legitimate business needs require, as our Privacy Policy describes.)";

// Clause 14.2 makes the courts' jurisdiction subject to this section, so what is exempted here
// decides what reaches a court. The exceptions are small claims in 13.1 and injunctions in 13.7.
const char* const kDisputeResolution =
    R"(13.1 Arbitration: every dispute arising from these terms or the Service, except small claims, is settled by binding arbitration.

13.2 Class-action waiver: disputes are resolved only individually, never in a class or representative action.

13.3 Rules and seat: the arbitration is held in London under the rules of the London Court of International Arbitration.

13.4 Costs: each party bears its own costs, and the filing fees are shared equally.

13.5 Confidentiality: the arbitration and its outcome are confidential.

13.6 Time limit: a claim must be brought within one year of its cause, or it is barred.

13.7 Injunctions: we may seek an injunction in any court to protect our intellectual property.)";

// The reference to section 13 in 14.2 settles which clause wins when arbitration and court
// jurisdiction meet. It has to be renumbered if kDisputeResolution moves.
const char* const kTermsGoverningLaw = R"(14.1 Law: these terms are governed by the law of England and Wales.

14.2 Courts: subject to section 13, the courts of England and Wales have exclusive jurisdiction.

14.3 Users elsewhere: if you use the Service from outside the United Kingdom, you do so on your own initiative and at your own risk, and you are responsible for obeying local law.

14.4 Export controls: you must comply with the export-control and sanctions laws that apply to you.)";

// The licence in 15.2 covers the application, while 4.3 grants a separate one for virtual items;
// ending one in the text does not end the other. The trade mark number is not given here but in
// termsContactBlock.
const char* const kTermsIntellectualProperty =
    R"(15.1 Ownership: Brelm Ltd owns the BrelmVPN name and logo, its other marks and all content of the Service.

15.2 Your licence: you receive a limited, personal, non-commercial, non-transferable and revocable licence to use the application.

15.3 Restrictions: you must not copy, modify or reverse engineer the application, remove its notices, create derivative works or use it commercially.

15.4 Feedback: suggestions and feedback you give us become ours to use without obligation to you.)";

// Clause 16.1 joins these terms and the privacy policy into one agreement, which is the
// counterpart of clause 1.2 there. Clause 16.7 fits the way the document is built: headings are
// translated, while the clauses beneath them stay English.
const char* const kGeneralProvisions =
    R"(16.1 Entire agreement: these terms and our Privacy Policy are the entire agreement between you and us about the Service.

16.2 Severability: if any provision is found unenforceable, the rest remains in force.

16.3 No waiver: not enforcing a provision does not waive it.

16.4 Assignment: we may assign these terms; you may not.

16.5 Force majeure: we are not liable for failures caused by events beyond our reasonable control.

16.6 No third-party rights: no one else may enforce these terms.

16.7 Headings: headings are for convenience only.)";

// Returns only the fixed English lines; the localized sentence above them is added by
// termsOfService. It uses the legal e-mail address where the privacy block uses the privacy one.
QString termsContactBlock() {
  using namespace legal_contact;
  // Five placeholders need five values in this order; a placeholder without a value would stay
  // visible as "%5". QStringLiteral requires BRELMX_TRADEMARK_NUMBER to expand to a quoted string
  // literal, because the macro joins it to a UTF-16 prefix at compile time. A number without
  // quotes or a char pointer would not compile.
  return QStringLiteral(
             "%1\n"
             "Registered address: %2\n"
             "Legal: %3\n"
             "Web site: %4\n"
             "Trade mark: %5, UK Intellectual Property Office")
      .arg(QLatin1String(kCompany), QLatin1String(kAddress), QLatin1String(kLegalEmail), QLatin1String(kWebsite),
           QStringLiteral(BRELMX_TRADEMARK_NUMBER));
}

}  // namespace

// Takes all its wording apart from the English clauses from t, including an effective date that it
// shares with the privacy policy: changing that one string changes the date on both documents.
LegalDocument LegalDocument::termsOfService(const l10n::AppLocalizations& t) {
  // UTF-8 decoding matters here for the bullets in kUserConduct; the contact block does not pass
  // through this helper because it is already a QString.
  const auto body = [](const char* text) { return QString::fromUtf8(text); };
  // Initialised by position, like the privacy policy. The differences lie in the "danger" colour
  // and icon of the banner and in the flag after the banner text, which is true here and false
  // there. Section bodies must stay in the order of their typed numbers, since 6.3, 12.3 and 14.2
  // refer to them. The contact section comes last and has no numbered clauses, so it does not
  // disturb those references.
  return LegalDocument{
      QStringLiteral("lime"),
      QStringLiteral("document.svg"),
      t.termsOfService(),
      t.termsOfService(),
      t.privacyPolicyEffectiveDate(),
      QStringLiteral("danger"),
      QStringLiteral("danger.svg"),
      t.noticeImportantLegalNotice(),
      t.tosImportantBannerContent(),
      true,
      {
          {QStringLiteral("check_circle.svg"), t.tosSection1Acceptance(), body(kAcceptance)},
          {QStringLiteral("pen.svg"), t.tosSection2Modification(), body(kModification)},
          {QStringLiteral("shield.svg"), t.tosSection3ServiceDescription(), body(kServiceDescription)},
          {QStringLiteral("dollar.svg"), t.tosSection4CreditSystem(), body(kCreditSystem)},
          {QStringLiteral("play_circle.svg"), t.tosSection5Advertising(), body(kTermsAdvertising)},
          {QStringLiteral("users_group.svg"), t.tosSection6Referral(), body(kReferral)},
          {QStringLiteral("card.svg"), t.tosSection7Payments(), body(kPayments)},
          {QStringLiteral("danger.svg"), t.tosSection8UserConduct(), body(kUserConduct)},
          {QStringLiteral("warning.svg"), t.tosSection9LimitationOfLiability(), body(kTermsLimitationOfLiability)},
          {QStringLiteral("info.svg"), t.tosSection10Disclaimer(), body(kDisclaimer)},
          {QStringLiteral("shield.svg"), t.tosSection11Indemnification(), body(kTermsIndemnification)},
          {QStringLiteral("close_circle.svg"), t.tosSection12Termination(), body(kTermination)},
          {QStringLiteral("briefcase.svg"), t.tosSection13DisputeResolution(), body(kDisputeResolution)},
          {QStringLiteral("global.svg"), t.tosSection14GoverningLaw(), body(kTermsGoverningLaw)},
          {QStringLiteral("verified_check.svg"), t.tosSection15IntellectualProperty(),
           body(kTermsIntellectualProperty)},
          {QStringLiteral("document.svg"), t.tosSection16GeneralProvisions(), body(kGeneralProvisions)},
          {QStringLiteral("email.svg"), t.noticeContactInfo(),
           t.tosContactSectionContent() + QStringLiteral("\n\n") + termsContactBlock()},
      },
      QStringLiteral("gavel.svg"),
      t.tosAgreementFooter()};
}

}  // namespace brelmx
