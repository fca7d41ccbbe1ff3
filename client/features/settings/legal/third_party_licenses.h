#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace brelmx {

// The components this build links or runs, by category, each with its version (from the
// build's own package lookups) and its licence.
class ThirdPartyLicenses {
 public:
  struct License {
    QString name;
    QString version;  // empty: none shown
    QString description;
    QString license;
    // The start of the file name of each shared library of this component that the programs link
    // ("libQt6", "libcrypto"); none for a component run or bundled rather than linked.
    QStringList libraries;
  };
  struct Category {
    QString heading;  // fixed English, shown in capitals
    QString icon;
    // "lime", "pink", "danger" or "blueGrey".
    QString color;
    QList<License> rows;
  };

  ThirdPartyLicenses() = delete;

  static const QList<Category>& categories();
  // {heading, icon, color, rows: [{name, version, description, license}]}.
  static QVariantList toVariant();
};

}  // namespace brelmx
