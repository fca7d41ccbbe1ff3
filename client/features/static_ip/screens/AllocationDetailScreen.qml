pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.StaticIp

// One address over its AllocationDetailController: the address card, the limits, the rules, a
// menu to release the address and a floating button that opens the add-port-forward sheet.
Item {
    id: root
    objectName: "allocationDetailScreen"
    // On a route the screen asks the shell for its controller; tests hand it in.
    property AppShell shell: null
    property real allocationId: 0
    property AllocationDetailController controller: shell ? StaticIpFeature.createAllocationController(shell, root, allocationId) : null
    property GlassFeedbackHost feedback: null
    property real topInset: 0
    readonly property bool ready: controller !== null
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.ready }

    // Without a feedback host (a test) the confirmation counts as given.
    function confirm(title, message, icon, confirmLabel, done) {
        if (!root.feedback) { done(); return; }
        root.feedback.showGlassConfirmDialog(title, message, icon, confirmLabel, L10n.cancel, { isDangerous: true },
                                             function(confirmed) { if (confirmed && root.ready) done(); });
    }
    function release() {
        root.confirm(L10n.releaseStaticIpTitle, L10n.releaseStaticIpMessage, "assets/icons/danger.svg", L10n.release,
                     function() { root.controller.release(); });
    }
    function deleteRule(ruleId, message) {
        root.confirm(L10n.deletePortForwardTitle, message, "assets/icons/routing.svg", L10n.delete_,
                     function() { root.controller.deleteRule(ruleId); });
    }
    function openSheet() {
        const sheet = sheetComponent.createObject(root);
        sheet.controller = root.controller.createSheetController(sheet);
        return sheet;
    }
    Component {
        id: sheetComponent
        PortForwardSheet { onScanRequested: if (root.ready) root.controller.openScanner() }
    }

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent; position: "top" }
    GlassGradientBackground { anchors.fill: parent; position: "bottom" }

    Column {
        objectName: "allocationNotFound"
        anchors.centerIn: parent
        width: parent.width - 64
        spacing: 14
        visible: root.ready && !root.controller.found
        AppIcon { anchors.horizontalCenter: parent.horizontalCenter; source: "assets/icons/danger.svg"; size: 48; color: Brand.danger }
        AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.allocationNotFound; color: Brand.ink; font.pixelSize: TextSize.subtitle; font.weight: Font.DemiBold }
    }

    GlassRefreshFlickable {
        id: content
        objectName: "allocationContent"
        anchors.fill: parent
        visible: root.ready && root.controller.found
        contentHeight: column.height + column.y + 120
        accent: Brand.navActive
        indicatorY: root.topInset + 84
        refreshing: root.ready && root.controller.refreshing
        onRefreshRequested: root.controller.refresh()

        Column {
            id: column
            x: 16
            y: root.topInset + 84
            width: content.width - 32
            spacing: 14

            StaticIpAddressCard {
                width: column.width
                card: root.ready ? root.controller.addressCard : ({})
                onCopied: root.controller.copyAddress()
            }
            StaticIpLimitsCard { width: column.width; card: root.ready ? root.controller.limits : ({}) }
            StaticIpSectionHeader { width: column.width; title: L10n.portForwardRules }
            Repeater {
                model: root.ready ? root.controller.rules : []
                delegate: StaticIpRuleCard {
                    required property var modelData
                    width: parent ? parent.width : 0
                    rule: modelData
                }
                onItemAdded: (index, item) => {
                    item.toggled.connect((id, on) => root.controller.toggleRule(id, on));
                    item.copied.connect(id => root.controller.copyRule(id));
                    item.deleted.connect((id, message) => root.deleteRule(id, message));
                }
            }
            GlassCard {
                objectName: "allocationNoRules"
                width: column.width
                visible: root.ready && root.controller.rules.length === 0
                Column {
                    width: parent.width
                    spacing: 8
                    AppIcon { anchors.horizontalCenter: parent.horizontalCenter; source: "assets/icons/swap_horiz.svg"; size: 36; color: Brand.muted }
                    AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.noPortForwards; color: Brand.ink; font.pixelSize: TextSize.bodyLarge; font.weight: Font.DemiBold }
                    AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.tapToAddPortForward; color: Brand.muted; font.pixelSize: TextSize.footnote; maximumLineCount: 3; wrapMode: Text.WordWrap }
                }
            }
        }
    }

    GlassPillHeader {
        objectName: "allocationHeader"
        width: root.width
        topInset: root.topInset
        title: L10n.ipDetails
        iconAsset: "assets/icons/globe.svg"
        trailingIcon: "assets/icons/menu_dots.svg"
        onBack: if (root.ready) root.controller.back()
        onTrailingTapped: menu.open()
        Menu {
            id: menu
            objectName: "allocationMenu"
            x: root.width - width - 24
            y: root.topInset + 66
            MenuItem {
                objectName: "allocationRelease"
                text: L10n.releaseIp
                icon.source: "qrc:/assets/icons/trash.svg"
                icon.color: Brand.danger
                onTriggered: root.release()
            }
        }
    }

    GlassButton {
        objectName: "allocationAddRule"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 28
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 48, 280)
        label: L10n.addPortForward
        onClicked: root.openSheet()
    }
}
