pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// The Security tab: the protection score with its tips, the account's security sheets, the
// passkeys and the danger zone.
Column {
    id: tab
    required property var model
    readonly property var status: model.status
    readonly property color tone: Brand.tone(Brand.dark, status.state === "secure" ? "accent" : status.state === "warning" ? "pink" : "red")
    signal addPasskeyTapped()
    spacing: 12

    GlassCard {
        objectName: "profileSecurityStatus"
        width: parent.width
        padding: 16
        fillColor: Brand.withOpacity(tab.tone, 0.08)
        borderColor: Brand.withOpacity(tab.tone, 0.25)
        Row {
            visible: tab.model.loading
            spacing: 10
            GlassSpinner { width: 18; height: 18; color: Brand.navActive; anchors.verticalCenter: parent.verticalCenter }
            AppText { text: tab.status.loadingText; color: Brand.muted; font.pixelSize: TextSize.footnote; anchors.verticalCenter: parent.verticalCenter }
        }
        Column {
            visible: !tab.model.loading
            width: parent.width
            spacing: 12
            Item {
                width: parent.width
                height: 56
                Rectangle {
                    id: shield
                    anchors.left: parent.left
                    width: 56; height: 56; radius: 16
                    color: Brand.withOpacity(tab.tone, 0.16)
                    AppIcon { anchors.centerIn: parent; source: tab.status.shield; size: 30; color: tab.tone }
                }
                Column {
                    anchors.left: shield.right; anchors.leftMargin: 14
                    anchors.right: badge.left; anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    AppText {
                        objectName: "profileSecurityTitle"
                        width: parent.width
                        horizontalAlignment: Text.AlignLeft
                        text: tab.status.title
                        color: tab.status.state === "secure" ? tab.tone : Brand.ink
                        font.pixelSize: TextSize.headline; font.weight: Font.Bold
                        elide: Text.ElideRight
                    }
                    Row {
                        spacing: 6
                        AppIcon { source: tab.status.state === "secure" ? "assets/icons/verified_check.svg" : "assets/icons/shield.svg"; size: 14; color: tab.tone; anchors.verticalCenter: parent.verticalCenter }
                        AppText { objectName: "profileSecurityScore"; text: tab.status.scoreText; color: tab.tone; font.pixelSize: TextSize.footnote; anchors.verticalCenter: parent.verticalCenter }
                    }
                }
                GlassPill {
                    id: badge
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    icon: tab.status.badgeIcon
                    text: tab.status.badge
                    tint: tab.tone
                }
            }
            Rectangle {
                width: parent.width; height: 6; radius: 3
                color: Brand.faint
                Rectangle {
                    x: L10n.rtl ? parent.width - width : 0
                    width: parent.width * tab.status.fill; height: parent.height; radius: 3
                    color: tab.tone
                }
            }
            Flow {
                width: parent.width
                spacing: 6
                visible: tab.status.tips.length > 0
                Repeater {
                    model: tab.status.tips
                    delegate: GlassPill {
                        required property string modelData
                        icon: "assets/icons/lightbulb.svg"
                        text: modelData
                        tint: Brand.navActive
                    }
                }
            }
        }
    }

    ProfileSectionHeader { title: L10n.accountSecurity }
    ProfileCard {
        objectName: "profileSecurityAccount"
        rows: tab.model.accountRows
        onRowTapped: function(entry) { tab.model.accountRowTapped(entry.action); }
    }

    ProfileSectionHeader { title: L10n.passkeys }
    GlassCard {
        objectName: "profilePasskeys"
        width: parent.width
        padding: 14
        Column {
            width: parent.width
            spacing: 12
            Item {
                width: parent.width
                height: 44
                Rectangle {
                    id: keyTile
                    anchors.left: parent.left
                    width: 40; height: 40; radius: 12
                    anchors.verticalCenter: parent.verticalCenter
                    color: Brand.withOpacity(Brand.pinkInk, 0.14)
                    AppIcon { anchors.centerIn: parent; source: "assets/icons/key.svg"; size: 20; color: Brand.pinkInk }
                }
                Column {
                    anchors.left: keyTile.right; anchors.leftMargin: 12
                    anchors.right: addPill.left; anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    AppText { width: parent.width; horizontalAlignment: Text.AlignLeft; text: L10n.passkeys; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold; elide: Text.ElideRight }
                    AppText { width: parent.width; horizontalAlignment: Text.AlignLeft; text: L10n.signInWithoutPasswords; color: Brand.muted; font.pixelSize: TextSize.small; elide: Text.ElideRight }
                }
                GlassPill {
                    id: addPill
                    objectName: "profilePasskeyAdd"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    icon: "assets/icons/add_circle.svg"
                    text: L10n.add
                    tappable: true
                    onTapped: tab.addPasskeyTapped()
                }
            }
            Rectangle {
                visible: tab.model.passkeys.length === 0
                width: parent.width
                height: emptyText.implicitHeight + 24
                radius: 12
                color: Brand.faint
                AppIcon { id: infoIcon; anchors.left: parent.left; anchors.leftMargin: 12; anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/info_circle.svg"; size: 18; color: Brand.muted }
                AppText {
                    id: emptyText
                    objectName: "profileNoPasskeys"
                    anchors.left: infoIcon.right; anchors.leftMargin: 10
                    anchors.right: parent.right; anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.Wrap
                    maximumLineCount: 4
                    text: L10n.noPasskeysRegistered
                    color: Brand.muted
                    font.pixelSize: TextSize.footnote
                }
            }
            Repeater {
                model: tab.model.passkeys
                delegate: Item {
                    id: passkey
                    required property var modelData
                    required property int index
                    objectName: "profilePasskey" + index
                    width: parent ? parent.width : 0
                    height: 52
                    Rectangle {
                        id: platformTile
                        anchors.left: parent.left
                        width: 40; height: 40; radius: 12
                        anchors.verticalCenter: parent.verticalCenter
                        color: Brand.withOpacity(Brand.pinkInk, 0.14)
                        AppIcon { anchors.centerIn: parent; source: passkey.modelData.icon; size: 20; color: Brand.pinkInk }
                    }
                    Column {
                        anchors.left: platformTile.right; anchors.leftMargin: 12
                        anchors.right: actions.left; anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        AppText { width: parent.width; horizontalAlignment: Text.AlignLeft; text: passkey.modelData.name; color: Brand.ink; font.pixelSize: TextSize.body; font.weight: Font.DemiBold; elide: Text.ElideRight }
                        AppText { width: parent.width; horizontalAlignment: Text.AlignLeft; text: passkey.modelData.used; color: Brand.muted; font.pixelSize: TextSize.small; elide: Text.ElideRight }
                    }
                    Row {
                        id: actions
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        GlassCircleButton {
                            objectName: "profilePasskeyRename" + passkey.index
                            width: 36; height: 36
                            iconAsset: "assets/icons/pen.svg"
                            onClicked: tab.model.renameTapped(passkey.modelData.id)
                        }
                        GlassCircleButton {
                            objectName: "profilePasskeyDelete" + passkey.index
                            width: 36; height: 36
                            iconAsset: "assets/icons/trash_bin.svg"
                            iconColor: Brand.danger
                            onClicked: tab.model.deleteTapped(passkey.modelData.id)
                        }
                    }
                }
            }
        }
    }

    ProfileSectionHeader { title: L10n.dangerZone }
    ProfileCard {
        objectName: "profileDangerZone"
        rows: tab.model.dangerRows
        fillColor: Brand.withOpacity(Brand.danger, 8 / 255)
        borderColor: Brand.withOpacity(Brand.danger, 20 / 255)
        onRowTapped: function(entry) { tab.model.dangerRowTapped(entry.action); }
    }
    Item { width: 1; height: 20 }
}
