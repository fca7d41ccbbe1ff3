#!/usr/bin/env python3
"""Checks every language file against the English texts of the catalogue.

Per language it prints one coverage line. It fails (exit status 1) on a structural fault in any
language: a placeholder missing or added, a lost or added line break, a name that must stay in
Latin letters written otherwise, a text not mainly in the language's script, a changed
ellipsis, a word the rules list as misleading in that language, a search token of the English
text that the translation does not keep as written, a plural block of the English text dropped
(unless the language has no plural forms or writes the count apart after a colon), or figures in
another digit script than the one the language's texts use. In the English texts it fails on a
whole-number count before a fixed plural noun ("{1} days" reads "1 days") without a plural block. A language listed as complete in the rules also fails when a key has no text of its
own (or of the language it inherits from) or shows the English text where no rule allows it.
"""

import argparse
import json
import os
import re
import sys
import unicodedata

PLACEHOLDER = re.compile(r"\{(\w+)(?:,plural,one\{[^{}]*\}other\{[^{}]*\})?\}")
PLURAL = re.compile(r"\{(\w+),plural,")
# A count followed by a plural noun, with at most one word between ("{1} active connections").
COUNTED_NOUN = r"\{%s\}\s+(?:[A-Za-z]+\s+)?([A-Za-z]+s)\b"
# Words ending in "s" that are no plural noun.
NOT_PLURAL = {"is", "was", "has", "this", "its", "across", "plus", "bonus", "status", "as", "us", "always",
              "access", "process", "success", "progress", "address", "express", "less"}
LATIN_WORD = re.compile(r"[A-Za-z][A-Za-z0-9'’\-]*")
# Addresses, file and host names (bit.ly/xyz, scan_report.json, legal@example.com) are not words.
ADDRESS = re.compile(r"[^\s()«»\"']*[A-Za-z0-9][._/@:][A-Za-z0-9][^\s()«»\"']*")
ELLIPSIS_ENDINGS = ("...", "…")


def load_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def placeholders(text):
    return {m.group(1) for m in PLACEHOLDER.finditer(text)}


def plural_arguments(text):
    return {m.group(1) for m in PLURAL.finditer(text)}


def digit_script(ch):
    """"ASCII" for 0-9, else the Unicode name's script ("BENGALI", "EXTENDED ARABIC-INDIC")."""
    if "0" <= ch <= "9":
        return "ASCII"
    return unicodedata.name(ch, "OTHER DIGIT").split(" DIGIT")[0]


def script_of(ch):
    name = unicodedata.name(ch, "")
    if name.startswith("CJK UNIFIED") or name.startswith("CJK COMPATIBILITY IDEOGRAPH"):
        return "HAN"
    if name.startswith("HIRAGANA") or name.startswith("KATAKANA"):
        return "KANA"
    for script in ("LATIN", "ARABIC", "CYRILLIC", "HANGUL", "BENGALI", "DEVANAGARI", "MYANMAR"):
        if name.startswith(script):
            return script
    return "OTHER"


