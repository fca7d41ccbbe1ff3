pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Wallet

// The claim sheet over its ClaimRewardsController: the claimable amount and its breakdown, the
// choice between credits and the wallet, the claim behind the wallet PIN and the success view.
// It closes with true after Done and with nothing when dismissed.
GlassSheet {
    id: root
    objectName: "claimRewardsSheet"
    property AppShell shell: null
    property ClaimRewardsController controller: shell ? WalletFeature.createClaimController(shell, root) : null
    property GlassFeedbackHost feedback: null
    readonly property bool ready: controller !== null
    draggable: true
    fitContent: false
    fraction: 0.9
    minFraction: 0.5
    maxFraction: 0.9
    scroller: list
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.ready }
    Timer { interval: 0; running: root.ready; onTriggered: root.controller.load() }
    WalletConfirmationHost { shell: root.shell }
    Connections {
        target: root.controller
        function onCloseRequested() { root.close(undefined); }
    }

    function claim() {
        if (!root.controller.claim()) return;
        backupPrompt.createObject(root.Window.window ? root.Window.window.contentItem : root, {});
    }

    // One of the two ways to claim: a tinted tile, the title with its badge, the description, the
    // extra and warning lines and the radio mark.
    component Option: Rectangle {
        id: option
        property string icon: ""
        property string title: ""
        property string description: ""
        property string badge: ""
        property string extra: ""
        property string warning: ""
        property bool selected: false
        signal picked()
        width: parent ? parent.width : 0
        height: optionRow.height + 28
        radius: 16
        color: Brand.faintStrong
        border.width: selected ? 2 : 1
        border.color: selected ? Brand.navActive : Brand.withOpacity(Brand.ink, 0.12)
        TapHandler { onTapped: option.picked() }
        Row {
            id: optionRow
            x: 14; y: 14
            width: option.width - 28
            spacing: 12
            Rectangle {
                width: 44; height: 44; radius: 12
                color: Brand.withOpacity(Brand.navActive, 0.15)
                AppIcon { anchors.centerIn: parent; source: option.icon; size: 22; color: Brand.navActive }
            }
            Column {
                width: optionRow.width - 44 - 24 - 24
                spacing: 4
                Row {
                    width: parent.width
                    spacing: 6
                    AppText {
                        width: Math.min(implicitWidth, parent.width - (badgeBox.visible ? badgeBox.width + 6 : 0))
                        text: option.title
                        color: Brand.ink
                        font.pixelSize: TextSize.callout
                        font.weight: Font.Bold
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    Rectangle {
                        id: badgeBox
                        visible: option.badge.length > 0
                        width: badgeText.width + 12; height: 20; radius: 10
                        color: Brand.withOpacity(Brand.success, 0.15)
                        AppText { id: badgeText; anchors.centerIn: parent; text: option.badge; color: Brand.success; font.pixelSize: TextSize.caption; font.weight: Font.Bold }
                    }
                }
                AppText { width: parent.width; text: option.description; color: Brand.mutedStrong; font.pixelSize: TextSize.footnote; wrapMode: Text.WordWrap; maximumLineCount: 2; elide: Text.ElideRight }
                AppText {
                    objectName: option.objectName + "Extra"
                    visible: option.extra.length > 0
                    width: parent.width
                    text: option.extra
                    color: Brand.success
                    font.pixelSize: TextSize.footnote
                    font.weight: Font.DemiBold
                }
                Row {
                    visible: option.warning.length > 0
                    spacing: 6
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/warning_triangle.svg"; size: 14; color: Brand.pinkInk }
                    AppText { text: option.warning; color: Brand.pinkInk; font.pixelSize: TextSize.small }
                }
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 22; height: 22; radius: 11
                color: "transparent"
                border.width: 2
                border.color: option.selected ? Brand.navActive : Brand.mutedStrong
                Rectangle { anchors.centerIn: parent; width: 10; height: 10; radius: 5; color: Brand.navActive; visible: option.selected }
            }
        }
    }

    Component {
        id: backupPrompt
        GlassSheet {
            id: prompt
            objectName: "claimBackupPrompt"
            fitContent: true
            // Dismissed, it answers nothing: the claim ends without an error.
            onClosed: (answer) => { if (root.ready) root.controller.backupAnswered(typeof answer === "string" ? answer : ""); }
            LayoutMirroring.enabled: L10n.rtl
            LayoutMirroring.childrenInherit: true
            Column {
                x: 24
                width: prompt.width - 48
                topPadding: 24
                bottomPadding: 24
                spacing: 14
                AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; textStyle: "heading"; text: L10n.backupRecommended; color: Brand.ink; font.pixelSize: TextSize.headline }
                AppText { width: parent.width; text: L10n.walletNotBackedUpWarning; color: Brand.mutedStrong; font.pixelSize: TextSize.body; maximumLineCount: 6; wrapMode: Text.WordWrap }
                BrandButton { objectName: "claimBackupFirst"; width: parent.width; label: L10n.backupFirst; onClicked: prompt.close("backup") }
                Item {
                    width: parent.width; height: 40
                    AppText {
                        objectName: "claimAnyway"
                        anchors.centerIn: parent
                        text: L10n.claimAnyway
                        color: Brand.mutedStrong
                        font.pixelSize: TextSize.callout
                        font.weight: Font.DemiBold
                        TapHandler { onTapped: prompt.close("anyway") }
                    }
                }
            }
        }
    }

    Flickable {
        id: list
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        interactive: false
        clip: true
        Column {
            id: column
            x: 20
            width: list.width - 40
            topPadding: 12
            spacing: 14
            SheetGrabHandle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 40; height: 4
                color: Brand.withOpacity(Brand.ink, 0.25)
            }

            // The success view.
            Column {
                objectName: "claimSuccess"
                visible: root.ready && root.controller.succeeded
                width: parent.width
                spacing: 14
                TransactionStatusView {
                    visible: root.ready && root.controller.toWallet
                    status: root.ready ? root.controller.receiptStatus : "pending"
                    txHash: root.ready ? root.controller.txHash : ""
                    confirmedText: L10n.brelmClaimedToWallet
                    onDoneClicked: root.close(true)
                }
                Column {
                    visible: root.ready && !root.controller.toWallet
                    width: parent.width
                    spacing: 14
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 72; height: 72; radius: 36
                        color: Brand.withOpacity(Brand.success, 0.15)
                        AppIcon { anchors.centerIn: parent; source: "assets/icons/check_circle.svg"; size: 36; color: Brand.success }
                    }
                    AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; textStyle: "heading"; text: L10n.claimSuccessful; color: Brand.ink; font.pixelSize: TextSize.headlineLarge }
                    AppText {
                        objectName: "claimCreditsAdded"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: (root.ready ? root.controller.creditsAddedText : "") + " " + L10n.creditsUnit
                        color: Brand.success
                        font.pixelSize: TextSize.figureLarge
                        font.weight: Font.Bold
                    }
                    AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.creditsAddedToAccount; color: Brand.mutedStrong; font.pixelSize: TextSize.body; maximumLineCount: 6; wrapMode: Text.WordWrap }
                    BrandButton { objectName: "claimDone"; width: parent.width; label: L10n.done; onClicked: root.close(true) }
                }
            }

            // The claim view.
            Column {
                objectName: "claimView"
                visible: root.ready && !root.controller.succeeded
                width: parent.width
                spacing: 14
                AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; textStyle: "heading"; text: L10n.claimRewardsTitle; color: Brand.ink; font.pixelSize: TextSize.headlineLarge }
                GlassSpinner {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 28; height: 28
                    color: Brand.navActive
                    visible: root.ready && root.controller.loading
                }
                Column {
                    visible: root.ready && !root.controller.loading
                    width: parent.width
                    spacing: 14
                    GlassCard {
                        id: amountCard
                        width: parent.width
                        padding: 16
                        Column {
                            width: amountCard.width - 2 * amountCard.padding
                            spacing: 10
                            AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.availableToClaim; color: Brand.mutedStrong; font.pixelSize: TextSize.footnote }
                            AppText {
                                objectName: "claimAmount"
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: (root.ready ? root.controller.amountText : "") + " " + L10n.brelmCurrency
                                color: Brand.ink
                                font.pixelSize: TextSize.displayLarge
                                font.weight: Font.Bold
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: 14
                            }
                            Repeater {
                                model: root.ready ? root.controller.breakdown : []
                                Item {
                                    id: breakdownRow
                                    required property var modelData
                                    width: parent.width
                                    height: 24
                                    // The label at the reading edge, the amount at the other.
                                    Row {
                                        objectName: "claimBreakdownLabel"
                                        spacing: 8
                                        anchors.left: parent.left
                                        anchors.verticalCenter: parent.verticalCenter
                                        AppIcon { anchors.verticalCenter: parent.verticalCenter; source: breakdownRow.modelData.icon; size: 16; color: Brand.mutedStrong }
                                        AppText { text: L10n.text(breakdownRow.modelData.labelKey); color: Brand.mutedStrong; font.pixelSize: TextSize.footnote }
                                    }
                                    AppText {
                                        objectName: "claimBreakdownAmount"
                                        anchors.right: parent.right
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: breakdownRow.modelData.amountText + " " + L10n.brelmCurrency
                                        color: Brand.ink
                                        font.pixelSize: TextSize.footnote
                                        font.weight: Font.DemiBold
                                    }
                                }
                            }
                        }
                    }
                    AppText { objectName: "claimAsHeading"; width: parent.width; textStyle: "title"; text: L10n.claimAs; color: Brand.ink; font.pixelSize: TextSize.callout }
                    Option {
                        objectName: "claimOptionCredits"
                        icon: "assets/icons/sparkle.svg"
                        title: L10n.claimAsCredits
                        description: L10n.claimAsCreditsDescription
                        badge: root.ready && root.controller.hasBonus ? root.controller.bonusText + L10n.bonus : ""
                        extra: root.ready && root.controller.hasBonus ? root.controller.creditsLine + " " + L10n.creditsUnit : ""
                        selected: root.ready && !root.controller.toWallet
                        onPicked: root.controller.select(false)
                    }
                    Option {
                        objectName: "claimOptionWallet"
                        icon: "assets/icons/wallet.svg"
                        title: L10n.claimToWallet
                        description: L10n.claimToWalletDescription
                        warning: root.ready && !root.controller.hasGas ? L10n.needEthForGas : ""
                        selected: root.ready && root.controller.toWallet
                        onPicked: root.controller.select(true)
                    }
                    WalletNoticeBox {
                        objectName: "claimError"
                        visible: root.ready && root.controller.errorText.length > 0
                        tint: Brand.danger
                        icon: "assets/icons/danger.svg"
                        text: root.ready ? root.controller.errorText : ""
                    }
                    BrandButton {
                        objectName: "claimButton"
                        width: parent.width
                        enabled: root.ready && root.controller.canClaim
                        loading: root.ready && root.controller.claiming
                        label: !root.ready ? ""
                               : root.controller.buttonKind === "needGas" ? L10n.needEthForGas
                               : root.controller.buttonKind === "credits" ? L10n.claimLabel + " " + root.controller.buttonNumber + " " + L10n.creditsUnit
                               : L10n.claimLabel + " " + root.controller.buttonNumber + " " + L10n.brelmCurrency
                        onClicked: root.claim()
                    }
                }
            }
        }
    }
}
