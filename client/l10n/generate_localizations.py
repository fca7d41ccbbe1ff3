#!/usr/bin/env python3
"""Generates the AppLocalizations classes and the L10n QML singleton from the catalogue.

Fails (exit status 1) on a malformed catalogue, a translation of a key the catalogue does not
hold, a placeholder that the key does not declare, or a key read by a QML file that the
catalogue does not hold. Keys without a translation are reported and fall back to English.
"""

import argparse
import json
import os
import re
import sys

CPP_KEYWORDS = set(
    "alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t "
    "char32_t class compl concept const consteval constexpr constinit const_cast continue co_await "
    "co_return co_yield decltype default delete do double dynamic_cast else enum explicit export "
    "extern false float for friend goto if inline int long mutable namespace new noexcept not not_eq "
    "nullptr operator or or_eq private protected public register reinterpret_cast requires return "
    "short signed sizeof static static_assert static_cast struct switch template this thread_local "
    "throw true try typedef typeid typename union unsigned using virtual void volatile wchar_t while "
    "xor xor_eq".split())
# Members of the QML singleton that a key must not shadow.
QML_MEMBERS = {"language", "localeName", "rtl", "text", "languageChanged", "setLanguage", "isSupported"}
PARAM_TYPES = {"int": "qint64", "String": "const QString&", "Object": "const QVariant&"}
PLACEHOLDER = re.compile(r"\{(\w+)(,plural,one\{([^{}]*)\}other\{([^{}]*)\})?\}")


def fail(message):
    print("localisation error: " + message, file=sys.stderr)
    sys.exit(1)


def class_suffix(code):
    return "".join(part.capitalize() for part in code.split("_"))


def member_name(key):
    return key + "_" if key in CPP_KEYWORDS else key


def check_text(where, text, params):
    names = {p["name"] for p in params}
    stripped = PLACEHOLDER.sub("", text)
    if "{" in stripped or "}" in stripped:
        fail(f"{where}: malformed placeholder in {text!r}")
    for match in PLACEHOLDER.finditer(text):
        if match.group(1) not in names:
            fail(f"{where}: placeholder {{{match.group(1)}}} is not a parameter of the key "
                 f"(parameters: {', '.join(sorted(names)) or 'none'})")
        if match.group(2):
            param = next(p for p in params if p["name"] == match.group(1))
            if param["type"] != "int":
                fail(f"{where}: plural placeholder {{{match.group(1)}}} needs an int parameter")


def load_catalogue(path):
    with open(path, encoding="utf-8") as f:
        catalogue = json.load(f)
    messages = catalogue.get("messages")
    if not isinstance(messages, list) or not messages:
        fail(f"{path}: no messages")
    seen = set()
    for index, m in enumerate(messages):
        key = m.get("key")
        if not isinstance(key, str) or not re.fullmatch(r"[a-z][A-Za-z0-9]*", key):
            fail(f"{path}: message {index} has no valid key")
        if key in seen:
            fail(f"{path}: key {key} appears twice")
        if key in QML_MEMBERS:
            fail(f"{path}: key {key} collides with a member of the QML singleton")
        seen.add(key)
        # Every language falls back to English, so an empty English text would show nothing.
        if not isinstance(m.get("en"), str) or not m["en"].strip():
            fail(f"{path}: key {key} has no English text")
        params = m.get("params")
        if not isinstance(params, list):
            fail(f"{path}: key {key} has no parameter list")
        names = set()
        for p in params:
            if p.get("type") not in PARAM_TYPES or not isinstance(p.get("name"), str) or p["name"] in names:
                fail(f"{path}: key {key} has a malformed parameter {p!r}")
            names.add(p["name"])
        check_text(f"catalogue key {key}", m["en"], params)
    return catalogue


def load_language(path, by_key):
    if not os.path.exists(path):
        return {}
    with open(path, encoding="utf-8") as f:
        texts = json.load(f)
    if not isinstance(texts, dict):
        fail(f"{path}: expected an object of key to text")
    for key, text in texts.items():
        if key not in by_key:
            fail(f"{path}: key {key} is not in the catalogue")
        if not isinstance(text, str):
            fail(f"{path}: key {key} has no text")
        check_text(f"{os.path.basename(path)} key {key}", text, by_key[key]["params"])
    return texts


def scan_qml(paths, by_key):
    for path in paths:
        with open(path, encoding="utf-8") as f:
            source = f.read()
        for match in re.finditer(r"\bL10n\.(\w+)", source):
            name = match.group(1)
            if name in QML_MEMBERS:
                continue
            key = name[:-1] if name.endswith("_") and name[:-1] in CPP_KEYWORDS else name
            if key not in by_key:
                fail(f"{path}: reads L10n.{name}, which is not in the catalogue")


