pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App

// The stealth sheet over its StealthSheetController: four levels (or the CDN note), the
// disguise grid and the explanation that opens in place.
ConnectionSheet {
    id: root
    objectName: "stealthSheet"
    property StealthSheetController controller: null
    title: L10n.stealthSheetTitle
    subtitle: L10n.stealthSheetSubtitle
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.controller !== null }
    readonly property color lime: Brand.navActive

    // One column holds the content: a list with a Repeater in it loses the items after it.
    bodyData: Column {
        width: parent ? parent.width : 0
        spacing: 8
        SectionHeader { caption: L10n.stealthLevelTitle; tone: root.textColor }
        GlassCard {
            objectName: "stealthCdnNote"
            visible: root.controller !== null && root.controller.fragmentDisabled
            width: parent ? parent.width : 0
            height: visible ? 64 : 0
            padding: 14
            fillColor: Brand.withOpacity(root.lime, 0.12)
            Row {
                spacing: 12
                width: parent.width
                AppIcon { source: "assets/icons/cloud_check.svg"; size: 22; color: root.lime }
                AppText { width: parent.width - 34; text: L10n.stealthHandledByCdn; wrapMode: Text.Wrap; color: root.textColor }
            }
        }
        Repeater {
            model: root.controller && !root.controller.fragmentDisabled ? root.controller.levels : []
            delegate: Rectangle {
                id: card
                required property var modelData
                required property int index
                objectName: "stealthLevel" + index
                width: parent ? parent.width : 0
                height: 68
                radius: 16
                readonly property color tone: modelData.selected ? root.lime : modelData.color
                color: modelData.selected ? Brand.withOpacity(root.lime, 0.08) : Brand.glassFill
                border.width: modelData.selected ? 1.5 : 1
                border.color: modelData.selected ? Brand.withOpacity(root.lime, 0.6) : Brand.glassBorder
                Behavior on color { ColorAnimation { duration: 200 } }
                Row {
                    id: gauge
                    anchors.left: parent.left
                    anchors.leftMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 3
                    Repeater {
                        model: 3
                        delegate: Rectangle {
                            required property int index
                            anchors.bottom: parent.bottom
                            width: 6
                            height: 8 + 6 * index
                            radius: 2
                            color: index < card.modelData.bars ? card.tone : Brand.withOpacity(root.textColor, 0.15)
                        }
                    }
                }
                Column {
                    anchors.left: gauge.right
                    anchors.leftMargin: 14
                    anchors.right: mark.left
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    AppText { width: parent.width; text: card.modelData.label; font.pixelSize: 15; font.weight: Font.Bold; color: card.modelData.selected ? root.lime : root.textColor }
                    AppText { width: parent.width; text: card.modelData.description; font.pixelSize: 12; color: Brand.withOpacity(root.textColor, 0.6) }
                }
                Rectangle {
                    id: mark
                    anchors.right: parent.right
                    anchors.rightMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    width: 22; height: 22; radius: 11
                    border.width: 2
                    border.color: card.modelData.selected ? root.lime : Brand.withOpacity(root.textColor, 0.2)
                    color: card.modelData.selected ? root.lime : "transparent"
                    AppIcon { anchors.centerIn: parent; visible: card.modelData.selected; source: "assets/icons/check_plain.svg"; size: 14; color: Brand.inkOnBright }
                }
                MouseArea { anchors.fill: parent; onClicked: { const i = card.index; root.later(function() { root.controller.chooseLevel(i); }); } }
            }
        }
        SectionHeader { caption: L10n.disguiseAsTitle; tone: root.textColor }
        AppText { width: parent ? parent.width : 0; text: L10n.disguiseAsSubtitle; wrapMode: Text.Wrap; font.pixelSize: 13; color: Brand.withOpacity(root.textColor, 0.6) }
        Grid {
            id: grid
            objectName: "stealthDisguiseGrid"
            width: parent ? parent.width : 0
            columns: 3
            spacing: 10
            readonly property real tileWidth: (width - 20) / 3
            Repeater {
                model: root.controller ? root.controller.tiles : []
                delegate: Rectangle {
                    id: tile
                    required property var modelData
                    required property int index
                    objectName: "stealthTile" + index
                    width: grid.tileWidth
                    height: width / 0.92
                    radius: 16
                    readonly property color tone: modelData.selected ? root.lime : (Brand.dark ? modelData.color : modelData.colorLight)
                    color: modelData.selected ? Brand.withOpacity(root.lime, 0.1) : Brand.glassFill
                    border.width: modelData.selected ? 1.5 : 1
                    border.color: modelData.selected ? Brand.withOpacity(root.lime, 0.6) : Brand.glassBorder
                    Behavior on color { ColorAnimation { duration: 200 } }
                    Column {
                        anchors.centerIn: parent
                        width: parent.width - 12
                        spacing: 8
                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 36; height: 36; radius: 10
                            color: Brand.withOpacity(tile.tone, 0.15)
                            AppIcon { anchors.centerIn: parent; source: tile.modelData.icon; size: 20; color: tile.tone }
                        }
                        Text {
                            textFormat: Text.PlainText
                            width: parent.width
                            text: tile.modelData.label
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            color: tile.modelData.selected ? root.lime : root.textColor
                            font.family: Brand.fontSans
                            font.pixelSize: 12
                        }
                    }
                    MouseArea { anchors.fill: parent; onClicked: { const i = tile.index; root.later(function() { root.controller.chooseTile(i); }); } }
                }
            }
        }
        Item {
            objectName: "stealthWhy"
            width: parent ? parent.width : 0
            height: 44
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                AppIcon {
                    source: "assets/icons/alt_arrow_right.svg"
                    size: 18
                    color: root.textColor
                    rotation: root.controller && root.controller.whyOpen ? 90 : 0
                    Behavior on rotation { NumberAnimation { duration: 200 } }
                }
                AppText { text: L10n.stealthWhyTitle; font.weight: Font.DemiBold; color: root.textColor }
            }
            MouseArea { anchors.fill: parent; onClicked: root.controller.toggleWhy() }
        }
        AppText {
            objectName: "stealthWhyBody"
            width: parent ? parent.width : 0
            clip: true
            wrapMode: Text.Wrap
            maximumLineCount: 40
            text: L10n.stealthWhyBody
            color: Brand.withOpacity(root.textColor, 0.7)
            height: root.controller && root.controller.whyOpen ? implicitHeight : 0
            Behavior on height { NumberAnimation { duration: 260; easing.type: Easing.OutCubic } }
        }
    }
}
