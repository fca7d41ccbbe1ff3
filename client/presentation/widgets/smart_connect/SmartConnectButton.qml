import QtQuick
import BrelmX.Ui

// A button of the Smart Connect progress card: a text button, or a raised one when filled, with
// an optional leading icon.
Item {
    id: root
    property string label: ""
    property string iconAsset: ""
    property color contentColor: Brand.text2
    property bool filled: false
    property color fillColor: Brand.surface2
    signal clicked()

    implicitHeight: Math.max(40, row.implicitHeight + 20)
    implicitWidth: row.implicitWidth + 32

    Rectangle {
        visible: root.filled
        anchors.fill: parent
        radius: 8
        color: root.fillColor
    }
    InkWell {
        objectName: root.objectName + "Ink"
        anchors.fill: parent
        radius: 8
        onTapped: root.clicked()
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        AppIcon {
            visible: root.iconAsset.length > 0
            source: root.iconAsset
            size: 18
            color: root.contentColor
            anchors.verticalCenter: parent.verticalCenter
        }
        AppText {
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            color: root.contentColor
            font.pixelSize: 14
            font.weight: Font.DemiBold
        }
    }
}
