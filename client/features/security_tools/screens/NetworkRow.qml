import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// One connection (tile, process and pid, remote end, protocol, state, bytes) or one process
// (icon, name and pid, connection count, bytes) row, each ending in a chevron.
Rectangle {
    id: root
    // A networkConnectionView or a networkProcessView: the row tells them apart by the id only
    // a connection has.
    property var entry: ({})
    readonly property bool isConnection: entry.id !== undefined
    readonly property bool suspicious: entry.isSuspicious === true
    readonly property color tileTone: suspicious ? Brand.danger : Brand.navActive
    readonly property color stateColour: entry.stateTone === "muted" ? Brand.text3 : Brand.tone(Brand.dark, entry.stateTone)
    signal tapped()
    objectName: isConnection ? "connection_" + entry.id : "process_" + entry.name
    implicitHeight: 64
    radius: 12
    color: entry.selected ? Brand.withOpacity(Brand.navActive, 0.1) : Brand.faint
    border.width: 1
    border.color: entry.selected ? Brand.withOpacity(Brand.navActive, 0.5)
                : (suspicious ? Brand.withOpacity(Brand.danger, 0.5) : Brand.border)
    MouseArea { anchors.fill: parent; onClicked: root.tapped() }

    component Pill: Rectangle {
        id: pill
        property string label: ""
        property color tone: Brand.pinkInk
        implicitWidth: pillText.implicitWidth + 12
        height: 22
        radius: 6
        color: Brand.withOpacity(tone, 0.2)
        AppText { id: pillText; anchors.centerIn: parent; text: pill.label; font.pixelSize: TextSize.caption; font.weight: Font.DemiBold; color: pill.tone }
    }
    component Transfer: Column {
        id: transfer
        property string received: ""
        property string sent: ""
        spacing: 2
        Repeater {
            model: [
                { icon: "assets/icons/arrow_down.svg", value: transfer.received, tone: Brand.navActive },
                { icon: "assets/icons/arrow_up.svg", value: transfer.sent, tone: Brand.brandPink }
            ]
            delegate: Row {
                id: line
                // A row of this file's own literal list: no C++ type names it.
                required property var modelData
                anchors.right: parent ? parent.right : undefined
                spacing: 4
                AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 12; source: line.modelData.icon; color: line.modelData.tone }
                AppText { text: line.modelData.value; font.pixelSize: TextSize.small; font.family: Brand.fontMono; color: line.modelData.tone }
            }
        }
    }

    Row {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 12
        readonly property real fixedWidth: 40 + (root.isConnection ? 60 + 90 + 100 : 100 + 120) + 18
                                          + spacing * (root.isConnection ? 6 : 4)
        readonly property real share: Math.max(0, width - fixedWidth) / (root.isConnection ? 4 : 2)

        Rectangle {
            objectName: "rowTile"
            anchors.verticalCenter: parent.verticalCenter
            width: 40; height: 40; radius: 10
            color: Brand.withOpacity(root.tileTone, 0.2)
            AppIcon { anchors.centerIn: parent; size: 20; color: root.tileTone; source: root.isConnection ? root.entry.tileIcon || "" : root.entry.icon || "" }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.share * 2
            spacing: 3
            Row {
                width: parent.width
                spacing: 6
                AppText {
                    id: name
                    // The name keeps a readable start; the pill shows while it fits beside it.
                    width: Math.min(implicitWidth, Math.max(48, parent.width - (badge.visible ? badge.width + 6 : 0)))
                    text: root.entry.processName || root.entry.name || ""
                    font.pixelSize: TextSize.body; font.weight: Font.DemiBold; color: Brand.text
                    elide: Text.ElideRight
                }
                Pill {
                    id: badge
                    objectName: "suspiciousPill"
                    visible: root.suspicious && parent.width >= Math.min(name.implicitWidth, 48) + 6 + implicitWidth
                    anchors.verticalCenter: parent.verticalCenter
                    height: 18
                    tone: Brand.danger
                    label: L10n.connectionsSuspicious
                }
            }
            AppText { objectName: "pidLine"; text: root.entry.pidLine || ""; font.pixelSize: TextSize.small; color: Brand.text3 }
        }
        Column {
            visible: root.isConnection
            anchors.verticalCenter: parent.verticalCenter
            width: root.isConnection ? parent.share * 2 : 0
            spacing: 3
            AppText { width: parent.width; text: root.entry.remoteHost || ""; font.pixelSize: TextSize.footnote; color: Brand.text; elide: Text.ElideRight }
            AppText { width: parent.width; text: root.entry.remote || ""; font.pixelSize: TextSize.small; font.family: Brand.fontMono; color: Brand.text3; elide: Text.ElideRight }
        }
        Pill {
            objectName: "protocolPill"
            visible: root.isConnection
            anchors.verticalCenter: parent.verticalCenter
            width: 60
            label: root.entry.protocol || ""
        }
        Pill {
            objectName: "statePill"
            visible: root.isConnection
            anchors.verticalCenter: parent.verticalCenter
            width: 90
            tone: root.stateColour
            label: root.entry.state || ""
        }
        Column {
            visible: !root.isConnection
            anchors.verticalCenter: parent.verticalCenter
            width: 100
            AppText { objectName: "processConnectionCount"; text: String(root.entry.connectionCount || 0); font.pixelSize: TextSize.titleLarge; font.weight: Font.Bold; color: Brand.navActive }
            AppText { text: root.entry.connectionsCaption || ""; font.pixelSize: TextSize.small; color: Brand.text3 }
        }
        Transfer {
            anchors.verticalCenter: parent.verticalCenter
            width: root.isConnection ? 100 : 120
            received: root.entry.received || ""
            sent: root.entry.sent || ""
        }
        AppIcon {
            objectName: "rowChevron"
            anchors.verticalCenter: parent.verticalCenter
            size: 18
            source: "assets/icons/chevron_right.svg"
            color: Brand.text3
        }
    }
}
