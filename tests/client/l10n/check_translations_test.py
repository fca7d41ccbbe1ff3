"""The translation checker: each seeded fault gives its own message; sound texts pass."""

import contextlib
import io
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.environ.get("BRELMX_L10N_DIR", os.path.join(os.path.dirname(__file__), "../../../client/l10n")))
import check_translations  # noqa: E402

CATALOGUE = {
    "languages": ["en", "fa", "ja", "ru", "zh", "zh_TW"],
    "messages": [
        {"key": "connectTo", "params": [{"name": "server", "type": "String"}], "en": "Connect to {server}"},
        {"key": "devicesFound", "params": [{"name": "count", "type": "int"}],
         "en": "{count} device{count,plural,one{}other{s}} found"},
        {"key": "twoLines", "params": [], "en": "First line\nSecond line"},
        {"key": "openApp", "params": [], "en": "Open BrelmVPN"},
        {"key": "loadingDots", "params": [], "en": "Loading..."},
        {"key": "protocolName", "params": [], "en": "WireGuard"},
        {"key": "settings", "params": [], "en": "Settings"},
        {"key": "exported", "params": [], "en": "Results exported to scan_report.json"},
    ],
}
SOUND = {
    # Persian nouns do not change after a count: the plural block stays, with two empty endings.
    "fa": {"connectTo": "اتصال به {server}", "devicesFound": "{count} دستگاه{count,plural,one{}other{}} پیدا شد",
           "twoLines": "خط اول\nخط دوم", "openApp": "باز کردن BrelmVPN", "loadingDots": "در حال بارگذاری...",
           "protocolName": "WireGuard", "settings": "تنظیمات",
           # A file name is not an English word left in the text.
           "exported": "در scan_report.json ذخیره شد"},
    "ja": {"connectTo": "{server} に接続", "settings": "Settings"},
    "ru": {"settings": "Настройки"},
    "zh": {"settings": "设置", "openApp": "打开 BrelmVPN"},
    "zh_TW": {"settings": "設定"},
}
RULES = {"complete": ["fa"], "inherits": {"zh_TW": "zh"},
         "keepTerms": ["BrelmVPN", "VPN", "WireGuard"],
         "scripts": {"fa": "ARABIC", "ja": "KANA_HAN", "ru": "CYRILLIC", "zh": "HAN", "zh_TW": "HAN"},
         "englishAllowed": {"settings": ["ja"]}, "placeholderDrops": {}, "freeEllipsis": [],
         "noPluralForms": ["ja", "zh", "zh_TW"], "digits": {"fa": "EXTENDED ARABIC-INDIC"},
         "asciiDigitKeys": ["twoLines"]}


