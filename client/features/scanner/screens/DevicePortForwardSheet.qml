pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.StaticIp

// The device page's port-forward sheet over the static-IP feature's PortForwardSheetController:
// the static IP (a choice only when there are several), the target device, its open ports, the
// protocol and the two ports.
GlassSheet {
    id: root
    objectName: "devicePortForwardSheet"
    property PortForwardSheetController controller: null
    readonly property bool ready: controller !== null
    readonly property var device: ready ? controller.selectedDevice : ({})
    draggable: true
    fitContent: false
    fraction: 0.7
    minFraction: 0.5
    maxFraction: 0.9
    scroller: list
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.ready }

    component Choice: Rectangle {
        id: choice
        property bool chosen: false
        signal picked()
        radius: 12
        color: chosen ? Brand.withOpacity(Brand.navActive, 0.14) : Brand.faint
        border.width: 1
        border.color: chosen ? Brand.navActive : Brand.border
        MouseArea { anchors.fill: parent; onClicked: choice.picked() }
    }
    component PortField: Column {
        id: field
        property alias text: input.text
        property string label: ""
        property string hint: ""
        property bool failed: false
        signal edited(string text)
        width: parent ? parent.width : 0
        spacing: 6
        AppText { objectName: field.objectName + "Label"; width: parent.width; text: field.label; color: Brand.muted; font.pixelSize: TextSize.small; font.weight: Font.DemiBold; tracking: 0.6 }
        Rectangle {
            width: parent.width
            height: 48
            radius: 14
            color: Brand.faint
            border.width: field.failed || input.activeFocus ? 2 : 1
            border.color: field.failed ? Brand.danger : (input.activeFocus ? Brand.navActive : Brand.border)
            TextInput {
                id: input
                objectName: field.objectName + "Input"
                x: 14
                width: parent.width - 28
                anchors.verticalCenter: parent.verticalCenter
                color: Brand.ink
                font.pixelSize: TextSize.callout
                font.family: Brand.fontMono
                clip: true
                inputMethodHints: Qt.ImhDigitsOnly
                onTextEdited: field.edited(text)
                AppText { anchors.fill: parent; visible: input.text.length === 0; text: field.hint; color: Brand.muted; font.pixelSize: TextSize.body; elide: Text.ElideRight }
            }
        }
    }

    Flickable {
        id: list
        anchors.fill: parent
        contentHeight: column.height
        interactive: false
        clip: true
        Column {
            id: column
            x: 20
            width: list.width - 40
            topPadding: 12
            bottomPadding: 32
            spacing: 14
            SheetGrabHandle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 40; height: 4
                color: Brand.withOpacity(Brand.ink, 0.25)
            }
            Column {
                width: parent.width
                spacing: 4
                AppText { width: parent.width; text: L10n.portForward; color: Brand.ink; font.pixelSize: TextSize.headline; font.weight: Font.Bold }
                AppText {
                    objectName: "devicePortForwardSubtitle"
                    width: parent.width
                    text: root.ready ? L10n.forwardPortsTo(root.device.displayName || "") : ""
                    color: Brand.muted; font.pixelSize: TextSize.footnote; elide: Text.ElideRight
                }
            }

            // The static IP, offered only when the user holds more than one.
            Column {
                objectName: "devicePortForwardAllocationPicker"
                visible: root.ready && root.controller.allocations.length > 1
                width: parent.width
                spacing: 8
                ScannerSectionHeader { title: L10n.staticIp; icon: "assets/icons/global.svg" }
                Flow {
                    objectName: "devicePortForwardAllocations"
                    width: parent.width
                    spacing: 8
                    // Chips show their whole text, so their labels take no hover tooltip: it would
                    // only repeat them over the row above.
                    Repeater {
                        model: root.ready ? root.controller.allocations : []
                        delegate: Choice {
                            id: allocation
                            required property var modelData
                            objectName: "devicePortForwardAllocation_" + modelData.id
                            chosen: modelData.selected
                            width: allocationColumn.implicitWidth + 24; height: 50
                            onPicked: root.controller.allocationId = allocation.modelData.id
                            Column {
                                id: allocationColumn
                                anchors.centerIn: parent
                                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: allocation.modelData.address; tooltip: false; color: allocation.chosen ? Brand.navActive : Brand.ink; font.family: Brand.fontMono; font.pixelSize: TextSize.footnote; font.weight: Font.DemiBold }
                                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: allocation.modelData.region; tooltip: false; color: Brand.muted; font.pixelSize: TextSize.caption }
                            }
                        }
                    }
                }
            }

            ScannerSectionHeader { title: L10n.targetDevice; icon: "assets/icons/devices.svg" }
            Rectangle {
                width: parent.width
                height: 60
                radius: 14
                color: Brand.faint
                Column {
                    x: 14
                    width: parent.width - 28
                    anchors.verticalCenter: parent.verticalCenter
                    AppText { width: parent.width; text: root.device.displayName || ""; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold; elide: Text.ElideRight }
                    AppText { width: parent.width; text: root.device.ipAddress || ""; color: Brand.muted; font.family: Brand.fontMono; font.pixelSize: TextSize.small }
                }
            }

            Column {
                visible: root.ready && root.controller.quickPorts.length > 0
                width: parent.width
                spacing: 8
                ScannerSectionHeader { title: L10n.quickSelectOpenPort; icon: "assets/icons/bolt.svg" }
                Flow {
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: root.ready ? root.controller.quickPorts : []
                        delegate: Choice {
                            id: chip
                            required property var modelData
                            objectName: "devicePortForwardPort_" + modelData.value
                            chosen: modelData.selected
                            width: Math.max(64, chipColumn.implicitWidth + 20); height: 48
                            onPicked: root.controller.pickQuickPort(chip.modelData.value)
                            Column {
                                id: chipColumn
                                anchors.centerIn: parent
                                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: chip.modelData.port; tooltip: false; color: chip.chosen ? Brand.navActive : Brand.ink; font.pixelSize: TextSize.body; font.weight: Font.DemiBold }
                                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: chip.modelData.caption; tooltip: false; color: Brand.muted; font.pixelSize: TextSize.caption }
                            }
                        }
                    }
                }
            }

            ScannerSectionHeader { title: L10n.protocol; icon: "assets/icons/structure.svg" }
            Row {
                id: protocols
                width: parent.width
                spacing: 8
                Repeater {
                    model: ["TCP", "UDP", "TCP & UDP"]
                    delegate: Choice {
                        id: segment
                        required property string modelData
                        required property int index
                        objectName: "devicePortForwardProtocol_" + index
                        chosen: root.ready && root.controller.protocol === index
                        width: (protocols.width - 16) / 3; height: 42
                        onPicked: root.controller.protocol = segment.index
                        AppText { anchors.centerIn: parent; text: segment.modelData; tooltip: false; color: segment.chosen ? Brand.navActive : Brand.ink; font.pixelSize: TextSize.footnote; font.weight: Font.DemiBold }
                    }
                }
            }

            ScannerSectionHeader { title: L10n.portConfiguration; icon: "assets/icons/routing.svg" }
            PortField {
                objectName: "devicePortForwardExternal"
                label: L10n.externalPort.toUpperCase()
                hint: L10n.portAccessibleFromInternet
                text: root.ready ? root.controller.externalPort : ""
                failed: root.ready && root.controller.externalError.length > 0
                onEdited: (text) => root.controller.externalPort = text
            }
            Item {
                id: samePort
                objectName: "devicePortForwardSamePort"
                width: parent.width
                height: 28
                readonly property bool on: root.ready && root.controller.useSamePort
                Row {
                    spacing: 10
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    Rectangle {
                        width: 22; height: 22; radius: 6
                        color: samePort.on ? Brand.navActive : "transparent"
                        border.width: samePort.on ? 0 : 1.5
                        border.color: Brand.muted
                        AppIcon { anchors.centerIn: parent; visible: samePort.on; source: "assets/icons/check_plain.svg"; size: 14; color: Brand.bg }
                    }
                    AppText { anchors.verticalCenter: parent.verticalCenter; text: L10n.useSamePortInternally; color: Brand.ink; font.pixelSize: TextSize.body }
                }
                MouseArea { anchors.fill: parent; onClicked: root.controller.useSamePort = !root.controller.useSamePort }
            }
            PortField {
                objectName: "devicePortForwardInternal"
                visible: root.ready && !root.controller.useSamePort
                label: L10n.internalPort.toUpperCase()
                hint: L10n.portOnTheDevice
                text: root.ready ? root.controller.internalPort : ""
                failed: root.ready && root.controller.internalError.length > 0
                onEdited: (text) => root.controller.internalPort = text
            }
            BrandButton {
                objectName: "devicePortForwardSubmit"
                width: parent.width
                label: L10n.createPortForward
                onClicked: root.controller.submit()
            }
        }
    }
}
