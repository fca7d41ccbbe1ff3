import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App

// The region sheet over its RegionSheetController: the detected region while automatic
// detection is chosen, then one row per choice.
ConnectionSheet {
    id: root
    objectName: "regionSheet"
    property RegionSheetController controller: null
    title: L10n.connectionRegion
    subtitle: L10n.connectionRegionDesc
    fraction: 0.78
    onClosed: if (controller) controller.closed()
    Component.onCompleted: if (controller) controller.opened()
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.controller !== null }
    readonly property color lime: Brand.navActive

    // One column holds the content: a list with a Repeater in it loses the items after it.
    bodyData: Column {
        width: parent ? parent.width : 0
        spacing: 8
        GlassCard {
            objectName: "regionDetected"
            visible: root.controller !== null && root.controller.showDetected
            width: parent ? parent.width : 0
            height: visible ? 60 : 0
            padding: 14
            Row {
                spacing: 10
                width: parent.width
                AppIcon { source: "assets/icons/location.svg"; size: 20; color: root.lime }
                AppIcon { source: root.controller ? root.controller.detectedIcon : ""; size: 20; color: root.textColor }
                AppText { objectName: "regionDetectedText"; width: parent.width - 60; text: root.controller ? root.controller.detectedText : ""; color: root.textColor }
            }
        }
        Repeater {
            model: root.controller ? root.controller.rows : []
            delegate: Rectangle {
                id: row
                required property var modelData
                required property int index
                objectName: "regionRow" + index
                width: parent ? parent.width : 0
                height: 56
                radius: 14
                readonly property color tone: modelData.selected ? (Brand.dark ? Brand.lime : Brand.pinkInk) : root.textColor
                color: modelData.selected ? Brand.withOpacity(root.lime, 0.1) : Brand.glassFill
                border.width: modelData.selected ? 1.5 : 1
                border.color: modelData.selected ? Brand.withOpacity(root.lime, 0.6) : Brand.glassBorder
                Behavior on color { ColorAnimation { duration: 200 } }
                AppIcon { id: icon; anchors.left: parent.left; anchors.leftMargin: 14; anchors.verticalCenter: parent.verticalCenter; source: row.modelData.icon; size: 22; color: row.tone }
                AppText { anchors.left: icon.right; anchors.leftMargin: 12; anchors.verticalCenter: parent.verticalCenter; text: row.modelData.label; color: row.tone; font.pixelSize: 15 }
                Rectangle {
                    anchors.right: parent.right
                    anchors.rightMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    width: 22; height: 22; radius: 11
                    border.width: 2
                    border.color: row.modelData.selected ? root.lime : Brand.withOpacity(root.textColor, 0.2)
                    color: row.modelData.selected ? root.lime : "transparent"
                    AppIcon { anchors.centerIn: parent; visible: row.modelData.selected; source: "assets/icons/check_plain.svg"; size: 14; color: "white" }
                }
                MouseArea { anchors.fill: parent; onClicked: { const i = row.index; root.later(function() { root.controller.chooseRow(i); }); } }
            }
        }
    }
}
