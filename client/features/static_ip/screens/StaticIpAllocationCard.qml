import QtQuick
import BrelmX.Ui

// One address the user holds: flag, region, the address with its copy button, the status badge
// and the rule chips; a tap elsewhere opens the address's screen.
GlassCard {
    id: root
    // A map of "id", "flag", "title", "address", "badge" ("text", "role") and "chips" ("icon", "text").
    property var card: ({})
    signal opened(var id)
    signal copied(string address)
    objectName: "staticIpAllocation_" + root.card.id
    // The card's own tap: its panel's handler takes presses before anything beneath the panel,
    // and the copy icon's area above it wins where it lies.
    tappable: true
    onTapped: root.opened(root.card.id)
    Column {
        width: parent.width
        spacing: 12
        Row {
            width: parent.width
            spacing: 12
            Rectangle {
                width: 48; height: 48; radius: 14
                color: Brand.faint
                AppText { anchors.centerIn: parent; text: root.card.flag || ""; font.pixelSize: TextSize.figure }
            }
            Column {
                width: parent.width - 60 - badge.width - 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                AppText { objectName: "staticIpAllocationTitle"; width: parent.width; text: root.card.title || ""; color: Brand.ink; font.pixelSize: TextSize.bodyLarge; font.weight: Font.DemiBold; elide: Text.ElideRight }
                Row {
                    spacing: 6
                    AppText { objectName: "staticIpAddress"; text: root.card.address || ""; color: Brand.navActive; font.family: "monospace"; font.pixelSize: TextSize.footnote }
                    AppIcon {
                        objectName: "staticIpCopy"
                        source: "assets/icons/copy.svg"; size: 16; color: Brand.muted
                        MouseArea { anchors.fill: parent; anchors.margins: -8; onClicked: root.copied(root.card.address) }
                    }
                }
            }
            StaticIpStatusBadge {
                id: badge
                anchors.verticalCenter: parent.verticalCenter
                badge: root.card.badge
            }
        }
        Flow {
            width: parent.width
            spacing: 8
            Repeater {
                model: root.card.chips || []
                delegate: GlassPill {
                    required property var modelData
                    size: "chip"
                    height: 28; radius: 10
                    horizontalPadding: 8
                    tight: true
                    tint: Brand.muted
                    textColor: Brand.ink
                    fillColor: Brand.faint
                    outlineOpacity: 0
                    icon: "assets/icons/" + modelData.icon + ".svg"
                    iconSize: 14
                    text: modelData.text
                }
            }
        }
    }
}
