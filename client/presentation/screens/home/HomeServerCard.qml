import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App

// The server a connect uses, or the connected one; the whole card opens the server list.
BrandGlass {
    id: root
    property homeServerSummary card
    readonly property bool empty: card.empty
    readonly property bool connected: card.connected
    readonly property color accentInk: Brand.navActive
    readonly property color signalColor: card.signal === "accent" ? accentInk
        : card.signal === "neutral" ? Brand.text2
        : card.signal === "warning" ? Brand.pinkInk
        : card.signal === "danger" ? Brand.danger : Brand.text3
    padding: 14
    tappable: true

    Item {
        width: root.width - 28
        height: root.height - 28
        Rectangle {
            id: tile
            objectName: "homeServerFlag"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: 52
            height: 52
            radius: 14
            color: root.empty ? Brand.surface2 : Brand.withOpacity(root.connected ? Brand.lime : Brand.text2, 0.16)
            AppText {
                anchors.centerIn: parent
                visible: !root.empty
                text: root.card.flag
                font.pixelSize: (root.card.flag).length > 4 ? 13 : 26
            }
            AppIcon { anchors.centerIn: parent; visible: root.empty; source: "assets/icons/global.svg"; size: 26; color: Brand.text2 }
        }
        Column {
            anchors.left: tile.right
            anchors.leftMargin: 12
            anchors.right: arrow.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3
            Row {
                visible: !root.empty
                spacing: 6
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 6; height: 6; radius: 3
                    color: root.connected ? Brand.lime : Brand.text2
                }
                AppText {
                    objectName: "homeServerStatus"
                    text: (root.connected ? L10n.connected : L10n.selectedServer).toUpperCase()
                    font.family: Brand.fontMono
                    font.pixelSize: 10
                    color: root.connected ? root.accentInk : Brand.text2
                }
            }
            AppText {
                objectName: "homeServerCountry"
                width: parent.width
                elide: Text.ElideRight
                text: root.empty ? L10n.selectAServer : root.card.country
                font.family: Brand.fontDisplay
                font.pixelSize: 17
                font.weight: Font.DemiBold
            }
            Row {
                width: parent.width
                spacing: 8
                AppText {
                    objectName: "homeServerLocation"
                    width: Math.min(implicitWidth, parent.width - (latency.visible ? latency.width + 8 : 0))
                    elide: Text.ElideRight
                    text: root.empty ? L10n.tapToBrowseLocations : root.card.location
                    color: Brand.text2
                    font.pixelSize: 12
                }
                Rectangle {
                    id: latency
                    objectName: "homeServerLatency"
                    visible: !root.empty && root.card.latency !== ""
                    width: latencyRow.implicitWidth + 12
                    height: 18
                    radius: 9
                    color: Brand.withOpacity(root.signalColor, 0.14)
                    Row {
                        id: latencyRow
                        anchors.centerIn: parent
                        spacing: 4
                        Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 5; height: 5; radius: 2.5; color: root.signalColor }
                        AppText { objectName: "homeServerLatencyText"; textStyle: "mono"; text: root.card.latency; color: root.signalColor; font.pixelSize: 10 }
                    }
                }
            }
        }
        BrandGlassCircle {
            id: arrow
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            diameter: 32
            iconAsset: "assets/icons/arrow_right.svg"
            iconColor: Brand.text2
        }
    }
}
