import QtQuick
import QtQuick.Window
import BrelmX.Ui

Window {
    id: root
    objectName: "appWindow"
    property var shell: null
    width: 420
    height: 760
    // The smallest window every page is laid out for: below it the bars would cover content.
    minimumWidth: 360
    minimumHeight: 600
    visible: true
    color: Brand.bg

    AppRoot {
        anchors.fill: parent
        shell: root.shell
    }
}