class Checker:
    def __init__(self, catalogue, rules):
        self.messages = catalogue["messages"]
        self.languages = [c for c in catalogue["languages"] if c != "en"]
        self.rules = rules
        self.terms = sorted(rules.get("keepTerms", []), key=len, reverse=True)
        self.term_patterns = {t: re.compile(r"(?<![A-Za-z])" + re.escape(t) + r"(?![A-Za-z])") for t in self.terms}
        self.names = set(rules.get("names", []))
        self.misleading = {code: [(re.compile(t["pattern"], re.IGNORECASE), t) for t in terms]
                           for code, terms in rules.get("misleadingTerms", {}).items()}

    def kept_terms(self, english):
        return [t for t in self.terms if self.term_patterns[t].search(english)]

    def strip_names(self, text):
        """The text without placeholders, addresses and names: the kept terms, the rules' other names,
        acronyms (VPN, QR) and words with an inner capital or a digit (iMessage, H264). Every
        other Latin word counts as a word of the text."""
        text = ADDRESS.sub(" ", PLACEHOLDER.sub(" ", text))
        for t in self.terms:
            text = self.term_patterns[t].sub(" ", text)

        def keep_unless_name(m):
            w = m.group(0)
            named = (w in self.names or (len(w) > 1 and w.isupper())
                     or any(c.isupper() or c.isdigit() for c in w[1:]))
            return " " if named else w
        return LATIN_WORD.sub(keep_unless_name, text)

    def has_words(self, text):
        return any(ch.isalpha() for ch in self.strip_names(text))

    def script_fault(self, code, text):
        want = self.rules["scripts"].get(code)
        if not want:
            return None
        counts = {}
        for ch in self.strip_names(text):
            if ch.isalpha():
                s = script_of(ch)
                counts[s] = counts.get(s, 0) + 1
        total = sum(counts.values())
        if not total:
            return None
        wanted = {"KANA_HAN": ("KANA", "HAN")}.get(want, (want,))
        own = sum(counts.get(s, 0) for s in wanted)
        if own * 2 <= total:
            found = ", ".join(f"{s.lower()} {n}" for s, n in sorted(counts.items()))
            return f"the text is not mainly in the {want.lower().replace('_', ' or ')} script (letters: {found})"
        return None

    def plural_faults(self, code, english, text):
        if code in self.rules.get("noPluralForms", []):
            return []
        faults = []
        for name in sorted(plural_arguments(english) - plural_arguments(text)):
            if re.search(r":\s*\{" + re.escape(name) + r"\}", text):
                continue  # the count stands apart from any noun
            faults.append(f"dropped the plural block of {{{name}}}: keep {{{name},plural,one{{...}}other{{...}}}} "
                          f"(empty endings where the noun does not change) or write the count after a colon")
        return faults

    def english_count_faults(self, m):
        """A whole-number count before a fixed plural noun reads "1 days": the English text gives the
        noun its forms in a plural block."""
        faults = []
        counts = [p["name"] for p in m["params"] if p["type"] == "int"]
        for name in sorted(set(counts) - plural_arguments(m["en"])):
            found = re.search(COUNTED_NOUN % re.escape(name), m["en"])
            if found and found.group(1).lower() not in NOT_PLURAL:
                faults.append(f"en: key {m['key']}: counts {{{name}}} with the fixed plural {found.group(1)!r}: write "
                              f"{{{name},plural,one{{...}}other{{...}}}} after the noun's stem")
        return faults

    def digit_fault(self, code, key, text):
        """Figures of a fixed text (placeholders, addresses and names aside) in the language's one digit script."""
        if key in self.rules.get("asciiDigitKeys", []):
            return None
        want = self.rules.get("digits", {}).get(code, "ASCII")
        found = {}
        for ch in self.strip_names(text):
            if ch.isdigit():
                found.setdefault(digit_script(ch), []).append(ch)
        for script in sorted(s for s in found if s != want):
            return (f"writes {script.lower()} digits ({''.join(found[script])}) where this language's texts "
                    f"use {want.lower()} digits")
        return None

    def structural_faults(self, code, m, text):
        english = m["en"]
        faults = []
        want, have = placeholders(english), placeholders(text)
        dropped = set(self.rules.get("placeholderDrops", {}).get(m["key"], {}).get(code, []))
        for name in sorted(want - have - dropped):
            faults.append(f"placeholder {{{name}}} is missing")
        for name in sorted(have - want):
            faults.append(f"placeholder {{{name}}} is not in the English text")
        if english.count("\n") != text.count("\n"):
            faults.append(f"has {text.count(chr(10)) + 1} lines where the English text has {english.count(chr(10)) + 1}")
        elif text.endswith("\n") and not english.endswith("\n"):
            faults.append("ends with a line break")
        for term in self.kept_terms(english):
            if not self.term_patterns[term].search(text):
                faults.append(f"lost the name {term!r}, which stays in Latin letters")
        if m["key"] not in self.rules.get("freeEllipsis", []):
            for ending in ELLIPSIS_ENDINGS:
                if english.endswith(ending) and not text.endswith(ending):
                    faults.append(f"must end with {'three full stops' if ending == '...' else 'the ellipsis character'} as the English text does")
            if "…" in text and "…" not in english:
                faults.append("uses the ellipsis character where the English text has none")
        if text != english:
            fault = self.script_fault(code, text)
            if fault:
                faults.append(fault)
        faults += self.plural_faults(code, english, text)
        digits = self.digit_fault(code, m["key"], text)
        if digits:
            faults.append(digits)
        for token in self.rules.get("verbatimTokens", {}).get(m["key"], []):
            if token not in text:
                faults.append(f"translates the search token {token!r}, which is matched as written")
        for pattern, term in self.misleading.get(code, []):
            if m["key"] in term.get("except", []) or not re.search(term.get("english", ""), english, re.IGNORECASE):
                continue
            found = pattern.search(text)
            if found:
                faults.append(f"uses {found.group(0)!r}, which reads as {term['readsAs']}; write {term['instead']}")
        return faults

    def check_language(self, code, texts, parent_texts):
        """Returns (coverage line, structural faults, completeness faults)."""
        allowed = self.rules.get("englishAllowed", {})
        structural, completeness = [], []
        own = inherited = english_by_rule = missing = unexplained = 0
        for m in self.messages:
            key = m["key"]
            text = texts.get(key)
            if text is None and key in parent_texts:
                inherited += 1
                continue
            if text is None:
                missing += 1
                completeness.append(f"{code}: key {key} has no translation")
                continue
            structural += [f"{code}: key {key}: {f}" for f in self.structural_faults(code, m, text)]
            if text == m["en"] and self.has_words(text):
                if code in allowed.get(key, []):
                    english_by_rule += 1
                else:
                    unexplained += 1
                    completeness.append(f"{code}: key {key} shows the English text {m['en']!r}, "
                                        f"which no rule lets this language keep")
                continue
            own += 1
        total = len(self.messages)
        covered = total - missing - unexplained
        status = "complete" if code in self.rules.get("complete", []) else "in progress"
        line = (f"{code}: {covered}/{total} ({100.0 * covered / total:.1f} %), {own} own, {inherited} inherited, "
                f"{english_by_rule} English by rule, {unexplained} unexplained English, {missing} missing; {status}")
        return line, structural, completeness

    def check(self, lang_dir):
        lines, faults = [], []
        for m in self.messages:
            faults += self.english_count_faults(m)
        texts_of = {}
        for code in self.languages:
            path = os.path.join(lang_dir, code + ".json")
            texts_of[code] = load_json(path) if os.path.exists(path) else {}
        for code in self.languages:
            parent = self.rules.get("inherits", {}).get(code)
            line, structural, completeness = self.check_language(code, texts_of[code], texts_of.get(parent, {}))
            lines.append(line)
            faults += structural
            if code in self.rules.get("complete", []):
                faults += completeness
        return lines, faults


def main(argv=None):
    parser = argparse.ArgumentParser()
    parser.add_argument("--catalogue", required=True)
    parser.add_argument("--lang-dir", required=True)
    parser.add_argument("--rules", required=True)
    parser.add_argument("--stamp", help="touched when the check passes")
    args = parser.parse_args(argv)
    checker = Checker(load_json(args.catalogue), load_json(args.rules))
    lines, faults = checker.check(args.lang_dir)
    for line in lines:
        print("translations: " + line)
    for fault in faults:
        print("translation error: " + fault, file=sys.stderr)
    if faults:
        return 1
    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
