import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// One connection (process, remote end, protocol, state, bytes) or one process row.
Rectangle {
    id: root
    property var entry: ({})
    readonly property bool isConnection: entry.id !== undefined
    signal tapped()
    objectName: isConnection ? "connection_" + entry.id : "process_" + entry.name
    implicitHeight: 60
    radius: 12
    color: entry.selected ? Brand.withOpacity(ToolPalette.accent, 0.08) : ToolPalette.faint
    border.width: 1
    border.color: entry.selected ? Brand.withOpacity(ToolPalette.accent, 0.5)
                : (entry.isSuspicious ? Brand.withOpacity(ToolPalette.danger, 0.5) : Brand.border)
    MouseArea { anchors.fill: parent; onClicked: root.tapped() }
    Column {
        anchors.left: parent.left
        anchors.leftMargin: 14
        anchors.right: trail.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Row {
            spacing: 6
            AppText { text: root.entry.processName || root.entry.name || ""; font.pixelSize: 14; font.weight: Font.DemiBold; color: ToolPalette.text }
            AppIcon { visible: root.entry.isSuspicious === true; anchors.verticalCenter: parent.verticalCenter; size: 14; source: "assets/icons/warning_triangle.svg"; color: ToolPalette.danger }
        }
        AppText {
            width: parent.width
            text: root.isConnection ? root.entry.remoteHost + " · " + root.entry.remote
                                    : L10n.pidLabel(root.entry.pid) + " · " + L10n.connectionsCount(root.entry.connectionCount)
            font.pixelSize: 12
            font.family: root.isConnection ? Brand.fontMono : Brand.fontSans
            color: ToolPalette.muted
            elide: Text.ElideRight
        }
    }
    Row {
        id: trail
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        Rectangle {
            visible: root.isConnection
            anchors.verticalCenter: parent.verticalCenter
            width: 56; height: 22; radius: 11
            color: Brand.withOpacity(ToolPalette.pink, 0.15)
            AppText { anchors.centerIn: parent; text: root.entry.protocol || ""; font.pixelSize: 11; color: ToolPalette.pink }
        }
        AppText {
            visible: root.isConnection
            anchors.verticalCenter: parent.verticalCenter
            width: 100
            text: root.entry.state || ""
            font.pixelSize: 11
            font.weight: Font.Bold
            color: root.entry.state === "ESTABLISHED" ? ToolPalette.accent : ToolPalette.muted
        }
        AppText {
            anchors.verticalCenter: parent.verticalCenter
            width: 200
            horizontalAlignment: Text.AlignRight
            text: "↓ " + (root.entry.received || "") + "  ↑ " + (root.entry.sent || "")
            font.family: Brand.fontMono
            font.pixelSize: 12
            color: ToolPalette.text
        }
    }
}
