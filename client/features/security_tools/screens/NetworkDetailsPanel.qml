import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// The selected connection's details, live as its counters grow, with kill and block.
Item {
    id: root
    property var connection: ({})
    signal closeRequested()
    signal killRequested()
    signal blockRequested()
    Rectangle { anchors.fill: parent; color: Brand.surface }
    Rectangle { anchors.left: parent.left; width: 1; height: parent.height; color: Brand.border }
    Column {
        x: 20; y: 20
        width: parent.width - 40
        spacing: 12
        Item {
            width: parent.width
            height: 28
            AppText { anchors.left: parent.left; anchors.verticalCenter: parent.verticalCenter; text: L10n.connectionDetails; font.pixelSize: 16; font.weight: Font.Bold; color: ToolPalette.text }
            AppIcon {
                objectName: "detailsClose"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                size: 18; source: "assets/icons/close.svg"; color: ToolPalette.muted
                MouseArea { anchors.fill: parent; anchors.margins: -8; onClicked: root.closeRequested() }
            }
        }
        Rectangle {
            visible: root.connection.isSuspicious === true
            width: parent.width
            height: 40
            radius: 10
            color: Brand.withOpacity(ToolPalette.danger, 0.12)
            AppText { anchors.centerIn: parent; text: L10n.connectionAppearsSuspicious; font.pixelSize: 12; color: ToolPalette.danger }
        }
        Repeater {
            model: [
                { label: L10n.processLabel, value: (root.connection.processName || "") + " (" + (root.connection.pid || 0) + ")" },
                { label: L10n.remoteEndpoint, value: root.connection.remoteHost || "" },
                { label: L10n.addressLabel, value: root.connection.remote || "" },
                { label: L10n.localEndpoint, value: root.connection.local || "" },
                { label: L10n.stateLabel, value: root.connection.state || "" },
                { label: L10n.countryLabel, value: root.connection.country || "" },
                { label: L10n.downloadedLabel, value: root.connection.received || "" },
                { label: L10n.uploadedLabel, value: root.connection.sent || "" }
            ]
            delegate: Item {
                id: detail
                required property var modelData
                width: parent ? parent.width : 0
                height: 22
                AppText { anchors.left: parent.left; text: detail.modelData.label; font.pixelSize: 12; color: ToolPalette.muted }
                AppText { anchors.right: parent.right; text: detail.modelData.value; font.pixelSize: 12; font.family: Brand.fontMono; color: ToolPalette.text }
            }
        }
        ToolChip { objectName: "blockConnection"; width: parent.width; implicitHeight: 38; chosen: true; tone: ToolPalette.pink; label: L10n.blockConnection; onTapped: root.blockRequested() }
        ToolChip { objectName: "killProcess"; width: parent.width; implicitHeight: 38; chosen: true; tone: ToolPalette.danger; label: L10n.killProcess; onTapped: root.killRequested() }
    }
}
