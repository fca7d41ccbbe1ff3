#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

namespace brelmx {

namespace l10n {
class AppLocalizations;
}

// One read-only legal document as its screen shows it. Headings, banner, intro and footer are
// messages of the interface language; the section bodies and the contact blocks are the
// operator's English texts, shown unchanged in every language.
struct LegalDocument {
  struct Section {
    QString icon;
    QString title;
    QString body;
  };

  // "lime" or "pink" for the document, "lime" or "danger" for the banner.
  QString accent;
  QString icon;
  QString headerTitle;
  QString introTitle;
  QString introSubtitle;
  QString bannerTint;
  QString bannerIcon;
  QString bannerTitle;
  QString bannerContent;
  // The banner's content in the secondary colour, or in the text colour at alpha 180.
  bool bannerContentDimmed = false;
  QList<Section> sections;
  QString footerIcon;
  QString footerMessage;

  static LegalDocument privacyPolicy(const l10n::AppLocalizations& texts);
  static LegalDocument termsOfService(const l10n::AppLocalizations& texts);
  static LegalDocument noticeDisclaimers(const l10n::AppLocalizations& texts);
  // "privacy", "terms" or "notice"; the privacy policy for any other name.
  static LegalDocument named(const QString& name, const l10n::AppLocalizations& texts);

  QVariantMap toVariant() const;
};

// The operator's contact details, shared by the three documents' contact blocks.
namespace legal_contact {
inline constexpr const char* kCompany = "Brelm Ltd";
inline constexpr const char* kAddress = "London, United Kingdom EC1A 1AA";
inline constexpr const char* kWebsite = "https://brelmvpn.com";
inline constexpr const char* kLegalEmail = "legal@brelmvpn.com";
inline constexpr const char* kPrivacyEmail = "privacy@brelmvpn.com";
inline constexpr const char* kDpoEmail = "dpo@brelmvpn.com";
inline constexpr const char* kSupportEmail = "support@brelmvpn.com";
}  // namespace legal_contact

}  // namespace brelmx
