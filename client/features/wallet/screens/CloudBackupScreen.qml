pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Wallet

// The backup page over its CloudBackupController: a password typed twice and the file the
// encrypted backup is saved to. On a route it asks the shell for its controller and pops itself
// once the file is saved; tests hand a controller in.
Item {
    id: root
    objectName: "cloudBackupScreen"
    property AppShell shell: null
    property CloudBackupController controller: shell ? WalletFeature.createCloudBackup(shell, root) : null
    property GlassFeedbackHost feedback: null
    property real topInset: 0
    property real bottomInset: 0
    readonly property bool ready: controller !== null
    signal back(bool saved)
    function goBack(saved) {
        if (root.shell) root.shell.navigator.pop();
        root.back(saved);
    }
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    // Its PIN prompts open here, whatever lies under the page.
    WalletConfirmationHost { shell: root.shell }
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.ready }
    Connections {
        target: root.controller
        function onSaved(path) {
            if (root.feedback) root.feedback.showGlassSnackBar(L10n.backupFileSaved, "success");
            root.goBack(true);
        }
    }

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent; position: "top" }
    GlassGradientBackground { anchors.fill: parent; position: "bottom" }
    Flickable {
        anchors.fill: parent
        contentHeight: body.height + root.topInset + 82 + root.bottomInset + 20
        clip: true
        NumberAnimation on opacity { from: 0; to: 1; duration: 500; easing.type: Easing.OutCubic }
        Column {
            id: body
            x: 20
            y: root.topInset + 82
            width: root.width - 40
            spacing: 14
            Column {
                width: parent.width
                spacing: 10
                NumberAnimation on scale { from: 0.9; to: 1; duration: 500; easing.type: Easing.OutBack }
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 80; height: 80; radius: 40
                    color: Brand.withOpacity(Brand.navActive, 0.15)
                    AppIcon { anchors.centerIn: parent; source: "assets/icons/file_text.svg"; size: 36; color: Brand.navActive }
                }
                AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.backupToFile; color: Brand.ink; font.pixelSize: TextSize.headlineLarge; font.weight: Font.Bold; maximumLineCount: 6; wrapMode: Text.WordWrap }
                AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.createEncryptedBackup; color: Brand.mutedStrong; font.pixelSize: TextSize.body; maximumLineCount: 6; wrapMode: Text.WordWrap }
            }
            GlassCard {
                width: parent.width
                Column {
                    width: parent.width
                    spacing: 14
                    Repeater {
                        model: [{ icon: "assets/icons/lock.svg", title: L10n.aes256Encryption, text: L10n.encryptionDescription },
                                { icon: "assets/icons/key.svg", title: L10n.passwordProtected, text: L10n.passwordProtectedDescription },
                                { icon: "assets/icons/shield_check.svg", title: L10n.backupFileKeptPrivate, text: L10n.backupFileKeptPrivateDesc }]
                        Row {
                            id: info
                            required property var modelData
                            width: parent.width
                            spacing: 12
                            Rectangle {
                                width: 36; height: 36; radius: 10
                                color: Brand.withOpacity(Brand.navActive, 0.14)
                                AppIcon { anchors.centerIn: parent; source: info.modelData.icon; size: 18; color: Brand.navActive }
                            }
                            Column {
                                width: parent.width - 48
                                spacing: 2
                                AppText { width: parent.width; text: info.modelData.title; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold }
                                AppText { width: parent.width; text: info.modelData.text; color: Brand.mutedStrong; font.pixelSize: TextSize.footnote; maximumLineCount: 6; wrapMode: Text.WordWrap }
                            }
                        }
                    }
                }
            }
            AppText { width: parent.width; text: L10n.backupPassword; color: Brand.ink; font.pixelSize: TextSize.body; font.weight: Font.DemiBold }
            WalletSecretField {
                objectName: "cloudBackupPassword"
                hint: L10n.enterStrongPassword
                onTextEdited: root.controller.password = text
            }
            AppText {
                objectName: "cloudBackupPasswordError"
                width: parent.width
                visible: text.length > 0
                text: root.ready ? root.controller.passwordError : ""
                color: Brand.danger
                font.pixelSize: TextSize.small
            }
            AppText { width: parent.width; text: L10n.confirmPassword; color: Brand.ink; font.pixelSize: TextSize.body; font.weight: Font.DemiBold }
            WalletSecretField {
                objectName: "cloudBackupConfirm"
                hint: L10n.confirmYourPasswordHint
                onTextEdited: root.controller.confirmation = text
            }
            AppText {
                objectName: "cloudBackupConfirmError"
                width: parent.width
                visible: text.length > 0
                text: root.ready ? root.controller.confirmError : ""
                color: Brand.danger
                font.pixelSize: TextSize.small
            }
            AppText { width: parent.width; text: L10n.backupFileLocation; color: Brand.ink; font.pixelSize: TextSize.body; font.weight: Font.DemiBold }
            TextField {
                id: destination
                objectName: "cloudBackupDestination"
                width: parent.width
                height: 50
                text: root.ready ? root.controller.destination : ""
                onTextEdited: root.controller.destination = text
                color: Brand.ink
                font.family: Brand.fontMono
                font.pixelSize: TextSize.footnote
                inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                // A path reads from the left in every language.
                LayoutMirroring.enabled: false
                horizontalAlignment: TextInput.AlignLeft
                leftPadding: 14
                rightPadding: 14
                background: Rectangle {
                    radius: 12
                    color: Brand.faintStrong
                    border.width: destination.activeFocus ? 2 : 1
                    border.color: destination.activeFocus ? Brand.success : Brand.withOpacity(Brand.ink, 0.12)
                }
            }
            WalletNoticeBox {
                objectName: "cloudBackupError"
                visible: root.ready && root.controller.error.length > 0
                tint: Brand.danger
                icon: "assets/icons/danger.svg"
                text: root.ready ? root.controller.error : ""
            }
            BrandButton {
                objectName: "cloudBackupSave"
                width: parent.width
                iconAsset: root.ready && root.controller.loading ? "" : "assets/icons/cloud_upload.svg"
                label: root.ready && root.controller.loading ? L10n.creatingBackup : L10n.saveBackupFile
                enabled: root.ready && root.controller.canBackup && !root.controller.loading
                onClicked: root.controller.backUp()
            }
            WalletNoticeBox {
                tint: Brand.pinkInk
                icon: "assets/icons/warning_triangle.svg"
                text: L10n.rememberYourPassword
                boldText: true
                lines: [L10n.rememberPasswordWarning]
            }
        }
    }
    GlassPillHeader {
        objectName: "cloudBackupHeader"
        width: root.width
        topInset: root.topInset
        title: L10n.walletBackupFile
        iconAsset: "assets/icons/file_text.svg"
        iconColor: Brand.navActive
        onBack: root.goBack(false)
    }
}
