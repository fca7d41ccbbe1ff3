import QtQuick
import QtQuick.Controls
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App

// The sign-in screen. Every decision is LoginController's; this file shows its state and
// forwards taps and typing. Each screen gets a controller of its own, released with it.
Item {
    id: root
    objectName: "loginScreen"
    property AppShell shell: null
    property LoginController controller: null
    property Item openSheet: null
    // The language rows, built here so the sheet's rows need nothing from this scope.
    function languageEntries() {
        if (!shell) return [];
        const language = shell.language;
        return language.languages.map(function(l) {
            return { code: l.code, flag: l.flag, nativeName: l.nativeName, englishName: l.englishName,
                     current: language.code === l.code,
                     choose: function() {
                         language.setAppLanguage(l.code);
                         if (root.openSheet) root.openSheet.close(undefined);
                     } };
        });
    }
    readonly property bool busy: controller !== null && controller.isLoading
    readonly property bool googleAvailable: controller !== null && controller.googleAvailable
    readonly property bool dark: Brand.dark
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    Component.onCompleted: {
        if (shell) controller = shell.createLoginController(root);
        if (controller) controller.screenShown();
    }
    Component.onDestruction: if (controller) controller.screenGone()
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.controller !== null }

    property real floatValue
    SequentialAnimation on floatValue {
        loops: Animation.Infinite
        NumberAnimation { from: -8; to: 8; duration: 3000; easing.type: Easing.InOutSine }
        NumberAnimation { from: 8; to: -8; duration: 3000; easing.type: Easing.InOutSine }
    }

    Rectangle { anchors.fill: parent; color: Brand.bg }
    Rectangle {
        visible: root.dark
        x: -80
        y: root.height * 0.3 - 0.8 * root.floatValue
        width: 220; height: 220; radius: 110
        color: Brand.withOpacity(Brand.lime, 0.06)
    }

    // The three text fields' look: a label row over a filled, rounded input.
    component LoginField: Column {
        id: field
        property string label
        property string hint
        property string icon
        property string value
        property string error
        property bool secret: false
        property int inputHints: Qt.ImhNone
        property alias input: edit
        property Item trailing: null
        signal edited(string text)
        signal submitted()
        spacing: 8
        onValueChanged: if (edit.text !== value) edit.text = value
        Row {
            spacing: 8
            AppIcon { source: field.icon; size: 16; color: Brand.navActive; anchors.verticalCenter: parent.verticalCenter }
            AppText { text: field.label; font.pixelSize: 14; color: Brand.text2 }
        }
        TextField {
            id: edit
            objectName: field.objectName + "Input"
            width: field.width
            height: 56
            leftPadding: 16
            rightPadding: field.trailing ? 48 : 16
            placeholderText: field.hint
            // The theme's input: filled, outlined, the accent outline while focused and the error
            // outline with an error text.
            InputState.error: field.error.length > 0
            echoMode: field.secret ? TextInput.Password : TextInput.Normal
            inputMethodHints: field.inputHints
            horizontalAlignment: L10n.rtl ? TextInput.AlignRight : TextInput.AlignLeft
            onTextEdited: field.edited(text)
            onAccepted: field.submitted()
        }
        AppText {
            objectName: field.objectName + "Error"
            visible: field.error.length > 0
            text: field.error
            color: Brand.danger
            font.pixelSize: 12
        }
    }
    // A centred text link with a leading accent icon.
    component TextLink: Item {
        id: link
        property string label
        property string icon
        property bool underline: false
        signal clicked()
        width: parent ? parent.width : 0
        height: 32
        Row {
            anchors.centerIn: parent
            spacing: 6
            AppIcon { visible: link.icon.length > 0; source: link.icon; size: 16; color: Brand.navActive; anchors.verticalCenter: parent.verticalCenter }
            AppText { text: link.label; color: Brand.navActive; font.pixelSize: 14; font.weight: Font.Medium; font.underline: link.underline }
        }
        TapHandler { onTapped: link.clicked() }
    }
    // A blurred glass square at the top of the page.
    component GlassSquare: Item {
        id: square
        default property alias content: holder.data
        signal clicked()
        width: 44; height: 44
        GlassBlur { anchors.fill: parent; radius: 12 }
        Rectangle { anchors.fill: parent; radius: 12; color: Brand.glassFill; border.color: Brand.glassBorder }
        Item { id: holder; anchors.fill: parent }
        TapHandler { onTapped: square.clicked() }
    }

    Flickable {
        id: page
        objectName: "loginPage"
        anchors.fill: parent
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.DragAndOvershootBounds
        Column {
            id: column
            x: 24
            width: page.width - 48

            Item { width: 1; height: root.height * 0.07 }
            Item {
                width: parent.width
                height: 96 + 40
                Item {
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: root.floatValue / 5
                    width: 96; height: 96
                    Rectangle { anchors.centerIn: parent; width: 130; height: 130; radius: 65; color: Brand.withOpacity(Brand.lime, 0.08) }
                    Rectangle { anchors.centerIn: parent; width: 112; height: 112; radius: 56; color: Brand.withOpacity(Brand.brandPink, 0.08) }
                    Image {
                        anchors.fill: parent
                        source: root.dark ? "qrc:/assets/logo/brand-brelm.svg" : "qrc:/assets/logo/brand-brelm-light.svg"
                        sourceSize.width: 192; sourceSize.height: 192
                    }
                }
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 96 + 40 - 14 - 8
                    text: "BrelmVPN"
                    font.family: Brand.fontDisplay
                    font.pixelSize: 24
                    font.weight: Font.Bold
                }
            }
            Item { width: 1; height: 34 }

            GlassCard {
                id: card
                objectName: "loginCard"
                width: parent.width
                padding: 20
                radius: 24
                backdrop: null
                Column {
                    width: card.width - 2 * card.padding
                    spacing: 16

                    LoginField {
                        id: emailField
                        objectName: "loginEmail"
                        width: parent.width
                        label: L10n.email
                        hint: L10n.enterYourEmail
                        icon: "assets/icons/email.svg"
                        value: root.controller ? root.controller.email : ""
                        error: root.controller ? root.controller.emailError : ""
                        inputHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                        onEdited: function(text) { root.controller.email = text; }
                        onSubmitted: {
                            if (root.controller.passwordMode) passwordField.input.forceActiveFocus();
                            root.controller.submitEmail();
                        }
                    }

                    // E-mail-link mode.
                    GlassCard {
                        id: waiting
                        objectName: "loginWaitingPanel"
                        visible: root.controller !== null && !root.controller.passwordMode && root.controller.magicLinkSent
                        width: parent.width
                        radius: 16
                        readonly property bool newUser: root.controller !== null && root.controller.isNewUser
                        Column {
                            width: waiting.width - 2 * waiting.padding
                            spacing: 6
                            AppIcon {
                                anchors.horizontalCenter: parent.horizontalCenter
                                source: waiting.newUser ? "assets/icons/celebration.svg" : "assets/icons/letter.svg"
                                size: 36
                                color: Brand.navActive
                            }
                            AppText {
                                objectName: "loginWaitingTitle"
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: waiting.newUser ? L10n.welcomeToBrelmVPN : L10n.checkYourEmail
                                font.pixelSize: 17
                                font.weight: Font.DemiBold
                            }
                            AppText {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.Wrap
                                text: waiting.newUser ? L10n.weSentVerificationLink : L10n.weSentMagicLink
                                color: Brand.text2
                            }
                            AppText {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: root.controller ? root.controller.email.trim() : ""
                                color: Brand.navActive
                                font.weight: Font.DemiBold
                            }
                            AppText {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.Wrap
                                text: waiting.newUser ? L10n.clickLinkToVerify : L10n.clickLinkToSignIn
                                color: Brand.text3
                                font.pixelSize: 13
                            }
                        }
                    }
                    BrandButton {
                        objectName: "loginMagicLinkButton"
                        visible: root.controller !== null && !root.controller.passwordMode
                        width: parent.width
                        radius: 16
                        label: root.controller && root.controller.magicLinkSent ? L10n.resendMagicLink : L10n.continueWithEmail
                        iconAsset: root.controller && root.controller.magicLinkSent ? "assets/icons/refresh.svg" : "assets/icons/email.svg"
                        loading: root.busy
                        onClicked: root.controller.requestMagicLink()
                    }
                    TextLink {
                        objectName: "loginUseDifferentEmail"
                        visible: root.controller !== null && !root.controller.passwordMode && root.controller.magicLinkSent
                        label: L10n.useDifferentEmail
                        underline: true
                        onClicked: root.controller.useDifferentEmail()
                    }
                    TextLink {
                        objectName: "loginUsePassword"
                        visible: root.controller !== null && !root.controller.passwordMode
                        label: L10n.usePasswordInstead
                        icon: "assets/icons/lock.svg"
                        onClicked: root.controller.usePasswordInstead()
                    }

                    // Password mode.
                    LoginField {
                        id: passwordField
                        objectName: "loginPassword"
                        visible: root.controller !== null && root.controller.passwordMode
                        width: parent.width
                        label: L10n.password
                        hint: L10n.enterYourPassword
                        icon: "assets/icons/lock.svg"
                        secret: root.controller ? root.controller.passwordHidden : true
                        value: root.controller ? root.controller.password : ""
                        error: root.controller ? root.controller.passwordError : ""
                        trailing: eye
                        onEdited: function(text) { root.controller.password = text; }
                        onSubmitted: root.controller.signInWithPassword()
                        AppIcon {
                            id: eye
                            objectName: "loginPasswordEye"
                            parent: passwordField.input
                            anchors.right: parent.right
                            anchors.rightMargin: 14
                            anchors.verticalCenter: parent.verticalCenter
                            source: root.controller && !root.controller.passwordHidden ? "assets/icons/eye_closed.svg" : "assets/icons/eye.svg"
                            size: 22
                            color: Brand.text3
                            TapHandler { onTapped: root.controller.togglePasswordHidden() }
                        }
                    }
                    Item {
                        visible: passwordField.visible
                        width: parent.width
                        height: 28
                        Row {
                            id: rememberRow
                            objectName: "loginRememberMe"
                            anchors.left: parent.left
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 8
                            readonly property bool on: root.controller !== null && root.controller.rememberMe
                            Rectangle {
                                width: 22; height: 22; radius: 6
                                color: parent.on ? Brand.lime : "transparent"
                                border.color: parent.on ? Brand.lime : Brand.glassBorder
                                border.width: 1.5
                                Behavior on color { ColorAnimation { duration: 200 } }
                                AppIcon { anchors.centerIn: parent; visible: rememberRow.on; source: "assets/icons/check.svg"; size: 14; color: Brand.onLime }
                            }
                            AppText { text: L10n.rememberMe; color: Brand.text2; anchors.verticalCenter: parent.verticalCenter }
                            TapHandler { onTapped: root.controller.toggleRememberMe() }
                        }
                        AppText {
                            objectName: "loginForgotPassword"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            text: L10n.forgotPasswordLink
                            color: Brand.navActive
                            font.weight: Font.Medium
                            TapHandler { onTapped: root.controller.openForgotPassword() }
                        }
                    }
                    BrandButton {
                        objectName: "loginSignInButton"
                        visible: passwordField.visible
                        width: parent.width
                        radius: 16
                        label: L10n.signInButton
                        iconAsset: "assets/icons/login.svg"
                        loading: root.busy
                        onClicked: root.controller.signInWithPassword()
                    }
                    TextLink {
                        objectName: "loginUseEmailCode"
                        visible: passwordField.visible
                        label: L10n.useEmailCodeInstead
                        icon: "assets/icons/email.svg"
                        onClicked: root.controller.useEmailCodeInstead()
                    }
                }
            }

            Item { width: 1; height: 21 }
            Row {
                visible: root.googleAvailable
                width: parent.width
                spacing: 12
                Rectangle { width: (parent.width - orText.width - 24) / 2; height: 1; color: Brand.glassBorder; anchors.verticalCenter: parent.verticalCenter }
                AppText { id: orText; text: L10n.orContinueWith; color: Brand.text3; font.pixelSize: 13 }
                Rectangle { width: (parent.width - orText.width - 24) / 2; height: 1; color: Brand.glassBorder; anchors.verticalCenter: parent.verticalCenter }
            }
            Item { visible: root.googleAvailable; width: 1; height: 21 }
            AppText {
                objectName: "loginGoogleUnavailable"
                visible: !root.googleAvailable
                width: parent.width
                text: L10n.googleSignInNotConfigured
                color: Brand.text3
                font.pixelSize: 13
                maximumLineCount: 3
                horizontalAlignment: Text.AlignHCenter
            }
            Item {
                objectName: "loginGoogleButton"
                visible: root.googleAvailable
                width: parent.width
                height: 56
                GlassBlur { anchors.fill: parent; radius: 16 }
                Rectangle { anchors.fill: parent; radius: 16; color: Brand.glassFill; border.color: Brand.glassBorder }
                Row {
                    anchors.centerIn: parent
                    spacing: 10
                    Image { source: "qrc:/assets/icons/google.svg"; sourceSize.width: 48; sourceSize.height: 48; width: 24; height: 24; anchors.verticalCenter: parent.verticalCenter }
                    AppText { text: L10n.continueWithGoogle; font.pixelSize: 16; font.weight: Font.DemiBold; anchors.verticalCenter: parent.verticalCenter }
                }
                TapHandler { enabled: !root.busy; onTapped: root.controller.signInWithGoogle() }
            }

            Item { width: 1; height: 21 }
            TextLink {
                objectName: "loginReferralToggle"
                label: L10n.haveReferralCode
                icon: root.controller && root.controller.referralOpen ? "assets/icons/expand_less.svg" : "assets/icons/expand_more.svg"
                onClicked: root.controller.toggleReferral()
            }
            LoginField {
                objectName: "loginReferral"
                width: parent.width
                visible: opacity > 0
                opacity: root.controller && root.controller.referralOpen ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 200 } }
                label: L10n.referralCode
                hint: L10n.enterReferralCodeOptional
                icon: "assets/icons/gift.svg"
                value: root.controller ? root.controller.referralCode : ""
                onEdited: function(text) { root.controller.referralCode = text; }
            }

            Item { width: 1; height: 13 }
            // One sentence with the two links inside, so each language orders it as it needs.
            AppText {
                objectName: "loginConsent"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                maximumLineCount: 3
                textFormat: Text.StyledText
                linkColor: Brand.navActive
                tooltip: false
                text: L10n.agreeToTermsAndPrivacy("<a href=\"terms\">" + L10n.termsLink + "</a>",
                                                  "<a href=\"privacy\">" + L10n.privacyLink + "</a>")
                color: Brand.text3
                font.pixelSize: 12
                onLinkActivated: function(link) {
                    if (link === "terms") root.controller.openTerms();
                    else root.controller.openPrivacyPolicy();
                }
            }
            Item { width: 1; height: 34 }
        }
    }

    GlassSquare {
        objectName: "loginLanguageButton"
        x: L10n.rtl ? root.width - width - 24 : 24
        y: 12
        AppText {
            objectName: "loginLanguageFlag"
            anchors.centerIn: parent
            text: root.shell ? root.shell.language.flag : ""
            font.family: "Noto Color Emoji"
            font.pixelSize: 22
        }
        onClicked: root.openSheet = languageSheet.createObject(root, { entries: root.languageEntries() })
    }
    GlassSquare {
        objectName: "loginQrButton"
        x: L10n.rtl ? 24 : root.width - width - 24
        y: 12
        AppIcon { anchors.centerIn: parent; source: "assets/icons/qr_scan.svg"; size: 22; color: Brand.text }
        onClicked: {
            if (!root.shell) return;
            const sheet = qrSheet.createObject(root, {});
            sheet.controller = root.shell.createQrLoginDialogController(sheet);
        }
    }
    // The passkey offer after a sign-in, when the controller opens one.
    Connections {
        target: root.controller
        function onPasskeyOfferOpened(sheet) { passkeyOffer.createObject(root, { controller: sheet }) }
    }
    Component {
        id: passkeyOffer
        PasskeyUpgradeSheet {}
    }

    Component {
        id: qrSheet
        QrLoginDialog {
            onClosed: function(result) { if (result === true && root.controller) root.controller.qrSignInCompleted() }
        }
    }

    // The two-factor code dialog: a tap outside does not close it.
    Item {
        id: twoFactor
        objectName: "twoFactorDialog"
        anchors.fill: parent
        visible: root.controller !== null && root.controller.twoFactorOpen
        z: 50
        onVisibleChanged: if (visible) { codeInput.text = ""; codeInput.forceActiveFocus(); }
        Rectangle { anchors.fill: parent; color: Brand.modalScrim; TapHandler {} }
        GlassCard {
            id: dialog
            anchors.centerIn: parent
            width: parent.width - 48
            radius: 24
            padding: 24
            fillColor: Brand.surface
            Column {
                width: dialog.width - 2 * dialog.padding
                spacing: 16
                Row {
                    spacing: 10
                    AppIcon { source: "assets/icons/shield.svg"; size: 24; color: Brand.navActive; anchors.verticalCenter: parent.verticalCenter }
                    AppText { text: L10n.twoFactorAuthTitle; font.pixelSize: 19; font.weight: Font.Bold }
                }
                AppText { width: parent.width; wrapMode: Text.Wrap; text: L10n.enterAuthenticatorCode; color: Brand.text2 }
                TextField {
                    id: codeInput
                    objectName: "twoFactorCode"
                    width: parent.width
                    height: 60
                    horizontalAlignment: TextInput.AlignHCenter
                    placeholderText: L10n.sixDigitCodeHint
                    font.pixelSize: 28
                    font.bold: true
                    font.letterSpacing: 8
                    inputMethodHints: Qt.ImhDigitsOnly
                    onTextEdited: {
                        root.controller.twoFactorCode = text;
                        if (text !== root.controller.twoFactorCode) text = root.controller.twoFactorCode;
                    }
                    onAccepted: root.controller.verifyTwoFactor()
                }
                Row {
                    width: parent.width
                    spacing: 12
                    BrandButton {
                        objectName: "twoFactorCancel"
                        width: (parent.width - 12) / 2
                        variant: "secondary"
                        label: L10n.cancel
                        onClicked: root.controller.cancelTwoFactor()
                    }
                    BrandButton {
                        objectName: "twoFactorVerify"
                        width: (parent.width - 12) / 2
                        label: L10n.verify
                        onClicked: root.controller.verifyTwoFactor()
                    }
                }
            }
        }
    }

    Component {
        id: languageSheet
        GlassSheet {
            id: sheet
            objectName: "languageSheet"
            property var entries: []
            Column {
                width: sheet.width
                topPadding: 12
                bottomPadding: 20
                SheetGrabHandle { width: 40; height: 4; color: Brand.withOpacity(Brand.text3, 0.5); anchors.horizontalCenter: parent.horizontalCenter }
                Item { width: 1; height: 16 }
                AppText {
                    x: 24
                    text: L10n.selectAppLanguage
                    font.pixelSize: 20
                    font.weight: Font.Bold
                }
                Item { width: 1; height: 12 }
                Flickable {
                    width: parent.width
                    height: Math.min(rows.implicitHeight, sheet.height * 0.75 - 100)
                    contentHeight: rows.implicitHeight
                    clip: true
                    Column {
                        id: rows
                        width: parent.width
                        Repeater {
                            model: sheet.entries
                            delegate: Rectangle {
                                id: row
                                required property var modelData
                                objectName: "languageRow_" + modelData.code
                                width: parent ? parent.width - 32 : 0
                                x: 16
                                height: 56
                                radius: 14
                                color: modelData.current ? Brand.withOpacity(Brand.lime, 0.12) : "transparent"
                                Row {
                                    anchors.left: parent.left
                                    anchors.leftMargin: 12
                                    anchors.verticalCenter: parent.verticalCenter
                                    spacing: 12
                                    AppText { text: row.modelData.flag; font.family: "Noto Color Emoji"; font.pixelSize: 22; anchors.verticalCenter: parent.verticalCenter }
                                    Column {
                                        anchors.verticalCenter: parent.verticalCenter
                                        AppText { text: row.modelData.nativeName; font.pixelSize: 16; font.weight: Font.DemiBold }
                                        AppText {
                                            visible: row.modelData.englishName !== row.modelData.nativeName
                                            text: row.modelData.englishName
                                            color: Brand.text3
                                            font.pixelSize: 12
                                        }
                                    }
                                }
                                AppIcon {
                                    visible: row.modelData.current
                                    anchors.right: parent.right
                                    anchors.rightMargin: 12
                                    anchors.verticalCenter: parent.verticalCenter
                                    source: "assets/icons/check_circle.svg"
                                    color: Brand.navActive
                                }
                                TapHandler { onTapped: row.modelData.choose() }
                            }
                        }
                    }
                }
            }
        }
    }
}
