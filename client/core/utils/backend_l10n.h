#pragma once

#include <QString>

#include "core/error/message_lookup.h"

namespace brelmx {

// Names and texts that the backend sends only in English, recognised and replaced by
// localised messages; anything not recognised is returned as sent.
class BackendL10n {
 public:
  BackendL10n() = delete;

  static QString dnsCategory(const QString& name, const MessageLookup& localizations);
  static QString achievementName(const QString& name, const MessageLookup& localizations);
  static QString achievementDescription(const QString& description, const MessageLookup& localizations,
                                        const QString& localeName);
  static QString tierName(const QString& name, const MessageLookup& localizations);
  // A support-ticket category by its slug: the backend's categories in the user's language,
  // any other by the name it was sent with.
  static QString supportCategoryName(const QString& name, const QString& slug, const MessageLookup& localizations);

  // Help-centre texts: translated for "fa" and "ru" only. An empty language code is none.
  static QString docsTitle(const QString& title, const QString& languageCode);
  static QString docsCategoryName(const QString& name, const MessageLookup& localizations,
                                  const QString& languageCode = {});
  static QString docsCategoryDescription(const QString& name, const QString& description,
                                         const MessageLookup& localizations, const QString& languageCode);
};

}  // namespace brelmx
