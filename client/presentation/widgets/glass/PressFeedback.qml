import QtQuick

// Press feedback around any content (header buttons, icon buttons): while a press is held on it the content
// shrinks to 0.92 and fades to 0.6 over 100 ms; a release over it springs back and acts, a press
// that slides off first only springs back. The content takes no input of its own.
Item {
    id: root
    default property alias content: holder.data
    readonly property bool held: area.containsPress
    readonly property real contentScale: holder.scale
    readonly property real contentOpacity: holder.opacity
    signal tapped()

    Item {
        id: holder
        anchors.fill: parent
        enabled: false
        scale: root.held ? 0.92 : 1.0
        opacity: root.held ? 0.6 : 1.0
        Behavior on scale { NumberAnimation { duration: 100; easing.type: Easing.InOutQuad } }
        Behavior on opacity { NumberAnimation { duration: 100; easing.type: Easing.InOutQuad } }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: root.tapped()
    }
}
