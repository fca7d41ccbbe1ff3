/*
 * Builds the catalogue JSON that the generator test feeds to the generator. catalogue() wraps
 * message objects in the document around them, and the numbered fixtures supply message objects or
 * a language file's translations, most with one mistake.
 */
#pragma once

#include <QByteArray>

// Catalogues for the generator test, kept out of the moc-scanned source.
inline QByteArray catalogue(const QByteArray& messages) {
  // The messages are pasted in unchecked, so they must be comma-separated objects without a
  // trailing comma.
  return R"({"languages": ["en", "fa", "zh", "zh_TW"], "messages": [)" + messages + "]}";
}
inline QByteArray goodMessages() {
  return R"({"key": "ok", "params": [], "en": "OK"},
            {"key": "attemptOfTotal", "params": [{"name": "attempt", "type": "Object"}, {"name": "total", "type": "Object"}],
             "en": "Attempt {attempt} of {total}"},
            {"key": "found", "params": [{"name": "1", "type": "int"}], "en": "Found {1} device{1,plural,one{}other{s}}"})";
}


// Translates two of the three good messages and leaves out "found".
inline QByteArray fixture0() { return R"({"ok": "تأیید", "attemptOfTotal": "{total}"})"; }
inline QByteArray fixture1() { return R"({"nope": "x"})"; }
inline QByteArray fixture2() { return R"({"attemptOfTotal": "{count}"})"; }
inline QByteArray fixture3() { return R"({"ok": "{"})"; }
inline QByteArray fixture4() { return R"({"key": "ok", "params": [], "en": "OK {x}"})"; }
inline QByteArray fixture5() { return R"({"key": "ok", "params": [], "en": "OK"},
                                                   {"key": "ok", "params": [], "en": "OK"})"; }
