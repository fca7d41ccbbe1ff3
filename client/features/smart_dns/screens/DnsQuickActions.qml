import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.SmartDns

// The quick-action rows of the streaming and regional tabs: the count of enabled services and
// the enable-all and disable-all buttons.
Column {
    id: root
    property string count: ""
    property DnsSettingsController controller: null
    property bool regional: false
    spacing: 12
    Item {
        width: parent.width
        height: 18
        Row {
            anchors.left: parent.left
            spacing: 6
            AppIcon { anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/lightning.svg"; size: 14; color: Brand.muted }
            AppText { anchors.verticalCenter: parent.verticalCenter; text: L10n.quickActionsLabel; color: Brand.muted; font.pixelSize: TextSize.caption; font.weight: Font.Bold; font.letterSpacing: Brand.track(1.2) }
        }
        AppText { objectName: "dnsEnabledCount"; anchors.right: parent.right; text: root.count; color: Brand.muted; font.pixelSize: TextSize.caption }
    }
    Row {
        width: parent.width
        spacing: 10
        DnsActionButton {
            objectName: "dnsEnableAll"
            width: (parent.width - 10) / 2
            tone: Brand.navActive
            icon: "assets/icons/check_circle.svg"
            label: L10n.enableAll
            onTapped: if (root.controller) root.controller.enableAll(root.regional)
        }
        DnsActionButton {
            objectName: "dnsDisableAll"
            width: (parent.width - 10) / 2
            tone: Brand.muted
            icon: "assets/icons/cancel.svg"
            label: L10n.disableAll
            onTapped: if (root.controller) root.controller.disableAll(root.regional)
        }
    }
}
