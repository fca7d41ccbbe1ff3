#pragma once

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

namespace brelmx::testing {

// What a Persian screen must not show in one of its texts: Latin words that no Persian text of
// the catalogue holds (English left untranslated), Latin digits in a text of Persian words (but
// for a message's integer arguments, which the catalogue writes in ASCII digits),
// Latin and Persian digits in one text, a Latin comma in Persian, a number glued to its unit
// word, and letter spacing on Arabic-script letters.
class PersianTextFaults {
 public:
  // `l10nDir`: the catalogue's folder, whose Persian texts and names kept in Latin letters give the
  // words a Persian screen may show. `shownAsGiven`: texts the screen shows as they came (the
  // account's own data, the texts kept English in every language).
  PersianTextFaults(const QString& l10nDir, const QStringList& shownAsGiven) : m_given(shownAsGiven) {
    const QJsonObject texts = readObject(l10nDir + QStringLiteral("/lang/fa.json"));
    for (auto it = texts.begin(); it != texts.end(); ++it) addWords(it.value().toString(), m_catalogueWords);
    readIntegerMessages(readObject(l10nDir + QStringLiteral("/catalogue.json")), texts);
    const QJsonObject rules = readObject(l10nDir + QStringLiteral("/translation_rules.json"));
    for (const char* list : {"keepTerms", "names"}) {
      for (const auto& name : rules.value(QLatin1String(list)).toArray()) addWords(name.toString(), m_catalogueWords);
    }
  }

  // Empty when the catalogue could be read.
  const QString& error() const { return m_error; }

  // The faults of one shown text, each as a short reason.
  QStringList of(QString text, qreal letterSpacing) const {
    QStringList faults;
    for (const QString& given : m_given) text.replace(given, QStringLiteral(" "));
    text = withoutIntegerArguments(text);
    text.remove(address());
    // A figure alone, in Latin digits: the code formatted it outside the locale (a count, a step).
    static const QRegularExpression latinFigure(QStringLiteral("^[\\s+\\-$]*[0-9][0-9,%\\s]*$"));
    if (text.contains(latinFigure)) faults << QStringLiteral("a figure in Latin digits");
    const bool persianWords = text.contains(arabicLetter());
    const bool latinDigits = text.contains(QRegularExpression(QStringLiteral("[0-9]")));
    const bool persianDigits = text.contains(QRegularExpression(QStringLiteral("[\\x{06F0}-\\x{06F9}]")));
    if (latinDigits && persianDigits)
      faults << QStringLiteral("Latin and Persian digits in one text");
    else if (latinDigits && persianWords)
      faults << QStringLiteral("Latin digits among Persian words");
    if (text.contains(
            QRegularExpression(QStringLiteral("[\\x{0600}-\\x{06FF}],|,\\s*[\\x{0620}-\\x{064A}\\x{067E}-\\x{06CC}]"))))
      faults << QStringLiteral("a Latin comma in Persian");
    if (text.contains(
            QRegularExpression(QStringLiteral("[0-9\\x{06F0}-\\x{06F9}][\\x{0620}-\\x{064A}\\x{067E}-\\x{06CC}]"))))
      faults << QStringLiteral("a number glued to the word after it");
    if (persianWords && letterSpacing != 0)
      faults << QStringLiteral("letter spacing %1 on Persian letters").arg(letterSpacing);
    QSet<QString> words;
    addWords(text, words);
    QStringList english;
    for (const QString& word : words) {
      if (!m_catalogueWords.contains(word.toLower())) english << word;
    }
    english.sort();
    if (!english.isEmpty())
      faults << QStringLiteral("English no Persian text holds: ") + english.join(QLatin1Char(' '));
    return faults;
  }

 private:
  QJsonObject readObject(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      m_error = QStringLiteral("cannot read ") + path;
      return {};
    }
    return QJsonDocument::fromJson(file.readAll()).object();
  }
  // The Persian messages with integer arguments, each as a pattern of the whole text whose
  // groups are those arguments: the catalogue writes them in ASCII digits in every language.
  void readIntegerMessages(const QJsonObject& catalogue, const QJsonObject& texts) {
    static const QRegularExpression placeholder(QStringLiteral("\\{(\\w+)(,plural,one\\{[^{}]*\\}other\\{[^{}]*\\})?\\}"));
    for (const auto& entry : catalogue.value(QLatin1String("messages")).toArray()) {
      const QJsonObject message = entry.toObject();
      QSet<QString> integers;
      for (const auto& param : message.value(QLatin1String("params")).toArray()) {
        if (param.toObject().value(QLatin1String("type")).toString() == QLatin1String("int"))
          integers << param.toObject().value(QLatin1String("name")).toString();
      }
      const QString text = texts.value(message.value(QLatin1String("key")).toString()).toString();
      if (integers.isEmpty() || text.isEmpty()) continue;
      QString pattern;
      qsizetype last = 0;
      for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        pattern += QRegularExpression::escape(text.mid(last, match.capturedStart() - last));
        pattern += integers.contains(match.captured(1)) && match.capturedLength(2) == 0 ? QStringLiteral("(-?[0-9]+)")
                                                                                        : QStringLiteral(".*");
        last = match.capturedEnd();
      }
      pattern += QRegularExpression::escape(text.mid(last));
      m_integerMessages << QRegularExpression(QRegularExpression::anchoredPattern(pattern));
    }
  }
  // The text without the integer arguments of the Persian message it is, if it is one.
  QString withoutIntegerArguments(const QString& text) const {
    for (const QRegularExpression& message : m_integerMessages) {
      const auto match = message.match(text);
      if (!match.hasMatch() || match.lastCapturedIndex() < 1) continue;
      QString rest = text;
      for (int group = match.lastCapturedIndex(); group >= 1; --group)
        rest.replace(match.capturedStart(group), match.capturedLength(group), QStringLiteral(" "));
      return rest;
    }
    return text;
  }
  static const QRegularExpression& arabicLetter() {
    static const QRegularExpression letter(QStringLiteral("[\\x{0620}-\\x{064A}\\x{067E}-\\x{06CC}]"));
    return letter;
  }
  // Addresses, hosts and handles are not words: 198.51.100.20, demo@brelm.test, @dana_brelm.
  static const QRegularExpression& address() {
    static const QRegularExpression pattern(
        QStringLiteral("\\S*[A-Za-z0-9][.@:_/][A-Za-z0-9]\\S*|@\\S+|\\+?[0-9][0-9 ]{6,}"));
    return pattern;
  }
  // Latin words of two or more letters, lower-cased; one letter (a unit's "x", a grade) is no word.
  static void addWords(const QString& text, QSet<QString>& into) {
    static const QRegularExpression word(QStringLiteral("[A-Za-z][A-Za-z]+"));
    for (auto it = word.globalMatch(text); it.hasNext();) into.insert(it.next().captured(0).toLower());
  }

  QSet<QString> m_catalogueWords;
  QList<QRegularExpression> m_integerMessages;
  QStringList m_given;
  QString m_error;
};

}  // namespace brelmx::testing
