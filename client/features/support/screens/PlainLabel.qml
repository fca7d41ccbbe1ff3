import QtQuick
import BrelmX.Ui

// A brand text that never reads its text as markup: server texts (titles, summaries, tags,
// messages) are shown as the characters they are.
AppText {
    textFormat: Text.PlainText
}
