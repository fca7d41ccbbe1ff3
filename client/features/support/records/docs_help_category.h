#pragma once

#include <QString>
#include <nlohmann/json.hpp>

namespace brelmx {

// A category of the documentation site (camel-case keys, no envelope).
struct DocsHelpCategory {
  QString id;
  QString name;
  QString slug;
  QString description;
  QString icon = QStringLiteral("help");
  qint64 articleCount = 0;
  qint64 sortOrder = 0;
  QString locale = QStringLiteral("en");

  static DocsHelpCategory fromJson(const nlohmann::ordered_json& json);
  nlohmann::ordered_json toJson() const;
  // The icon asset by the icon word, compared exactly; the help icon for anything else.
  QString svgIconPath() const;
};

}  // namespace brelmx