def c_string(text):
    out = []
    for ch in text.encode("utf-8"):
        if ch in (0x22, 0x5C):
            out.append("\\" + chr(ch))
        elif 0x20 <= ch < 0x7F and ch != 0x3F:
            out.append(chr(ch))
        else:
            out.append("\\%03o" % ch)
    return '"' + "".join(out) + '"'


def signature(m):
    return ", ".join(f"{PARAM_TYPES[p['type']]} a{i}" for i, p in enumerate(m["params"]))


def arguments(m):
    parts = []
    for i, p in enumerate(m["params"]):
        if p["type"] == "int":
            parts.append(f"QVariant::fromValue<qint64>(a{i})")
        elif p["type"] == "String":
            parts.append(f"QVariant(a{i})")
        else:
            parts.append(f"a{i}")
    return "{" + ", ".join(parts) + "}"


def write(path, text):
    # Leave an unchanged file alone so that the build does not recompile it.
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def generate_header(messages, languages):
    lines = [
        "// Generated from catalogue.json by generate_localizations.py; do not edit.",
        "#pragma once", "", "#include <QString>", "#include <QStringView>", "#include <QVariant>",
        "#include <QVariantList>", "#include <memory>", "#include <stdexcept>", "",
        "namespace brelmx::l10n {", "",
        f"inline constexpr int kMessageCount = {len(messages)};", "",
        "// Raised for a locale outside the supported languages: a programming fault, since",
        "// isSupported() keeps such locales from being loaded.",
        "class UnsupportedLocaleError : public std::runtime_error {", " public:",
        "  using std::runtime_error::runtime_error;", "};", "",
        "// The messages of one language. Typed members per key; the by-name lookup serves QML",
        "// and stored keys. A text the language does not translate falls back to its parent",
        "// language and then to English.",
        "class AppLocalizations {", " public:",
        "  virtual ~AppLocalizations() = default;",
        "  const QString& localeName() const { return m_localeName; }", "",
        "  // Index of a key in the catalogue, -1 when unknown.",
        "  static int indexOf(QStringView key);",
        "  static QString keyAt(int index);",
        "  static int parameterCount(int index);",
        "  // The text of a key with its arguments in place; empty for an unknown key.",
        "  QString byName(QStringView key, const QVariantList& args = {}) const;",
        "  // The language's own text of a key, without the English fallback.",
        "  bool translates(int index) const;", "",
    ]
    for i, m in enumerate(messages):
        name = member_name(m["key"])
        if m["params"]:
            lines.append(f"  QString {name}({signature(m)}) const {{ return format({i}, {arguments(m)}); }}")
        else:
            lines.append(f"  QString {name}() const {{ return text({i}); }}")
    lines += [
        "", " protected:",
        "  AppLocalizations(QString localeName, const char* const* table, const AppLocalizations* parent);",
        "  QString text(int index) const;",
        "  QString format(int index, const QVariantList& args) const;", "",
        " private:",
        "  const char* pattern(int index) const;",
        "  QString m_localeName;",
        "  const char* const* m_table;",
        "  std::unique_ptr<const AppLocalizations> m_parent;", "};", "",
    ]
    for code in languages:
        cls = "AppLocalizations" + class_suffix(code)
        base = "AppLocalizationsZh" if code == "zh_TW" else "AppLocalizations"
        lines += [f"class {cls} : public {base} {{", " public:", f"  {cls}();"]
        if code == "zh":
            lines += [" protected:", "  AppLocalizationsZh(QString localeName, const char* const* table);"]
        lines += ["};", ""]
    lines += [
        "// True exactly when the canonical language code is one of the supported ones.",
        "bool isSupported(const QString& languageCode);",
        "// A new language object for the locale; throws UnsupportedLocaleError otherwise.",
        "std::unique_ptr<AppLocalizations> lookupAppLocalizations(const QString& language,",
        "                                                         const QString& script = {},",
        "                                                         const QString& country = {});",
        "", "}  // namespace brelmx::l10n", ""]
    return "\n".join(lines)


def positional(text, params):
    # The tables number their placeholders by parameter position.
    index = {p["name"]: i for i, p in enumerate(params)}
    return PLACEHOLDER.sub(lambda m: "{" + str(index[m.group(1)]) + (m.group(2) or "") + "}", text)


def generate_table(code, messages, texts, is_english):
    lines = ["// Generated from catalogue.json by generate_localizations.py; do not edit.",
             '#include "app_localizations.h"', "", "namespace brelmx::l10n {", "",
             f"extern const char* const k{class_suffix(code)}Texts[];",
             f"const char* const k{class_suffix(code)}Texts[] = {{"]
    for m in messages:
        value = m["en"] if is_english else texts.get(m["key"])
        value = positional(value, m["params"]) if value is not None else None
        lines.append(f"    {c_string(value) if value is not None else 'nullptr'},")
    lines += ["};", "", "}  // namespace brelmx::l10n", ""]
    return "\n".join(lines)


