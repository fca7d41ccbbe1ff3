#pragma once

#include <QString>
#include <optional>

namespace brelmx {

struct DocsTranslation {
  QString title;
  QString description;
};

// The Persian ("fa") and Russian ("ru") titles and one-line descriptions of the help
// centre's categories and articles, keyed by the English title trimmed and lower-cased.
// Every other language finds nothing.
std::optional<DocsTranslation> findDocsTranslation(const QString& languageCode, const QString& normalisedTitle);

}  // namespace brelmx
