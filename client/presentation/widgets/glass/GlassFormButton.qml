import QtQuick
import QtQuick.Controls.Basic
import BrelmX.Ui

// The confirm button of form sheets; while loading it shows a spinner and takes no taps.
Rectangle {
    id: root
    property string label: ""
    property bool loading: false
    signal clicked()
    radius: 14
    color: Brand.lime
    implicitWidth: row.implicitWidth + 48
    implicitHeight: row.implicitHeight + 32
    readonly property color content: Brand.contentOn(color)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: root.loading ? 12 : 8
        BusyIndicator { visible: root.loading; running: root.loading; width: 18; height: 18; padding: 0 }
        AppIcon { visible: !root.loading; source: "assets/icons/check_circle.svg"; size: 18; color: root.content }
        Text {
            text: root.label
            color: root.content
            font.family: Brand.fontSans
            font.pixelSize: 16
            font.weight: Brand.weight(600)
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    TapHandler { enabled: !root.loading; onTapped: root.clicked() }
}
