pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// The Regional tab: the banner, the quick actions and one expandable card per category.
DnsTabPage {
    id: root
    objectName: "dnsRegionalTab"

    DnsInfoBanner {
        width: parent.width
        tint: Brand.lime
        icon: "assets/icons/global.svg"
        title: L10n.accessRegionalServices
        subtitle: L10n.accessBanksGovernmentMore
    }
    GlassCard {
        width: parent.width
        height: quick.implicitHeight + 28
        padding: 14
        DnsQuickActions { id: quick; width: parent.width; count: root.ready ? root.controller.regionalCount : ""; controller: root.controller; regional: true }
    }
    DnsEmptyState {
        objectName: "dnsRegionalEmpty"
        width: parent.width
        visible: root.ready && root.controller.regionalCategories.length === 0
        icon: "assets/icons/globe_off.svg"
        title: L10n.noRegionalServices
        subtitle: L10n.regionalServicesNotAvailable
    }
    Repeater {
        model: root.ready ? root.controller.regionalCategories : []
        delegate: GlassCard {
            id: category
            required property var modelData
            required property int index
            readonly property bool expanded: modelData.open
            objectName: "dnsCategory" + index
            readonly property color tone: Brand.tone(Brand.dark, modelData.role)
            width: parent ? parent.width : 0
            height: categoryColumn.implicitHeight + 24
            padding: 12
            Column {
                id: categoryColumn
                width: parent.width
                spacing: 8
                Item {
                    objectName: "dnsCategoryHeader"
                    width: parent.width
                    height: 44
                    Rectangle {
                        id: categoryIcon
                        anchors.left: parent.left
                        width: 44; height: 44; radius: 12
                        color: Brand.withOpacity(category.tone, 0.14)
                        border.width: 1
                        border.color: Brand.withOpacity(category.tone, 0.35)
                        AppIcon { anchors.centerIn: parent; source: category.modelData.icon; size: 22; color: category.tone }
                    }
                    Column {
                        anchors.left: categoryIcon.right; anchors.leftMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        AppText { objectName: "dnsCategoryTitle"; text: category.modelData.title; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold }
                        AppText { text: category.modelData.subtitle; color: Brand.muted; font.pixelSize: TextSize.small }
                    }
                    AppIcon { anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; source: category.expanded ? "assets/icons/expand_less.svg" : "assets/icons/expand_more.svg"; size: 20; color: Brand.muted }
                    MouseArea { anchors.fill: parent; onClicked: root.controller.toggleCategory(category.modelData.key) }
                }
                Repeater {
                    model: category.expanded ? category.modelData.services : []
                    delegate: Rectangle {
                        id: tile
                        required property var modelData
                        objectName: "dnsRegional_" + modelData.id
                        width: categoryColumn.width
                        height: 64
                        radius: 14
                        color: Brand.faint
                        border.width: modelData.enabled ? 1 : 0
                        border.color: Brand.withOpacity(Brand.navActive, 0.6)
                        DnsLogo { id: tileLogo; anchors.left: parent.left; anchors.leftMargin: 10; anchors.verticalCenter: parent.verticalCenter; logo: tile.modelData.logo }
                        Column {
                            anchors.left: tileLogo.right; anchors.leftMargin: 12
                            anchors.right: tileSwitch.left; anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            AppText { width: parent.width; text: tile.modelData.name; color: Brand.ink; font.pixelSize: TextSize.body; font.weight: Font.Bold; elide: Text.ElideRight }
                            AppText { width: parent.width; visible: text.length > 0; text: tile.modelData.description; color: Brand.muted; font.pixelSize: TextSize.small; elide: Text.ElideRight; maximumLineCount: 1 }
                        }
                        GlassSwitch {
                            id: tileSwitch
                            objectName: "dnsRegionalSwitch"
                            anchors.right: parent.right; anchors.rightMargin: 10
                            anchors.verticalCenter: parent.verticalCenter
                            compact: true; tapMargin: 6
                            checked: tile.modelData.enabled
                            onToggled: (on) => root.controller.setRegionalEnabled(tile.modelData.id, on)
                        }
                    }
                }
            }
        }
    }
}
