#include "brand_fonts.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QResource>
#include <cstdio>

namespace brelmx::ui {

namespace {

// A font built into the program uncompressed is handed over where it lies in the binary: by
// name the database would keep a heap copy of every file for the life of the process.
int addFont(const QString& path) {
  const QResource resource(path);
  if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression) {
    return QFontDatabase::addApplicationFontFromData(
        QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), static_cast<qsizetype>(resource.size())));
  }
  return QFontDatabase::addApplicationFont(path);
}

}  // namespace

QStringList BrandFonts::brandFamilies() {
  return {QStringLiteral("IBM Plex Sans"), QStringLiteral("IBM Plex Sans Arabic"), QStringLiteral("IBM Plex Mono"),
          QStringLiteral("Archivo"), QStringLiteral("Vazirmatn"), QStringLiteral("IBM Plex Sans Arabic Figures"),
          QStringLiteral("Vazirmatn Figures")};
}

QStringList BrandFonts::registerDirectory(const QString& directory) {
  QStringList registered;
  const QDir dir(directory);
  const QStringList files = dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files, QDir::Name);
  for (const QString& file : files) {
    const int id = addFont(dir.filePath(file));
    if (id < 0) continue;
    for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
      if (!registered.contains(family)) registered << family;
    }
  }
  return registered;
}

QStringList BrandFonts::registerBundled() {
  const QStringList registered = registerDirectory(QStringLiteral(":/fonts"));
  // Urdu is drawn in the Latin families, which have no Arabic letters. The platform's first
  // fallback has the common Arabic letters but not Urdu's own (ہ ے ں ٹ), and a word whose letters
  // come from two fonts does not join: the brand's Arabic family has them all.
  for (const QString& latin : {QStringLiteral("IBM Plex Sans"), QStringLiteral("Archivo")}) {
    QFont::insertSubstitution(latin, QStringLiteral("IBM Plex Sans Arabic"));
  }
  // The figures families hold only even-width digits; every other character comes from their full
  // family, so a word keeps one font. Urdu's mono text takes its Arabic digits from them too.
  QFont::insertSubstitutions(QStringLiteral("IBM Plex Mono"),
                             {QStringLiteral("IBM Plex Sans Arabic Figures"), QStringLiteral("IBM Plex Sans Arabic")});
  QFont::insertSubstitution(QStringLiteral("IBM Plex Sans Arabic Figures"), QStringLiteral("IBM Plex Sans Arabic"));
  QFont::insertSubstitution(QStringLiteral("Vazirmatn Figures"), QStringLiteral("Vazirmatn"));
  const QStringList missing = missingFamilies();
  if (!missing.isEmpty()) {
    std::fprintf(stderr, "fonts: %s not bundled; using the platform font\n", qPrintable(missing.join(QStringLiteral(", "))));
  }
  return registered;
}

QStringList BrandFonts::missingFamilies() {
  const QStringList known = QFontDatabase::families();
  QStringList missing;
  for (const QString& family : brandFamilies()) {
    if (!known.contains(family)) missing << family;
  }
  return missing;
}

}  // namespace brelmx::ui
