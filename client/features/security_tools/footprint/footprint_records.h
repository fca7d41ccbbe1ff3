#pragma once

#include <QString>
#include <QStringList>

namespace brelmx::security_tools {

// The colour role a footprint figure is drawn in; the screen maps it to the theme's colour.
enum class FootprintRole { Success, Accent, Danger };

struct FootprintCategory {
  QString name;
  QString description;
  QString icon;
  FootprintRole role = FootprintRole::Success;
  int count = 0;
  QStringList items;
};

struct DataBroker {
  QString name;
  QString riskLevel;  // "High", "Medium" or another word
  QStringList dataTypes;
};

struct SocialMediaAccount {
  QString platform;
  bool isFound = false;
  QString exposureLevel;
  QString icon;
};

}  // namespace brelmx::security_tools
