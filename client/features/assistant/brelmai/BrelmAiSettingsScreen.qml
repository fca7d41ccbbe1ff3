pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Support
import BrelmX.Assistant

// The on-device assistant's privacy page: what the local model is (not loaded in this build)
// and the statistics it would report without personal data. Decisions are PrivacyController's.
Item {
    id: root
    objectName: "brelmAiSettingsScreen"
    property AppShell shell: null
    property real topInset: 0
    property GlassFeedbackHost feedback: null
    property PrivacyController controller: AssistantFeature.createPrivacy(root)
    readonly property bool ready: controller !== null
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Component.onCompleted: if (ready) controller.start()

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassPillHeader {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        z: 2
        topInset: root.topInset
        title: L10n.brelmAiSettings
        iconAsset: "assets/icons/magic_stick_3.svg"
        iconColor: Brand.brandPink
        onBack: if (root.shell) root.shell.leavePage()
    }
    GlassSpinner { objectName: "brelmAiLoading"; anchors.centerIn: parent; visible: !root.ready || root.controller.loading }
    Flickable {
        visible: root.ready && !root.controller.loading
        anchors.fill: parent
        anchors.topMargin: header.height + 16
        contentHeight: content.implicitHeight + 40
        clip: true
        Column {
            id: content
            x: 20
            width: parent.width - 40
            spacing: 16
            GlassCard {
                width: parent.width
                Column {
                    width: parent.width
                    spacing: 10
                    Row {
                        spacing: 10
                        AppIcon { anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/magic_stick_3.svg"; size: 22; color: Brand.brandPink }
                        PlainLabel { anchors.verticalCenter: parent.verticalCenter; text: L10n.brelmAiAssistant; font.pixelSize: TextSize.subtitle; font.weight: Font.DemiBold }
                    }
                    Repeater {
                        model: root.ready ? root.controller.modelRows : []
                        delegate: Item {
                            id: modelRow
                            required property var modelData
                            required property int index
                            objectName: "brelmAiModelRow" + index
                            width: parent.width
                            height: 24
                            PlainLabel { anchors.left: parent.left; anchors.verticalCenter: parent.verticalCenter; text: modelRow.modelData.key; font.family: Brand.fontMono; color: Brand.text2; font.pixelSize: TextSize.small }
                            PlainLabel { anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: modelRow.modelData.value; font.family: Brand.fontMono; font.pixelSize: TextSize.small; font.weight: Font.DemiBold }
                        }
                    }
                }
            }
            GlassCard {
                width: parent.width
                Column {
                    width: parent.width
                    spacing: 10
                    Row {
                        spacing: 10
                        AppIcon { anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/statistics.svg"; size: 22; color: Brand.navActive }
                        PlainLabel { anchors.verticalCenter: parent.verticalCenter; text: L10n.statistics; font.pixelSize: TextSize.subtitle; font.weight: Font.DemiBold }
                    }
                    PlainLabel { objectName: "brelmAiNoStatistics"; visible: root.ready && !root.controller.hasStatistics; text: L10n.noHistoryYet; color: Brand.text2; font.pixelSize: TextSize.footnote }
                }
            }
        }
    }
}
