import QtQuick
import QtQuick.Window
import BrelmX.Ui
import BrelmX.App

Window {
    id: root
    objectName: "appWindow"
    property AppShell shell: null
    width: 420
    height: 760
    // The smallest window every page is laid out for: below it the bars would cover content.
    minimumWidth: 360
    minimumHeight: 600
    visible: true
    color: Brand.bg

    // The pages are laid out for a column of a phone's width or a little more: a wider window
    // centres them in a column of this width rather than stretching every row across it.
    readonly property int contentMaxWidth: 640

    AppRoot {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, root.contentMaxWidth)
        shell: root.shell
    }
}
