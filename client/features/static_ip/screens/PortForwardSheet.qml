pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.StaticIp

// The add-port-forward sheet over a PortForwardSheetController, for whichever screen opens it:
// a device from the scanner's list, its open ports, the protocol, the two ports and a
// description. Always the dark glass, whatever the interface's theme.
GlassSheet {
    id: root
    objectName: "portForwardSheet"
    property PortForwardSheetController controller: null
    readonly property bool ready: controller !== null
    // The opener shows the scanner screen above the sheet.
    signal scanRequested()
    themeDark: true
    // Sized to its content by hand: a fitted sheet takes the interface's glass, not the dark one.
    fitContent: false
    fraction: Math.min(0.85, column.height / Math.max(1, root.height))
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.ready }

    readonly property color ink: "white"
    readonly property color muted: Brand.withOpacity(ink, 0.6)
    readonly property color faint: Brand.withOpacity(ink, 0.07)
    readonly property color accent: Brand.lime

    component Label: AppText { width: parent ? parent.width : 0; color: root.muted; font.pixelSize: TextSize.footnote; font.weight: Font.DemiBold }
    component PortField: Column {
        id: field
        property alias text: input.text
        property string label: ""
        property string hint: ""
        property string error: ""
        property int inputHints: Qt.ImhNone
        signal edited(string text)
        width: parent ? parent.width : 0
        spacing: 6
        Label { textFormat: Text.PlainText; text: field.label }
        Rectangle {
            width: parent.width
            height: 48
            radius: 12
            color: root.faint
            border.width: field.error.length > 0 || input.activeFocus ? 2 : 1
            border.color: field.error.length > 0 ? Brand.danger : (input.activeFocus ? root.accent : Brand.withOpacity(root.ink, 0.14))
            TextInput {
                id: input
                objectName: field.objectName + "Input"
                x: 14
                width: parent.width - 28
                anchors.verticalCenter: parent.verticalCenter
                color: root.ink
                font.pixelSize: TextSize.callout
                font.family: Brand.fontSans
                clip: true
                inputMethodHints: field.inputHints
                onTextEdited: field.edited(text)
                AppText { anchors.fill: parent; visible: input.text.length === 0; text: field.hint; color: Brand.withOpacity(root.ink, 0.35); font.pixelSize: TextSize.callout }
            }
        }
        AppText { objectName: field.objectName + "Error"; visible: field.error.length > 0; text: field.error; color: Brand.danger; font.pixelSize: TextSize.small }
    }

    Flickable {
        width: root.width
        height: Math.min(column.height, root.height * 0.85)
        contentHeight: column.height
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Column {
            id: column
            x: 20
            width: root.width - 40
            topPadding: 12
            bottomPadding: 24
            spacing: 16
            SheetGrabHandle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 40; height: 4
                color: Brand.withOpacity(root.ink, 0.25)
            }
            AppText { width: parent.width; text: L10n.addPortForward; color: root.ink; font.pixelSize: TextSize.headline; font.weight: Font.Bold }

            Label { textFormat: Text.PlainText; text: L10n.selectDeviceOptional }
            Rectangle {
                id: selectedRow
                objectName: "portForwardSelectedDevice"
                readonly property var device: root.ready ? root.controller.selectedDevice : ({})
                visible: device.ipAddress !== undefined
                width: parent.width
                height: 60
                radius: 14
                color: Brand.withOpacity(root.accent, 0.1)
                border.width: 1
                border.color: root.accent
                Row {
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 68
                    spacing: 12
                    Rectangle {
                        width: 36; height: 36; radius: 18
                        color: Brand.withOpacity(root.accent, 0.18)
                        AppIcon { anchors.centerIn: parent; source: "assets/icons/devices.svg"; size: 18; color: root.accent }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 48
                        AppText { width: parent.width; text: selectedRow.device.displayName || ""; color: root.ink; font.pixelSize: TextSize.body; font.weight: Font.DemiBold }
                        AppText { width: parent.width; text: selectedRow.device.ipAddress || ""; color: root.muted; font.pixelSize: TextSize.small }
                    }
                }
                AppIcon {
                    objectName: "portForwardClearDevice"
                    anchors.right: parent.right
                    anchors.rightMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    source: "assets/icons/close.svg"; size: 18; color: root.muted
                    MouseArea { anchors.fill: parent; anchors.margins: -10; onClicked: root.controller.clearDevice() }
                }
            }
            ListView {
                objectName: "portForwardDevices"
                visible: root.ready && !root.controller.deviceChosen && count > 0
                width: parent.width
                height: visible ? 104 : 0
                orientation: ListView.Horizontal
                spacing: 10
                clip: true
                model: root.ready ? root.controller.deviceTiles : []
                delegate: Rectangle {
                    id: tile
                    required property var modelData
                    required property int index
                    objectName: "portForwardDevice_" + tile.index
                    width: 112; height: 104; radius: 14
                    color: root.faint
                    border.width: 1
                    border.color: Brand.withOpacity(root.ink, 0.1)
                    Column {
                        anchors.centerIn: parent
                        width: parent.width - 16
                        spacing: 4
                        AppIcon { anchors.horizontalCenter: parent.horizontalCenter; source: "assets/icons/" + tile.modelData.icon + ".svg"; size: 26; color: tile.modelData.online ? root.accent : root.muted }
                        AppText { objectName: "portForwardDeviceName"; width: parent.width; horizontalAlignment: Text.AlignHCenter; text: tile.modelData.name; color: root.ink; font.pixelSize: TextSize.small; font.weight: Font.DemiBold }
                        AppText { objectName: "portForwardDeviceAddress"; width: parent.width; horizontalAlignment: Text.AlignHCenter; text: tile.modelData.address; color: root.muted; font.pixelSize: TextSize.caption }
                    }
                    MouseArea { anchors.fill: parent; onClicked: root.controller.selectDeviceWithAddress(tile.modelData.address) }
                }
            }
            Rectangle {
                objectName: "portForwardScan"
                visible: root.ready && !root.controller.deviceChosen && root.controller.deviceTiles.length === 0
                width: parent.width
                height: 64
                radius: 14
                color: root.faint
                Row {
                    x: 14
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 28
                    spacing: 12
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/wifi_find.svg"; size: 24; color: root.accent }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 72
                        AppText { width: parent.width; text: L10n.noDevicesFound; color: root.ink; font.pixelSize: TextSize.body; font.weight: Font.DemiBold }
                        AppText { width: parent.width; text: L10n.scanNetworkToSelectDevice; color: root.muted; font.pixelSize: TextSize.small }
                    }
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/chevron_right.svg"; size: 20; color: root.muted }
                }
                MouseArea { anchors.fill: parent; onClicked: root.scanRequested() }
            }

            Column {
                visible: root.ready && root.controller.quickPorts.length > 0
                width: parent.width
                spacing: 8
                Label { textFormat: Text.PlainText; text: L10n.quickSelectOpenPort }
                Flow {
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: root.ready ? root.controller.quickPorts : []
                        delegate: Rectangle {
                            id: chip
                            required property var modelData
                            objectName: "portForwardQuickPort_" + chip.modelData.value
                            width: Math.max(64, chipColumn.implicitWidth + 20); height: 48; radius: 12
                            color: chip.modelData.selected ? Brand.withOpacity(root.accent, 0.14) : root.faint
                            border.width: 1
                            border.color: chip.modelData.selected ? root.accent : "transparent"
                            Column {
                                id: chipColumn
                                anchors.centerIn: parent
                                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: chip.modelData.port; color: chip.modelData.selected ? root.accent : root.ink; font.pixelSize: TextSize.body; font.weight: Font.DemiBold }
                                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: chip.modelData.caption; color: root.muted; font.pixelSize: TextSize.caption }
                            }
                            MouseArea { anchors.fill: parent; onClicked: root.controller.pickQuickPort(chip.modelData.value) }
                        }
                    }
                }
            }

            Label { textFormat: Text.PlainText; text: L10n.protocol }
            Row {
                width: parent.width
                spacing: 8
                Repeater {
                    model: ["TCP", "UDP", "TCP & UDP"]
                    delegate: Rectangle {
                        id: segment
                        required property string modelData
                        required property int index
                        readonly property bool chosen: root.ready && root.controller.protocol === segment.index
                        objectName: "portForwardProtocol_" + segment.index
                        width: (parent.width - 16) / 3; height: 42; radius: 12
                        color: segment.chosen ? Brand.withOpacity(root.accent, 0.16) : root.faint
                        border.width: 1
                        border.color: segment.chosen ? root.accent : "transparent"
                        AppText { anchors.centerIn: parent; text: segment.modelData; color: segment.chosen ? root.accent : root.ink; font.pixelSize: TextSize.footnote; font.weight: Font.DemiBold }
                        MouseArea { anchors.fill: parent; onClicked: root.controller.protocol = segment.index }
                    }
                }
            }

            PortField {
                objectName: "portForwardExternal"
                label: L10n.externalPort
                hint: L10n.portHintExample
                text: root.ready ? root.controller.externalPort : ""
                error: root.ready ? root.controller.externalError : ""
                inputHints: Qt.ImhDigitsOnly
                onEdited: (text) => root.controller.externalPort = text
            }
            Item {
                id: samePort
                objectName: "portForwardSamePort"
                width: parent.width
                height: 28
                readonly property bool on: root.ready && root.controller.useSamePort
                Row {
                    spacing: 10
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    Rectangle {
                        width: 22; height: 22; radius: 6
                        color: samePort.on ? root.accent : "transparent"
                        border.width: samePort.on ? 0 : 1.5
                        border.color: root.muted
                        AppIcon { anchors.centerIn: parent; visible: samePort.on; source: "assets/icons/check_plain.svg"; size: 14; color: Brand.inkOnBright }
                    }
                    AppText { anchors.verticalCenter: parent.verticalCenter; text: L10n.useSamePortInternally; color: root.ink; font.pixelSize: TextSize.body }
                }
                MouseArea { anchors.fill: parent; onClicked: root.controller.useSamePort = !root.controller.useSamePort }
            }
            PortField {
                objectName: "portForwardInternal"
                visible: root.ready && !root.controller.useSamePort
                label: L10n.internalPort
                hint: L10n.portHintExampleInternal
                text: root.ready ? root.controller.internalPort : ""
                error: root.ready ? root.controller.internalError : ""
                inputHints: Qt.ImhDigitsOnly
                onEdited: (text) => root.controller.internalPort = text
            }
            PortField {
                objectName: "portForwardDescription"
                label: L10n.descriptionOptional
                hint: L10n.descriptionHintExample
                text: root.ready ? root.controller.description : ""
                onEdited: (text) => root.controller.description = text
            }
            GlassButton {
                objectName: "portForwardSubmit"
                width: parent.width
                label: L10n.addPortForward
                onClicked: root.controller.submit()
            }
        }
    }
}
