import QtQuick
import QtQuick.Window
import BrelmX.Ui

Window {
    id: root
    objectName: "appWindow"
    property var shell: null
    width: 420
    height: 760
    visible: true
    color: Brand.bg

    AppRoot {
        anchors.fill: parent
        shell: root.shell
    }
}