class CheckTranslationsTest(unittest.TestCase):
    def run_checker(self, changes=None, rules=None, catalogue=None):
        """Runs the command line over the fixture with `changes` ({code: {key: text or None}})."""
        langs = {code: dict(texts) for code, texts in SOUND.items()}
        for code, texts in (changes or {}).items():
            for key, text in texts.items():
                if text is None:
                    langs[code].pop(key, None)
                else:
                    langs[code][key] = text
        with tempfile.TemporaryDirectory() as d:
            os.mkdir(os.path.join(d, "lang"))
            for name, data in (("catalogue.json", catalogue or CATALOGUE), ("rules.json", rules or RULES)):
                with open(os.path.join(d, name), "w", encoding="utf-8") as f:
                    json.dump(data, f, ensure_ascii=False)
            for code, texts in langs.items():
                with open(os.path.join(d, "lang", code + ".json"), "w", encoding="utf-8") as f:
                    json.dump(texts, f, ensure_ascii=False)
            out, err = io.StringIO(), io.StringIO()
            with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
                status = check_translations.main([
                    "--catalogue", os.path.join(d, "catalogue.json"), "--lang-dir", os.path.join(d, "lang"),
                    "--rules", os.path.join(d, "rules.json")])
            return status, out.getvalue(), err.getvalue()

    def test_sound_texts_pass_with_a_coverage_line_per_language(self):
        status, out, err = self.run_checker()
        self.assertEqual(status, 0, err)
        self.assertEqual(err, "")
        self.assertIn("translations: fa: 8/8 (100.0 %), 8 own, 0 inherited, 0 English by rule, "
                      "0 unexplained English, 0 missing; complete", out)
        self.assertIn("translations: ja: 2/8 (25.0 %), 1 own, 0 inherited, 1 English by rule", out)
        self.assertIn("translations: zh_TW: 2/8 (25.0 %), 1 own, 1 inherited", out)
        self.assertEqual(len(out.splitlines()), 5)

    def test_each_fault_gives_its_own_message(self):
        cases = [
            ("missing placeholder", {"fa": {"connectTo": "اتصال به سرور"}},
             "fa: key connectTo: placeholder {server} is missing"),
            ("added placeholder", {"ja": {"connectTo": "{server} に接続 {port}"}},
             "ja: key connectTo: placeholder {port} is not in the English text"),
            ("plural placeholder missing", {"ru": {"devicesFound": "Найдено устройств"}},
             "ru: key devicesFound: placeholder {count} is missing"),
            ("lost line break", {"fa": {"twoLines": "خط اول خط دوم"}},
             "fa: key twoLines: has 1 lines where the English text has 2"),
            ("trailing line break", {"fa": {"settings": "تنظیمات\n"}},
             "fa: key settings: has 2 lines where the English text has 1"),
            ("English leftover in a complete language", {"fa": {"twoLines": "First line\nSecond line"}},
             "fa: key twoLines shows the English text 'First line\\nSecond line', which no rule lets"),
            ("wrong script", {"ru": {"settings": "Настройкиسیب", "openApp": "设置 BrelmVPN"}},
             "ru: key openApp: the text is not mainly in the cyrillic script (letters: han 2)"),
            ("English words inside a translation", {"fa": {"loadingDots": "Loading در حال..."}},
             "fa: key loadingDots: the text is not mainly in the arabic script"),
            ("kana or Han for Japanese", {"ja": {"connectTo": "{server} 접속"}},
             "ja: key connectTo: the text is not mainly in the kana or han script (letters: hangul 2)"),
            ("kept name written otherwise", {"fa": {"openApp": "باز کردن برلم"}},
             "fa: key openApp: lost the name 'BrelmVPN', which stays in Latin letters"),
            ("ellipsis changed", {"fa": {"loadingDots": "در حال بارگذاری…"}},
             "fa: key loadingDots: must end with three full stops as the English text does"),
            ("missing key in a complete language", {"fa": {"settings": None}},
             "fa: key settings has no translation"),
            ("dropped plural block", {"fa": {"devicesFound": "{count} دستگاه پیدا شد"}},
             "fa: key devicesFound: dropped the plural block of {count}"),
            ("count beside its noun without the plural block", {"ru": {"devicesFound": "Найдено {count} устройств"}},
             "ru: key devicesFound: dropped the plural block of {count}"),
            ("Latin digits among Persian ones", {"fa": {"settings": "تنظیمات ۲ و 3"}},
             "fa: key settings: writes ascii digits (3) where this language's texts use extended arabic-indic digits"),
            ("native digits in a language of ASCII digits", {"ru": {"settings": "Настройки ২"}},
             "ru: key settings: writes bengali digits (২) where this language's texts use ascii digits"),
        ]
        for name, changes, message in cases:
            with self.subTest(name):
                status, _, err = self.run_checker(changes)
                self.assertEqual(status, 1, name)
                self.assertIn("translation error: " + message, err)

    def test_incomplete_language_reports_gaps_without_failing(self):
        status, out, err = self.run_checker({"ja": {"settings": None, "openApp": "Open BrelmVPN"}},
                                            rules=dict(RULES, englishAllowed={}))
        self.assertEqual(status, 0, err)
        self.assertIn("translations: ja: 1/8 (12.5 %), 1 own, 0 inherited, 0 English by rule, "
                      "1 unexplained English, 6 missing; in progress", out)

    def test_rules_explain_english_and_listed_drops(self):
        rules = dict(RULES, englishAllowed={"twoLines": ["fa"]},
                     placeholderDrops={"connectTo": {"fa": ["server"]}})
        status, out, err = self.run_checker({"fa": {"twoLines": "First line\nSecond line",
                                                    "connectTo": "اتصال"}}, rules=rules)
        self.assertEqual(status, 0, err)
        self.assertIn("fa: 8/8 (100.0 %), 7 own, 0 inherited, 1 English by rule", out)

    def test_misleading_words_and_translated_search_tokens_fail(self):
        # "Settings" has no "claim" in it: the Persian word is judged only where the English says so.
        rules = dict(RULES, misleadingTerms={"fa": [{"pattern": "خرید", "english": "claim|settings",
                                                    "readsAs": "a purchase", "instead": "دریافت",
                                                    "except": ["openApp"]}]},
                     verbatimTokens={"exported": ["scan_report.json"]})
        status, _, err = self.run_checker({"fa": {"settings": "خرید تنظیمات", "openApp": "خرید BrelmVPN"}},
                                          rules=rules)
        self.assertEqual(status, 1)
        self.assertIn("translation error: fa: key settings: uses 'خرید', which reads as a purchase; write دریافت", err)
        self.assertNotIn("openApp", err)
        status, _, err = self.run_checker({"fa": {"exported": "در گزارش_اسکن ذخیره شد"}}, rules=rules)
        self.assertEqual(status, 1)
        self.assertIn("fa: key exported: translates the search token 'scan_report.json', which is matched as written", err)
        status, _, err = self.run_checker(rules=rules)
        self.assertEqual(status, 0, err)

    def test_a_count_needs_no_plural_block_without_plural_forms_or_after_a_colon(self):
        # Japanese has no plural forms; Russian writes the count apart, after a colon.
        status, _, err = self.run_checker({"ja": {"devicesFound": "{count} 台のデバイスが見つかりました"},
                                           "ru": {"devicesFound": "Найдено устройств: {count}"}})
        self.assertEqual(status, 0, err)

    def test_an_english_count_before_a_fixed_plural_noun_fails(self):
        def with_english(key, params, english):
            messages = CATALOGUE["messages"] + [{"key": key, "params": params, "en": english}]
            return dict(CATALOGUE, messages=messages)
        count = [{"name": "n", "type": "int"}]
        # Only the English texts are asked: no language must translate the new key.
        open_rules = dict(RULES, complete=[])
        cases = [
            ("a noun after the count", "daysLeft", count, "{n} days left", "counts {n} with the fixed plural 'days'"),
            ("an adjective between", "links", count, "{n} active connections", "counts {n} with the fixed plural 'connections'"),
            ("the second of two counts", "usedOf", [{"name": "a", "type": "int"}, {"name": "b", "type": "int"}],
             "{a} of {b} nodes online", "counts {b} with the fixed plural 'nodes'"),
        ]
        for name, key, params, english, message in cases:
            with self.subTest(name):
                status, _, err = self.run_checker(rules=open_rules, catalogue=with_english(key, params, english))
                self.assertEqual(status, 1, name)
                self.assertIn(f"translation error: en: key {key}: " + message, err)
        sound = [
            ("a plural block", count, "{n} day{n,plural,one{}other{s}} left"),
            ("a text, not a count", [{"name": "n", "type": "String"}], "{n} devices"),
            ("no plural noun", count, "{n} online, {n} is the status"),
        ]
        for name, params, english in sound:
            with self.subTest(name):
                status, _, err = self.run_checker(rules=open_rules, catalogue=with_english("counted", params, english))
                self.assertEqual(status, 0, err)

    def test_figures_that_are_typed_or_named_keep_ascii_digits(self):
        # A key the rules list keeps ASCII digits in every language; a placeholder is no figure.
        status, _, err = self.run_checker({"fa": {"twoLines": "خط 1\nخط ۲", "connectTo": "اتصال به {server} ۱"}})
        self.assertEqual(status, 0, err)

    def test_names_alone_are_not_english_leftovers(self):
        # "WireGuard" is the whole text in both languages: nothing is left to translate.
        status, out, err = self.run_checker()
        self.assertEqual(status, 0, err)
        self.assertNotIn("protocolName", err)

    def test_the_project_catalogue_passes(self):
        here = os.environ.get("BRELMX_L10N_DIR", os.path.join(os.path.dirname(__file__), "../../../client/l10n"))
        out = io.StringIO()
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(io.StringIO()) as err:
            status = check_translations.main(["--catalogue", os.path.join(here, "catalogue.json"),
                                              "--lang-dir", os.path.join(here, "lang"),
                                              "--rules", os.path.join(here, "translation_rules.json")])
        self.assertEqual(status, 0, err.getvalue())
        self.assertEqual(len(out.getvalue().splitlines()), 20)


if __name__ == "__main__":
    unittest.main()
