/*
 * Selects a legal document by name and flattens one into a map of named values. Each call to
 * named() builds the document afresh from the given texts, so a language change takes another
 * call.
 */
#include "features/settings/legal/legal_document.h"

#include <QVariantList>

namespace brelmx {

LegalDocument LegalDocument::named(const QString& name, const l10n::AppLocalizations& texts) {
  if (name == QLatin1String("terms")) return termsOfService(texts);
  if (name == QLatin1String("notice")) return noticeDisclaimers(texts);
  return privacyPolicy(texts);
}

QVariantMap LegalDocument::toVariant() const {
  QVariantList list;
  for (const Section& section : sections) {
    // Sections keep their list order. Documents hold bare icon file names and the folder is added
    // only here, so "info.svg" becomes "assets/icons/info.svg"; a name that already had the folder
    // would get it twice.
    list.append(QVariantMap{{QStringLiteral("icon"), QStringLiteral("assets/icons/") + section.icon},
                            {QStringLiteral("title"), section.title},
                            {QStringLiteral("body"), section.body}});
  }
  const auto asset = [](const QString& file) { return QStringLiteral("assets/icons/") + file; };
  // The keys are plain strings, so renaming one breaks whoever reads it without a compile error.
  return {{QStringLiteral("accent"), accent},
          {QStringLiteral("icon"), asset(icon)},
          {QStringLiteral("headerTitle"), headerTitle},
          {QStringLiteral("introTitle"), introTitle},
          {QStringLiteral("introSubtitle"), introSubtitle},
          {QStringLiteral("bannerTint"), bannerTint},
          {QStringLiteral("bannerIcon"), asset(bannerIcon)},
          {QStringLiteral("bannerTitle"), bannerTitle},
          {QStringLiteral("bannerContent"), bannerContent},
          {QStringLiteral("bannerContentDimmed"), bannerContentDimmed},
          {QStringLiteral("sections"), list},
          {QStringLiteral("footerIcon"), asset(footerIcon)},
          {QStringLiteral("footerMessage"), footerMessage}};
}

}  // namespace brelmx