def generate_source(messages, languages):
    lines = ["// Generated from catalogue.json by generate_localizations.py; do not edit.",
             '#include "app_localizations.h"', "", "#include <QHash>", "",
             '#include "locale_codes.h"', '#include "plural_rules.h"', "",
             "namespace brelmx::l10n {", ""]
    for code in languages:
        lines.append(f"extern const char* const k{class_suffix(code)}Texts[];")
    lines += ["", "namespace {", "const char* const kKeys[] = {"]
    lines += [f'    "{m["key"]}",' for m in messages]
    lines += ["};", "const int kParameterCounts[] = {"]
    lines += ["    " + ", ".join(str(len(m["params"])) for m in messages[i:i + 40]) + ","
              for i in range(0, len(messages), 40)]
    lines += ["};", "", "const QHash<QString, int>& keyIndex() {",
              "  static const QHash<QString, int> index = [] {",
              "    QHash<QString, int> h;", "    h.reserve(kMessageCount);",
              "    for (int i = 0; i < kMessageCount; ++i) h.insert(QString::fromLatin1(kKeys[i]), i);",
              "    return h;", "  }();", "  return index;", "}", "}  // namespace", ""]
    lines += [
        "AppLocalizations::AppLocalizations(QString localeName, const char* const* table, const AppLocalizations* parent)",
        "    : m_localeName(std::move(localeName)), m_table(table), m_parent(parent) {}", "",
        "int AppLocalizations::indexOf(QStringView key) { return keyIndex().value(key.toString(), -1); }",
        "QString AppLocalizations::keyAt(int index) {",
        "  return index >= 0 && index < kMessageCount ? QString::fromLatin1(kKeys[index]) : QString();", "}",
        "int AppLocalizations::parameterCount(int index) {",
        "  return index >= 0 && index < kMessageCount ? kParameterCounts[index] : -1;", "}", "",
        "bool AppLocalizations::translates(int index) const {",
        "  return index >= 0 && index < kMessageCount && m_table[index] != nullptr;", "}", "",
        "const char* AppLocalizations::pattern(int index) const {",
        "  if (m_table[index]) return m_table[index];",
        "  return m_parent ? m_parent->pattern(index) : kEnTexts[index];", "}", "",
        "QString AppLocalizations::text(int index) const { return QString::fromUtf8(pattern(index)); }", "",
        "QString AppLocalizations::format(int index, const QVariantList& args) const {",
        "  return PluralRules::fill(QString::fromUtf8(pattern(index)), args, m_localeName);", "}", "",
        "QString AppLocalizations::byName(QStringView key, const QVariantList& args) const {",
        "  const int index = indexOf(key);",
        "  if (index < 0) return {};",
        "  return kParameterCounts[index] == 0 ? text(index) : format(index, args);", "}", ""]
    for code in languages:
        cls = "AppLocalizations" + class_suffix(code)
        table = f"k{class_suffix(code)}Texts"
        if code == "zh_TW":
            lines.append(f'{cls}::{cls}() : AppLocalizationsZh(QStringLiteral("zh_TW"), {table}) {{}}')
        else:
            lines.append(f'{cls}::{cls}() : AppLocalizations(QStringLiteral("{code}"), {table}, nullptr) {{}}')
        if code == "zh":
            # Traditional Chinese falls back to Simplified Chinese, then English.
            lines.append(f"{cls}::{cls}(QString localeName, const char* const* table)"
                         f" : AppLocalizations(std::move(localeName), table, new AppLocalizationsZh()) {{}}")
    codes = [c for c in languages if c != "zh_TW"]
    lines += ["", "bool isSupported(const QString& languageCode) {",
              "  static const QStringList codes = {" + ", ".join(f'QStringLiteral("{c}")' for c in codes) + "};",
              "  return codes.contains(LocaleCodes::canonicalLanguage(languageCode));", "}", "",
              "std::unique_ptr<AppLocalizations> lookupAppLocalizations(const QString& language, const QString& script,",
              "                                                         const QString& country) {",
              "  const QString lang = LocaleCodes::canonicalLanguage(language);",
              "  const QString region = LocaleCodes::canonicalCountry(country);",
              '  if (lang == QLatin1String("zh") && region == QLatin1String("TW")) return std::make_unique<AppLocalizationsZhTw>();']
    for c in codes:
        lines.append(f'  if (lang == QLatin1String("{c}")) return std::make_unique<AppLocalizations{class_suffix(c)}>();')
    lines += ["  QStringList parts;",
              "  for (const QString& part : {language, script, country}) {",
              "    if (!part.isEmpty()) parts << part;", "  }",
              '  throw UnsupportedLocaleError(("AppLocalizations.delegate failed to load unsupported locale \\"" +',
              '                                parts.join(QLatin1Char(\'_\')) +',
              '                                QStringLiteral("\\". This is likely an issue with the generation of "',
              '                                               "the localisation classes."))',
              "                                   .toStdString());", "}", "",
              "}  // namespace brelmx::l10n", ""]
    return "\n".join(lines)


