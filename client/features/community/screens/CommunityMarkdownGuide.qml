pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// The seven Markdown forms a post understands, each beside its meaning, and "Got it".
GlassSheet {
    id: root
    objectName: "communityMarkdownGuide"
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    // Written here, so no C++ type names the rows.
    readonly property var rows: [
        { syntax: "**bold**", label: L10n.boldText },
        { syntax: "*italic*", label: L10n.italicText },
        { syntax: "`code`", label: L10n.inlineCode },
        { syntax: "```\ncode block\n```", label: L10n.codeBlock },
        { syntax: "- item", label: L10n.bulletList },
        { syntax: "1. item", label: L10n.numberedList },
        { syntax: "[text](url)", label: L10n.linkLabel }
    ]
    Column {
        x: 20
        width: root.width - 40
        spacing: 12
        Item { width: 1; height: 6 }
        AppText { text: L10n.markdownGuide; color: root.textColor; font.pixelSize: TextSize.headline; font.weight: Font.Bold }
        Repeater {
            model: root.rows
            delegate: Row {
                id: guideRow
                // A row of the literal above.
                required property var modelData
                spacing: 12
                Rectangle {
                    width: 130
                    height: syntaxText.implicitHeight + 12
                    radius: 6
                    color: Brand.withOpacity(Brand.text2, 0.15)
                    Text { id: syntaxText; x: 8; y: 6; width: parent.width - 16; text: guideRow.modelData.syntax; textFormat: Text.PlainText; color: root.textColor; font.family: "monospace"; font.pixelSize: TextSize.small }
                }
                AppText { anchors.verticalCenter: parent.verticalCenter; text: guideRow.modelData.label; color: Brand.text2; font.pixelSize: TextSize.body }
            }
        }
        BrandButton { objectName: "communityMarkdownGotIt"; label: L10n.gotIt; onClicked: root.close(null) }
        Item { width: 1; height: 20 }
    }
}
