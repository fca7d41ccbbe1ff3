pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui

// One service: its icon in a tinted square, the title with its badge, the subtitle, the status
// pill, three selling points and a full-width button in the card's colour.
GlassCard {
    id: root
    required property var entry
    signal buttonTapped()
    readonly property color tone: Brand.tone(Brand.dark, entry.tone === "accent" ? "pink" : entry.tone, Brand.ink)
    readonly property color statusTone: Brand.tone(Brand.dark, entry.statusTone === "accent" ? "pink" : entry.statusTone, Brand.ink)
    padding: 16
    radius: 20
    borderColor: Brand.withOpacity(tone, 0.2)
    Column {
        id: body
        width: parent.width
        spacing: 14
        // The card's own tap, but not on its button: a handler beneath the button sees the same
        // tap, and a tap on "Disconnect" must not also open the home route.
        TapHandler {
            enabled: root.entry.tappable
            onTapped: (point) => {
                if (!button.contains(button.mapFromItem(body, point.position))) root.tapped();
            }
        }
        Item {
            width: parent.width
            height: 48
            Rectangle {
                id: square
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: 48; height: 48; radius: 14
                color: Brand.withOpacity(root.tone, 0.14)
                AppIcon { anchors.centerIn: parent; source: root.entry.icon; size: 24; color: root.tone }
            }
            Column {
                anchors.left: square.right; anchors.leftMargin: 12
                anchors.right: status.left; anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Row {
                    width: parent.width
                    spacing: 6
                    AppText {
                        id: title
                        objectName: "servicesCardTitle"
                        width: Math.min(implicitWidth, parent.width - (badge.visible ? badge.width + 6 : 0))
                        horizontalAlignment: Text.AlignLeft
                        text: root.entry.title; color: Brand.ink
                        font.pixelSize: TextSize.titleLarge; font.weight: Font.Bold
                        fontSizeMode: Text.HorizontalFit; minimumPixelSize: 12
                    }
                    GlassPill {
                        id: badge
                        anchors.verticalCenter: title.verticalCenter
                        visible: root.entry.badge.length > 0
                        text: root.entry.badge; tint: Brand.pinkInk
                    }
                }
                AppText {
                    width: parent.width
                    horizontalAlignment: Text.AlignLeft
                    text: root.entry.subtitle; color: Brand.muted; font.pixelSize: TextSize.footnote
                    elide: Text.ElideRight; maximumLineCount: 1
                }
            }
            GlassPill {
                id: status
                objectName: "servicesCardStatus"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: root.entry.status; tint: root.statusTone
            }
        }
        Column {
            width: parent.width
            spacing: 6
            Repeater {
                model: root.entry.features
                delegate: Row {
                    id: feature
                    required property string modelData
                    width: parent.width
                    spacing: 8
                    AppIcon { source: "assets/icons/check_circle.svg"; size: 16; color: root.tone; anchors.verticalCenter: parent.verticalCenter }
                    AppText {
                        width: feature.width - 24
                        horizontalAlignment: Text.AlignLeft
                        text: feature.modelData; color: Brand.ink; font.pixelSize: TextSize.footnote
                        elide: Text.ElideRight
                    }
                }
            }
        }
        Rectangle {
            id: button
            objectName: "servicesCardButton"
            width: parent.width
            height: 44
            radius: 14
            color: root.tone
            AppText {
                anchors.centerIn: parent
                text: root.entry.button; color: "white"
                font.pixelSize: TextSize.callout; font.weight: Font.DemiBold
            }
            InkWell { anchors.fill: parent; radius: 14; onTapped: root.buttonTapped() }
        }
    }
}