def generate_qml(messages):
    h = ["// Generated from catalogue.json by generate_localizations.py; do not edit.", "#pragma once", "",
         "#include <QObject>", "#include <QVariant>", "#include <QtQml/qqmlregistration.h>", "#include <memory>", "",
         '#include "app_localizations.h"', "", "namespace brelmx::l10n {", "",
         "// The messages of the current language for QML. Setting `language` loads another",
         "// language object and re-evaluates every binding that reads a message.",
         "class AppLocalizationsQml : public QObject {", "  Q_OBJECT", "  QML_NAMED_ELEMENT(L10n)", "  QML_SINGLETON",
         "  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)",
         "  Q_PROPERTY(QString localeName READ localeName NOTIFY languageChanged)",
         "  Q_PROPERTY(bool rtl READ rtl NOTIFY languageChanged)"]
    for m in messages:
        if not m["params"]:
            name = member_name(m["key"])
            h.append(f"  Q_PROPERTY(QString {name} READ {name} NOTIFY languageChanged)")
    h += [" public:", "  explicit AppLocalizationsQml(QObject* parent = nullptr);",
          "  QString language() const { return m_language; }",
          "  // Accepts a language code, optionally with its country (\"zh_TW\"); an unsupported one is ignored.",
          "  void setLanguage(const QString& language);",
          "  QString localeName() const { return m_current->localeName(); }",
          "  bool rtl() const;", "  const AppLocalizations& current() const { return *m_current; }", "",
          "  Q_INVOKABLE QString text(const QString& key, const QVariantList& args = {}) const {",
          "    return m_current->byName(key, args);", "  }"]
    for m in messages:
        name = member_name(m["key"])
        if m["params"]:
            sig = ", ".join(f"const QVariant& a{i}" for i in range(len(m["params"])))
            conv = []
            for i, p in enumerate(m["params"]):
                conv.append(f"a{i}.toLongLong()" if p["type"] == "int" else (f"a{i}.toString()" if p["type"] == "String" else f"a{i}"))
            h.append(f"  Q_INVOKABLE QString {name}({sig}) const {{ return m_current->{name}({', '.join(conv)}); }}")
        else:
            h.append(f"  QString {name}() const {{ return m_current->{name}(); }}")
    h += [" signals:", "  void languageChanged();", "", " private:", "  QString m_language;",
          "  std::unique_ptr<AppLocalizations> m_current;", "};", "", "}  // namespace brelmx::l10n", ""]
    return "\n".join(h)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--catalogue", required=True)
    parser.add_argument("--lang-dir")
    parser.add_argument("--out")
    parser.add_argument("--check-only", action="store_true")
    parser.add_argument("--scan", nargs="*", default=[])
    args = parser.parse_args()

    catalogue = load_catalogue(args.catalogue)
    messages = catalogue["messages"]
    languages = catalogue["languages"]
    if "en" not in languages or "zh" not in languages or "zh_TW" not in languages:
        fail("the catalogue must list en, zh and zh_TW")
    by_key = {m["key"]: m for m in messages}
    scan_qml(args.scan, by_key)
    if args.check_only:
        return
    if not args.lang_dir or not args.out:
        fail("--lang-dir and --out are required")
    os.makedirs(args.out, exist_ok=True)

    untranslated = []
    for code in languages:
        if code == "en":
            write(os.path.join(args.out, "app_localizations_en.cpp"), generate_table("en", messages, {}, True))
            continue
        texts = load_language(os.path.join(args.lang_dir, code + ".json"), by_key)
        missing = len(messages) - len(texts)
        if missing:
            untranslated.append(f"{code}: {missing}")
        write(os.path.join(args.out, f"app_localizations_{code.lower()}.cpp"),
              generate_table(code, messages, texts, False))
    write(os.path.join(args.out, "app_localizations.h"), generate_header(messages, languages))
    write(os.path.join(args.out, "app_localizations.cpp"), generate_source(messages, languages))
    write(os.path.join(args.out, "app_localizations_qml.h"), generate_qml(messages))
    if untranslated:
        print("localisation: keys without a translation (English is shown): " + ", ".join(untranslated))


if __name__ == "__main__":
    main()
