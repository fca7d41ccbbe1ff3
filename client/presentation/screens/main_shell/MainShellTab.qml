import QtQuick
import BrelmX.Ui

// One cell of the main shell's tab capsule: the pill, the icon and the label of the lit cell
// in the accent colours, the others in grey.
Item {
    id: root
    property string label: ""
    property string iconAsset: ""
    property bool highlighted: false
    signal tapped()

    readonly property color tint: highlighted ? Brand.navActive : Brand.text2

    Rectangle {
        anchors.fill: parent
        anchors.margins: 5
        radius: height / 2
        color: root.highlighted ? Brand.navActivePill : "transparent"
        Behavior on color { ColorAnimation { duration: 250; easing.type: Easing.OutCubic } }
    }
    Column {
        anchors.centerIn: parent
        spacing: 2
        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            source: root.iconAsset
            size: 22
            color: root.tint
            Behavior on color { ColorAnimation { duration: 250; easing.type: Easing.OutCubic } }
        }
        AppText {
            objectName: root.objectName + "Label"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, root.width - 4)
            tooltip: false
            text: root.label
            color: root.tint
            font.pixelSize: 9
            font.weight: root.highlighted ? 600 : 500
            Behavior on color { ColorAnimation { duration: 250; easing.type: Easing.OutCubic } }
        }
    }
    TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: root.tapped() }
}
