import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Settings

// Split tunnelling on this platform: the unsupported state and the help sheet, never a switch
// that would do nothing. The provider reads the capabilities and the stored choice again each
// time the page opens.
Item {
    id: root
    objectName: "splitTunnelingScreen"
    property AppShell shell: null
    property var provider: SettingsFeature.splitTunneling()
    property GlassFeedbackHost feedback: null
    property real topInset: 0
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    // After the first frame, as the page's own state would.
    Timer { interval: 0; running: true; onTriggered: if (root.provider) root.provider.start() }

    function back() { if (root.shell) root.shell.leavePage(); }
    function openHelp() {
        if (root.feedback) return root.feedback.open(helpSheet, {}, null);
        return helpSheet.createObject(root, {});
    }
    Component {
        id: helpSheet
        GlassSheet {
            id: sheet
            objectName: "splitTunnelingHelp"
            fitContent: false
            fraction: 0.7
            LayoutMirroring.enabled: L10n.rtl
            LayoutMirroring.childrenInherit: true
            readonly property var topics: [
                { icon: "assets/icons/branching_paths_up.svg", title: L10n.whatIsSplitTunneling, description: L10n.splitTunnelingDescription },
                { icon: "assets/icons/forbidden_circle.svg", title: L10n.bypassVpnModeTitle, description: L10n.bypassVpnModeDescription },
                { icon: "assets/icons/shield_check.svg", title: L10n.vpnOnlyModeTitle, description: L10n.vpnOnlyModeDescription },
                { icon: "assets/icons/lightbulb_alt.svg", title: L10n.whenToUseTitle, description: L10n.whenToUseDescription }
            ]
            readonly property var items: sheet.topics.map(function(item) { return Object.assign({ textColor: sheet.textColor }, item); })
            SheetGrabHandle { y: 12; textColor: sheet.textColor }
            Row {
                id: helpHeader
                x: 20; y: 32
                spacing: 10
                AppIcon { size: 24; source: "assets/icons/question_circle_alt.svg"; color: Brand.lime }
                AppText { text: L10n.aboutSplitTunneling; color: sheet.textColor; font.pixelSize: TextSize.titleLarge; font.weight: Font.Bold }
            }
            Rectangle { id: rule; x: 20; anchors.top: helpHeader.bottom; anchors.topMargin: 16; width: parent.width - 40; height: 1; color: Brand.withOpacity(sheet.textColor, 0.1) }
            ListView {
                anchors.top: rule.bottom
                anchors.topMargin: 12
                anchors.bottom: parent.bottom
                x: 20
                width: parent.width - 40
                clip: true
                spacing: 18
                model: sheet.items
                delegate: Row {
                    id: helpItem
                    required property var modelData
                    width: ListView.view ? ListView.view.width : 0
                    spacing: 14
                    Rectangle {
                        width: 40; height: 40; radius: 10
                        color: Brand.withOpacity(Brand.lime, 0.15)
                        AppIcon { anchors.centerIn: parent; size: 20; source: helpItem.modelData.icon; color: Brand.lime }
                    }
                    Column {
                        width: parent.width - 54
                        spacing: 4
                        AppText { width: parent.width; text: helpItem.modelData.title; color: helpItem.modelData.textColor; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold; maximumLineCount: 2 }
                        AppText { width: parent.width; text: helpItem.modelData.description; color: Brand.withOpacity(helpItem.modelData.textColor, 0.6); font.pixelSize: TextSize.footnote; lineHeight: 1.4; maximumLineCount: 10 }
                    }
                }
            }
        }
    }

    Rectangle { anchors.fill: parent; color: Brand.bg }

    Column {
        objectName: "splitTunnelingUnsupported"
        anchors.centerIn: parent
        width: parent.width - 64
        spacing: 12
        AppIcon { anchors.horizontalCenter: parent.horizontalCenter; size: 72; source: "assets/icons/warning_triangle.svg"; color: Brand.pinkInk }
        AppText { objectName: "splitTunnelingNotSupported"; width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.splitTunnelingNotSupported; font.pixelSize: TextSize.headlineLarge; font.weight: Font.Bold }
        AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.splitTunnelingNotSupportedDesc; color: Brand.text2; font.pixelSize: TextSize.body; maximumLineCount: 4 }
    }

    GlassPillHeader {
        objectName: "splitTunnelingHeader"
        width: parent.width
        topInset: root.topInset
        title: L10n.splitTunnelingTitle
        iconAsset: "assets/icons/tuning.svg"
        iconColor: Brand.lime
        trailingIcon: "assets/icons/question_circle.svg"
        onBack: root.back()
        onTrailingTapped: root.openHelp()
    }
}
