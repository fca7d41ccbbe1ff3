pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App

// The protocol sheet over its ProtocolSheetController: Smart Connect, the recommended modes,
// one group per protocol and, for BrelmConnect, its security switches.
ConnectionSheet {
    id: root
    objectName: "protocolSheet"
    property ProtocolSheetController controller: null
    title: L10n.protocolRowLabel
    subtitle: L10n.protocolSheetSubtitle
    onClosed: if (controller) controller.closed()
    Component.onCompleted: if (controller) controller.opened()
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.controller !== null }

    // One column holds the content: a list with a Repeater in it loses the items after it.
    bodyData: Column {
        width: parent ? parent.width : 0
        spacing: 8
        ModeRow {
            objectName: "protocolSmartConnect"
            icon: "assets/icons/dna.svg"
            accent: Brand.navActive
            title: root.controller ? root.controller.smartConnect.title : ""
            subtitle: root.controller ? root.controller.smartConnect.subtitle : ""
            selected: root.controller !== null && root.controller.smartConnect.selected
            textColor: root.textColor
            onTapped: root.later(function() { root.controller.chooseSmartConnect(); })
        }
        Repeater {
            model: root.controller ? root.controller.sections : []
            delegate: Column {
                required property var modelData
                required property int index
                objectName: "protocolSection" + index
                width: parent ? parent.width : 0
                spacing: 8
                SectionHeader { objectName: "protocolSectionTitle"; caption: parent.modelData.title; tone: root.textColor }
                Repeater {
                    model: parent.modelData.rows
                    delegate: ModeRow {
                        required property var modelData
                        objectName: "protocolMode_" + modelData.id
                        icon: modelData.icon
                        accent: Brand.dark ? modelData.accentDark : modelData.accentLight
                        title: modelData.title
                        subtitle: modelData.subtitle
                        selected: modelData.selected
                        textColor: root.textColor
                        onTapped: { const id = modelData.id; root.later(function() { root.controller.chooseMode(id); }); }
                    }
                }
            }
        }
        Column {
            objectName: "protocolSecurityOptions"
            width: parent ? parent.width : 0
            spacing: 8
            visible: root.controller !== null && root.controller.showSecurityOptions
            SectionHeader { caption: L10n.securityOptions; tone: root.textColor }
            SettingToggle {
                objectName: "protocolFips"
                accent: Brand.ciscoBlue
                icon: "assets/icons/shield_check.svg"
                title: L10n.fips140Mode
                subtitle: L10n.governmentGradeEncryption
                value: root.controller !== null && root.controller.fipsEnabled
                onToggled: (on) => root.controller.setFips(on)
            }
            SettingToggle {
                objectName: "protocolIpv6"
                accent: Brand.lime
                icon: "assets/icons/globe.svg"
                title: L10n.ipv6Support
                subtitle: L10n.dualStackConnectivity
                value: root.controller !== null && root.controller.ipv6Enabled
                onToggled: (on) => root.controller.setIpv6(on)
            }
        }
    }
}
