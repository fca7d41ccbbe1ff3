pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.Referral

// The standalone screen's floating tab bar: the three tabs as equal parts, the selected one on
// an accent pill.
GlassContainer {
    id: bar
    objectName: "referralTabBar"
    property ReferralScreenController controller: null
    height: 60
    radius: 30
    padding: 0
    Row {
        anchors.fill: parent
        anchors.margins: 5
        Repeater {
            model: bar.controller ? bar.controller.tabs : []
            delegate: Rectangle {
                id: cell
                required property var modelData
                required property int index
                objectName: "referralTab" + index
                width: (bar.width - 10) / 3
                height: 50
                radius: 25
                color: cell.modelData.selected ? Brand.withOpacity(Brand.navActive, Brand.dark ? 35 / 255 : 20 / 255) : "transparent"
                readonly property color tone: cell.modelData.selected ? Brand.navActive : Brand.withOpacity(Brand.ink, 120 / 255)
                Behavior on color { ColorAnimation { duration: 250; easing.type: Easing.OutCubic } }
                Column {
                    anchors.centerIn: parent
                    width: parent.width - 8
                    spacing: 2
                    AppIcon { anchors.horizontalCenter: parent.horizontalCenter; source: cell.modelData.icon; size: 20; color: cell.tone }
                    AppText {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: cell.modelData.label
                        font.pixelSize: TextSize.tiny
                        font.weight: cell.modelData.selected ? Font.DemiBold : Font.Medium
                        color: cell.tone
                        elide: Text.ElideRight
                    }
                }
                MouseArea { anchors.fill: parent; onClicked: bar.controller.selectTab(cell.index) }
            }
        }
    }
}
