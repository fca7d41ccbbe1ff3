import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.SecurityTools

// One rule of the list: switch, action bar, name and description, protocol, port, action
// and its menu; a check box in selection mode.
Rectangle {
    id: root
    property firewallRuleView rule
    property bool selectionMode: false
    signal tapped()
    signal longPressed()
    signal checkedChanged(bool checked)
    signal enabledToggled(bool enabled)
    signal menuRequested(Item anchor)
    implicitHeight: 64
    radius: 12
    color: rule.selected ? Brand.withOpacity(Brand.navActive, 0.08) : Brand.faint
    border.width: 1
    border.color: rule.selected ? Brand.withOpacity(Brand.navActive, 0.5)
                : (rule.isSuspicious ? Brand.withOpacity(Brand.danger, 0.5) : Brand.border)

    MouseArea {
        anchors.fill: parent
        onClicked: root.tapped()
        onPressAndHold: root.longPressed()
    }
    Row {
        id: lead
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        Rectangle {
            objectName: "ruleCheck_" + root.rule.id
            visible: root.selectionMode
            anchors.verticalCenter: parent.verticalCenter
            width: 20; height: 20; radius: 4
            color: root.rule.selected ? Brand.navActive : "transparent"
            border.color: root.rule.selected ? Brand.navActive : Brand.text3
            AppIcon { anchors.centerIn: parent; size: 14; visible: root.rule.selected; source: "assets/icons/check.svg"; color: Brand.onLime }
            MouseArea { anchors.fill: parent; onClicked: root.checkedChanged(!root.rule.selected) }
        }
        GlassSwitch {
            anchors.verticalCenter: parent.verticalCenter
            compact: true
            checked: root.rule.enabled
            locked: root.rule.isSystem
            onToggled: (v) => root.enabledToggled(v)
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 8; height: 40; radius: 4
            color: (root.rule.action === "allow" ? Brand.navActive : Brand.danger)
        }
    }
    Column {
        anchors.left: lead.right
        anchors.leftMargin: 12
        anchors.right: trail.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Row {
            width: parent.width
            spacing: 6
            AppText {
                text: root.rule.name
                font.pixelSize: TextSize.body
                font.weight: Font.DemiBold
                color: root.rule.enabled ? Brand.text : Brand.text3
                elide: Text.ElideRight
                width: Math.min(implicitWidth, parent.width - 80)
            }
            Rectangle {
                visible: root.rule.isSystem
                anchors.verticalCenter: parent.verticalCenter
                width: systemText.implicitWidth + 10; height: 18; radius: 6
                color: Brand.withOpacity(Brand.text3, 0.18)
                AppText { id: systemText; anchors.centerIn: parent; text: L10n.systemRule; font.pixelSize: TextSize.tiny; color: Brand.text3 }
            }
            AppIcon {
                visible: root.rule.isSuspicious
                anchors.verticalCenter: parent.verticalCenter
                size: 14; source: "assets/icons/warning_triangle.svg"; color: Brand.danger
            }
        }
        AppText {
            width: parent.width
            text: root.rule.description
            font.pixelSize: TextSize.small
            color: Brand.text3
            elide: Text.ElideRight
        }
    }
    Row {
        id: trail
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 80; height: 24; radius: 12
            color: Brand.withOpacity(Brand.pinkInk, 0.15)
            AppText { anchors.centerIn: parent; text: root.rule.protocol; font.pixelSize: TextSize.caption; color: Brand.pinkInk }
        }
        AppText {
            anchors.verticalCenter: parent.verticalCenter
            width: 80
            horizontalAlignment: Text.AlignHCenter
            text: root.rule.port
            font.family: Brand.fontMono
            font.pixelSize: TextSize.footnote
            color: Brand.navActive
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 70; height: 24; radius: 12
            color: Brand.withOpacity((root.rule.action === "allow" ? Brand.navActive : Brand.danger), 0.15)
            AppText {
                anchors.centerIn: parent
                text: root.rule.action.toUpperCase()
                font.pixelSize: TextSize.caption
                font.weight: Font.Bold
                color: (root.rule.action === "allow" ? Brand.navActive : Brand.danger)
            }
        }
        Item {
            id: menuButton
            objectName: "ruleMenu_" + root.rule.id
            visible: !root.selectionMode
            anchors.verticalCenter: parent.verticalCenter
            width: 28; height: 28
            AppText { anchors.centerIn: parent; text: "⋮"; font.pixelSize: TextSize.titleLarge; color: Brand.text3 }
            MouseArea { anchors.fill: parent; onClicked: root.menuRequested(menuButton) }
        }
    }
}
