#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// A help-centre category of the backend.
struct HelpCategory {
  qint64 id = 0;
  QString name;
  QString slug;
  std::optional<QString> description;
  std::optional<QString> icon;
  std::optional<qint64> parentId;
  qint64 sortOrder = 0;
  bool isActive = true;
  qint64 articleCount = 0;
  QDateTime createdAt;
  QDateTime updatedAt;

  static HelpCategory fromJson(const nlohmann::ordered_json& json);
  // The stand-in for a slug the loaded categories do not hold: the slug as its name.
  static HelpCategory placeholder(const QString& slug);
  nlohmann::ordered_json toJson() const;

  // The icon's name by the icon word, compared exactly; a question mark for anything else.
  QString iconData() const;
};

}  // namespace brelmx
