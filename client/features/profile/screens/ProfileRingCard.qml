import QtQuick
import BrelmX.Ui

// A card of the plan tab with a ring: the ring's fill and centre, beside it an icon, a title,
// a status line and chips. The card map names its colours.
GlassCard {
    id: card
    required property var entry
    property string centre: ""
    property string centreSmall: ""
    property string centreLabel: ""
    property real centreSize: 21
    readonly property color tone: Brand.tone(Brand.dark, card.entry.accent || "lime")
    width: parent ? parent.width : 0
    padding: 16
    fillColor: Brand.withOpacity(Brand.tone(Brand.dark, card.entry.glow || card.entry.accent || "lime"), 0.07)
    Item {
        width: parent.width
        height: Math.max(ring.height, side.implicitHeight)
        ProfileRing {
            id: ring
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            fill: card.entry.fill || 0
            tone: card.tone
            Column {
                anchors.centerIn: parent
                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: card.centre; color: Brand.ink; font.pixelSize: card.centreSize; font.weight: Font.Bold }
                AppText { anchors.horizontalCenter: parent.horizontalCenter; visible: text.length > 0; text: card.centreSmall; color: Brand.ink; font.pixelSize: TextSize.footnote }
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, ring.width - 20)
                    horizontalAlignment: Text.AlignHCenter
                    visible: text.length > 0; text: card.centreLabel; color: Brand.muted; font.pixelSize: TextSize.tiny
                    elide: Text.ElideRight
                }
            }
        }
        Column {
            id: side
            anchors.left: ring.right; anchors.leftMargin: 16
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            Row {
                width: parent.width
                spacing: 8
                AppIcon { id: glyph; source: card.entry.icon || ""; size: 18; color: card.tone; anchors.verticalCenter: parent.verticalCenter }
                AppText {
                    width: parent.width - glyph.width - 8
                    horizontalAlignment: Text.AlignLeft
                    text: card.entry.title || ""; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.Bold
                    elide: Text.ElideRight; anchors.verticalCenter: parent.verticalCenter
                }
            }
            AppText {
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.Wrap
                maximumLineCount: 4
                text: card.entry.line || ""
                color: Brand.tone(Brand.dark, card.entry.lineColour || "neutral")
                font.pixelSize: TextSize.small
            }
            Flow {
                width: parent.width
                spacing: 6
                Repeater {
                    model: card.entry.chips || []
                    delegate: GlassPill {
                        required property var modelData
                        text: modelData.text
                        tint: Brand.tone(Brand.dark, modelData.colour)
                        icon: modelData.icon
                        iconSize: 13
                        fillOpacity: 0.12
                        outlineOpacity: 0
                        tight: false
                    }
                }
            }
        }
    }
}
