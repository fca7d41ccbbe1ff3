pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.SmartDns

// Adds an entry: the typed address (with `current` false) or the address the backend sees,
// with an optional device name and the device type, Smart TV at first on every opening.
DnsSheet {
    id: root
    objectName: current ? "dnsAddCurrentSheet" : "dnsAddManualSheet"
    property DnsSettingsController controller: null
    property bool current: false
    property string deviceType: "tv"
    title: current ? L10n.addCurrentIpSheetTitle : L10n.addIpManuallyTitle
    // Why the typed address cannot be sent; the sheet stays open with it until it is mended.
    property string addressError: ""
    function confirm() {
        if (!current && controller) addressError = controller.manualAddressError(addressItem ? addressItem.text : "");
        if (addressError.length === 0) close(true);
    }
    onClosed: (result) => {
        if (result !== true || !controller) return;
        if (current) controller.addCurrent(labelField.text, deviceType);
        else controller.addManual(addressField.text, labelField.text, deviceType);
    }

    AppText { visible: root.current; width: parent.width; text: L10n.currentIpAutoDetected; color: Brand.muted; font.pixelSize: TextSize.footnote; wrapMode: Text.WordWrap }
    Repeater {
        model: root.current ? [
            { name: "dnsLabelField", label: L10n.deviceNameLabel, hint: L10n.deviceNameHint }
        ] : [
            { name: "dnsAddressField", label: L10n.ipAddressLabel, hint: L10n.ipAddressHint },
            { name: "dnsLabelField", label: L10n.deviceNameOptional, hint: L10n.deviceNameHint }
        ]
        delegate: Column {
            id: field
            required property var modelData
            readonly property bool isAddress: modelData.name === "dnsAddressField"
            width: parent ? parent.width : 0
            spacing: 6
            Rectangle {
                objectName: field.modelData.name
                width: parent.width
                height: 62
                radius: 14
                color: Brand.faint
                border.width: 1
                border.color: field.isAddress && root.addressError.length > 0 ? Brand.danger
                            : (input.activeFocus ? Brand.withOpacity(Brand.navActive, 0.6) : Brand.glassBorder)
                AppText { x: 14; y: 8; text: field.modelData.label; color: Brand.muted; font.pixelSize: TextSize.caption }
                TextInput {
                    id: input
                    objectName: field.modelData.name + "Input"
                    x: 14; y: 28
                    width: parent.width - 28
                    color: Brand.ink
                    font.pixelSize: TextSize.callout
                    clip: true
                    inputMethodHints: field.isAddress ? Qt.ImhFormattedNumbersOnly : Qt.ImhNone
                    Component.onCompleted: if (field.isAddress) root.addressItem = input; else root.labelItem = input
                    onTextEdited: if (field.isAddress) root.addressError = ""
                    AppText { anchors.fill: parent; visible: input.text.length === 0; text: field.modelData.hint; color: Brand.withOpacity(Brand.ink, 0.35); font.pixelSize: TextSize.callout }
                }
            }
            AppText {
                objectName: "dnsAddressError"
                width: parent.width
                visible: field.isAddress && text.length > 0
                text: field.isAddress ? root.addressError : ""
                color: Brand.danger
                font.pixelSize: TextSize.small
            }
        }
    }
    property TextInput addressItem: null
    property TextInput labelItem: null
    readonly property QtObject addressField: QtObject { readonly property string text: root.addressItem ? root.addressItem.text : "" }
    readonly property QtObject labelField: QtObject { readonly property string text: root.labelItem ? root.labelItem.text : "" }

    AppText { text: L10n.deviceTypeLabel; color: Brand.ink; font.pixelSize: TextSize.footnote; font.weight: Font.DemiBold }
    Flow {
        width: parent.width
        spacing: 8
        Repeater {
            model: [
                { type: "tv", label: L10n.smartTvType, icon: "assets/icons/tv.svg" },
                { type: "router", label: L10n.routerType, icon: "assets/icons/router.svg" },
                { type: "console", label: L10n.consoleType, icon: "assets/icons/gamepad.svg" },
                { type: "computer", label: L10n.computerType, icon: "assets/icons/laptop.svg" },
                { type: "other", label: L10n.otherType, icon: "assets/icons/devices.svg" }
            ]
            delegate: Rectangle {
                id: chip
                required property var modelData
                readonly property bool selected: root.deviceType === modelData.type
                objectName: "dnsDeviceType_" + modelData.type
                width: chipRow.implicitWidth + 20
                height: 36
                radius: 12
                color: selected ? Brand.withOpacity(Brand.navActive, 0.16) : Brand.faint
                border.width: 1
                border.color: selected ? Brand.navActive : "transparent"
                Behavior on color { ColorAnimation { duration: 150 } }
                Row {
                    id: chipRow
                    anchors.centerIn: parent
                    spacing: 6
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; source: chip.modelData.icon; size: 16; color: chip.selected ? Brand.navActive : Brand.muted }
                    AppText { anchors.verticalCenter: parent.verticalCenter; text: chip.modelData.label; color: chip.selected ? Brand.navActive : Brand.muted; font.pixelSize: TextSize.footnote; font.weight: chip.selected ? Font.DemiBold : Font.Normal }
                }
                MouseArea { anchors.fill: parent; onClicked: root.deviceType = chip.modelData.type }
            }
        }
    }
    Row {
        width: parent.width
        spacing: 12
        GlassOutlineButton { objectName: "dnsAddCancel"; width: (parent.width - 12) / 2; height: 48; label: L10n.cancel; tint: Brand.ink; onClicked: root.close(false) }
        GlassButton { objectName: "dnsAddConfirm"; width: (parent.width - 12) / 2; height: 48; label: L10n.addIp; onClicked: root.confirm() }
    }
}
