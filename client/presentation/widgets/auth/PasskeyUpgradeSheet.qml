pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import Qt5Compat.GraphicalEffects
import BrelmX.App

// The passkey offer after a sign-in, over its PasskeyUpgradeSheetController: the key medallion,
// three benefits, the error of a failed set-up, the set-up button and "Maybe Later".
GlassSheet {
    id: root
    objectName: "passkeyUpgradeSheet"
    property PasskeyUpgradeSheetController controller: null
    readonly property color accent: Brand.navActive
    readonly property color pink: Brand.brandPink
    readonly property bool busy: root.controller !== null && root.controller.busy

    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.controller !== null }
    Connections {
        target: root.controller
        function onCloseRequested(result) { root.close(result) }
    }
    onClosed: function(result) { if (root.controller) root.controller.sheetClosed(result) }

    // On a short window the content scrolls inside the sheet's highest frame.
    Flickable {
        objectName: "passkeyUpgradeScroll"
        width: parent.width
        height: Math.min(column.height, root.height * 0.85)
        contentHeight: column.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            x: 24
            width: parent.width - 48
            topPadding: 12
            bottomPadding: 20
            spacing: 0

            SheetGrabHandle { width: 40; color: Brand.withOpacity(Brand.text3, 0.5) }
            VerticalGap { gap: 18 }
            Item {
                width: 100; height: 100
                anchors.horizontalCenter: parent.horizontalCenter
                RadialGradient {
                    anchors.fill: parent
                    gradient: Gradient {
                        GradientStop { position: 0.0; color: Brand.withOpacity(root.accent, 0.35) }
                        GradientStop { position: 0.5; color: "transparent" }
                    }
                }
                Rectangle {
                    width: 80; height: 80; radius: 40
                    anchors.centerIn: parent
                    border.width: 1.5
                    border.color: Brand.withOpacity(root.accent, 0.6)
                    gradient: Gradient {
                        GradientStop { position: 0.0; color: Brand.withOpacity(root.pink, 0.35) }
                        GradientStop { position: 1.0; color: Brand.withOpacity(root.pink, 0.12) }
                    }
                    AppIcon { anchors.centerIn: parent; source: "assets/icons/key_minimalistic_dl.svg"; size: 40; color: root.accent }
                }
            }
            VerticalGap { gap: 18 }
            AppText {
                objectName: "passkeyUpgradeTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: L10n.setUpPasskey
                font.family: Brand.fontDisplay
                font.pixelSize: 24
                font.weight: Font.ExtraBold
                color: root.textColor
            }
            VerticalGap { gap: 8 }
            AppText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                maximumLineCount: 4
                lineHeight: 1.5
                text: L10n.passkeyUpgradeDescriptionDesktop
                color: Brand.text2
            }
            VerticalGap { gap: 24 }
            Column {
                width: parent.width
                spacing: 12
                Repeater {
                    model: [
                        { icon: "assets/icons/bolt.svg", title: L10n.passkeyBenefitFast, text: L10n.passkeyBenefitFastDescDesktop },
                        { icon: "assets/icons/shield_check_dl.svg", title: L10n.passkeyBenefitSecure, text: L10n.passkeyBenefitSecureDesc },
                        { icon: "assets/icons/password_minimalistic.svg", title: L10n.passkeyBenefitNoPassword, text: L10n.passkeyBenefitNoPasswordDesc }
                    ]
                    delegate: GlassContainer {
                        id: benefit
                        required property var modelData
                        required property int index
                        objectName: "passkeyBenefit" + index
                        width: parent ? parent.width : 0
                        height: 64
                        radius: 12
                        padding: 12
                        Row {
                            x: 2
                            width: parent.width - 4
                            spacing: 14
                            anchors.verticalCenter: parent.verticalCenter
                            AppIcon { source: benefit.modelData.icon; size: 22; color: root.accent; anchors.verticalCenter: parent.verticalCenter }
                            Column {
                                width: parent.width - 36
                                spacing: 2
                                AppText { text: benefit.modelData.title; font.pixelSize: 15; font.weight: Font.DemiBold; color: root.textColor }
                                AppText { text: benefit.modelData.text; font.pixelSize: 13; color: Brand.text2; width: parent.width; elide: Text.ElideRight }
                            }
                        }
                    }
                }
            }
            VerticalGap { gap: root.controller !== null && root.controller.errorText.length > 0 ? 16 : 0 }
            Rectangle {
                objectName: "passkeyUpgradeError"
                visible: root.controller !== null && root.controller.errorText.length > 0
                width: parent.width
                height: visible ? errorText.implicitHeight + 24 : 0
                radius: 12
                color: Brand.withOpacity(Brand.danger, 0.12)
                border.width: 1
                border.color: Brand.withOpacity(Brand.danger, 0.3)
                Row {
                    x: 12
                    width: parent.width - 24
                    spacing: 8
                    anchors.verticalCenter: parent.verticalCenter
                    AppIcon { source: "assets/icons/close_circle.svg"; size: 16; color: Brand.danger }
                    AppText {
                        id: errorText
                        objectName: "passkeyUpgradeErrorText"
                        width: parent.width - 24
                        maximumLineCount: 4
                        text: root.controller ? root.controller.errorText : ""
                        color: Brand.danger
                        font.pixelSize: 13
                    }
                }
            }
            VerticalGap { gap: 24 }
            Rectangle {
                id: setUp
                objectName: "passkeyUpgradeSetUp"
                width: parent.width
                height: 60
                radius: 18
                color: root.busy ? Brand.surface2 : root.pink
                // A layer whose effect is not drawn would hide the button with it.
                layer.enabled: !root.busy && SceneGraph.drawsShaders
                layer.effect: DropShadow {
                    verticalOffset: 8
                    radius: 20
                    samples: 41
                    color: Brand.withOpacity(root.pink, 0.35)
                }
                AppText {
                    visible: !root.busy
                    anchors.centerIn: parent
                    text: L10n.setUpPasskey
                    color: "white"
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                }
                GlassSpinner {
                    objectName: "passkeyUpgradeBusy"
                    visible: root.busy
                    anchors.centerIn: parent
                    width: 22; height: 22
                    color: "white"
                }
                MouseArea { anchors.fill: parent; enabled: !root.busy; onClicked: root.controller.setUpPasskey() }
            }
            VerticalGap { gap: 10 }
            AppText {
                objectName: "passkeyUpgradeLater"
                anchors.horizontalCenter: parent.horizontalCenter
                text: L10n.maybeLater
                color: Brand.text2
                font.pixelSize: 14
                MouseArea { anchors.fill: parent; anchors.margins: -8; enabled: !root.busy; onClicked: root.controller.maybeLater() }
            }
        }
    }
}
