import QtQuick
import BrelmX.Ui

// A modal dialog, 450 wide unless told otherwise, over a dimmed screen; a tap outside closes it.
Item {
    id: root
    default property alias content: body.data
    property string title: ""
    property int dialogWidth: 450
    signal closed()
    anchors.fill: parent
    z: 100
    function close() { root.closed(); root.destroy(); }
    Rectangle { anchors.fill: parent; color: Brand.withOpacity("black", 0.5) }
    MouseArea { anchors.fill: parent; onClicked: root.close() }
    Rectangle {
        anchors.centerIn: parent
        width: root.dialogWidth
        height: body.childrenRect.height + head.height + 48
        radius: 20
        color: Brand.surface
        border.color: Brand.border
        MouseArea { anchors.fill: parent }
        Item {
            id: head
            x: 24; y: 24
            width: parent.width - 48
            height: 32
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: root.title
                font.pixelSize: TextSize.titleLarge
                font.weight: Font.Bold
                color: Brand.text
            }
            AppIcon {
                objectName: "dialogClose"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                size: 20
                source: "assets/icons/close.svg"
                color: Brand.text3
                MouseArea { anchors.fill: parent; anchors.margins: -8; onClicked: root.close() }
            }
        }
        Item {
            id: body
            x: 24
            anchors.top: head.bottom
            anchors.topMargin: 16
            width: parent.width - 48
            height: childrenRect.height
        }
    }
}
