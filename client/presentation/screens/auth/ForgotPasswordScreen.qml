import QtQuick
import QtQuick.Controls
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App

// The password-reset screen over its ForgotPasswordController: the e-mail step, the wait for
// the link, the new password and the success step. The view shows; the controller decides.
Item {
    id: root
    objectName: "forgotPasswordScreen"
    property AppShell shell: null
    property ForgotPasswordController controller: null
    readonly property string step: controller ? controller.stepName : "enterEmail"
    readonly property bool busy: controller !== null && controller.isLoading
    readonly property bool dark: Brand.dark
    readonly property color textColor: Brand.text
    readonly property color lime: Brand.navActive
    readonly property color pink: Brand.pinkInk
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    Component.onCompleted: {
        if (shell) controller = shell.createForgotPasswordController(root);
        if (controller) controller.screenShown();
    }
    Component.onDestruction: if (controller) controller.screenGone()
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.controller !== null }

    function faint(color, alpha) { return Brand.withOpacity(color, alpha / 255); }

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent; position: "top" }

    // A labelled input in a lightly filled, rounded box; an optional eye button at its end.
    component ResetField: Column {
        id: field
        property string label
        property string hint
        property string icon
        property string value
        property string error
        property bool secret: false
        property bool hidden: true
        property int inputHints: Qt.ImhNone
        property alias input: edit
        signal edited(string text)
        signal submitted()
        signal eyeTapped()
        spacing: 10
        onValueChanged: if (edit.text !== value) edit.text = value
        Row {
            spacing: 8
            AppIcon { source: field.icon; size: 18; color: Brand.navActive; anchors.verticalCenter: parent.verticalCenter }
            AppText { text: field.label; font.pixelSize: 14; font.weight: Font.DemiBold; color: Brand.withOpacity(Brand.text, 200 / 255) }
        }
        TextField {
            id: edit
            objectName: field.objectName + "Input"
            width: field.width
            height: 54
            // The eye sits at the trailing end, which a right-to-left layout puts on the left.
            leftPadding: field.secret && L10n.rtl ? 48 : 16
            rightPadding: field.secret && !L10n.rtl ? 48 : 16
            placeholderText: field.hint
            placeholderTextColor: Brand.withOpacity(Brand.text, 80 / 255)
            color: Brand.text
            font.pixelSize: 16
            font.family: Brand.fontSans
            echoMode: field.secret && field.hidden ? TextInput.Password : TextInput.Normal
            inputMethodHints: field.inputHints
            horizontalAlignment: L10n.rtl ? TextInput.AlignRight : TextInput.AlignLeft
            onTextEdited: field.edited(text)
            onAccepted: field.submitted()
            background: Rectangle {
                radius: 14
                color: Brand.tileFillIn(Brand.dark)
                border.width: 1
                border.color: Brand.tileBorderIn(Brand.dark)
            }
            AppIcon {
                objectName: field.objectName + "Eye"
                visible: field.secret
                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                source: field.hidden ? "assets/icons/eye.svg" : "assets/icons/eye_closed.svg"
                size: 22
                color: Brand.withOpacity(Brand.text, 120 / 255)
                TapHandler { onTapped: field.eyeTapped() }
            }
        }
        AppText {
            objectName: field.objectName + "Error"
            visible: field.error.length > 0
            width: field.width
            maximumLineCount: 4
            text: field.error
            color: Brand.danger
            font.pixelSize: 12
        }
    }
    component StepTitle: AppText {
        width: parent ? parent.width : 0
        horizontalAlignment: Text.AlignHCenter
        maximumLineCount: 4
        color: Brand.text
        font.pixelSize: 18
        font.weight: Font.DemiBold
    }
    component StepNote: AppText {
        width: parent ? parent.width : 0
        horizontalAlignment: Text.AlignHCenter
        maximumLineCount: 4
        color: Brand.withOpacity(Brand.text, 150 / 255)
        font.pixelSize: 14
    }
    // One circle of the step indicator with its label.
    component StepCircle: Column {
        id: circle
        property int index
        property string label
        property int position
        readonly property bool completed: index < position
        readonly property bool current: index === position
        readonly property bool active: index <= position
        spacing: 8
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 40; height: 40; radius: 20
            gradient: circle.active ? activeGradient : null
            color: Brand.glassFill
            border.width: circle.current ? 2 : 1
            border.color: circle.current ? Brand.navActive : circle.active ? "transparent" : Brand.glassBorder
            Gradient {
                id: activeGradient
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Brand.lime }
                GradientStop { position: 1; color: Brand.brandPink }
            }
            AppIcon { anchors.centerIn: parent; visible: circle.completed; source: "assets/icons/check.svg"; size: 20; color: "white" }
            AppText {
                anchors.centerIn: parent
                visible: !circle.completed
                text: String(circle.index + 1)
                font.pixelSize: 16
                font.weight: Font.Bold
                color: circle.active ? "white" : Brand.withOpacity(Brand.text, 150 / 255)
            }
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: circle.label
            font.pixelSize: 12
            font.weight: circle.active ? Font.DemiBold : Font.Medium
            color: circle.active ? Brand.text : Brand.withOpacity(Brand.text, 100 / 255)
        }
    }

    Flickable {
        id: page
        objectName: "forgotPasswordPage"
        anchors.fill: parent
        contentHeight: column.implicitHeight + 80 + 40
        boundsBehavior: Flickable.DragAndOvershootBounds
        Column {
            id: column
            x: 20
            y: 80
            width: page.width - 40

            Item { width: 1; height: 24 }
            Rectangle {
                objectName: "forgotPasswordMainIcon"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 88; height: 88; radius: 28
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: root.step === "waitingForLink" ? root.pink : root.lime }
                    GradientStop { position: 1; color: root.step === "success" ? root.lime : root.pink }
                }
                AppIcon {
                    anchors.centerIn: parent
                    size: 42
                    color: "white"
                    source: root.step === "waitingForLink" ? "assets/icons/letter.svg"
                          : root.step === "success" ? "assets/icons/check_circle.svg" : "assets/icons/key.svg"
                }
            }
            Item { width: 1; height: 32 }
            Row {
                objectName: "forgotPasswordSteps"
                visible: root.step !== "success"
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                StepCircle { index: 0; label: "Email"; position: root.controller ? root.controller.stepPosition : 0 }
                Rectangle {
                    y: 19
                    width: 40; height: 2; radius: 1
                    readonly property bool secondActive: root.controller !== null && root.controller.stepPosition >= 1
                    color: secondActive ? root.lime : Brand.stepTrackIn(root.dark)
                }
                StepCircle { index: 1; label: "Password"; position: root.controller ? root.controller.stepPosition : 0 }
            }
            Item { width: 1; height: 24; visible: root.step !== "success" }

            GlassCard {
                id: card
                objectName: "forgotPasswordCard"
                width: parent.width
                padding: 24
                radius: 24
                Column {
                    width: card.width - 2 * card.padding

                    // Enter the e-mail address.
                    Column {
                        objectName: "forgotEmailStep"
                        visible: root.step === "enterEmail"
                        width: parent.width
                        StepTitle { text: L10n.enterYourEmailAddress }
                        Item { width: 1; height: 8 }
                        StepNote { text: L10n.weWillSendResetLink }
                        Item { width: 1; height: 24 }
                        ResetField {
                            objectName: "forgotEmail"
                            width: parent.width
                            label: L10n.email
                            hint: L10n.enterYourEmail
                            icon: "assets/icons/email.svg"
                            value: root.controller ? root.controller.email : ""
                            inputHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                            onEdited: function(text) { root.controller.email = text; }
                            onSubmitted: root.controller.requestLink()
                        }
                        Item { width: 1; height: 24 }
                        BrandButton {
                            objectName: "forgotSendLink"
                            width: parent.width
                            label: L10n.sendResetLink
                            iconAsset: "assets/icons/send.svg"
                            loading: root.busy
                            onClicked: root.controller.requestLink()
                        }
                    }

                    // Waiting for the link.
                    Column {
                        objectName: "forgotWaitingStep"
                        visible: root.step === "waitingForLink"
                        width: parent.width
                        StepTitle { text: L10n.checkYourInbox }
                        Item { width: 1; height: 8 }
                        StepNote { text: L10n.weSentResetLinkTo(root.controller ? root.controller.email : "") }
                        Item { width: 1; height: 4 }
                        AppText {
                            objectName: "forgotWaitingEmail"
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: root.controller ? root.controller.email : ""
                            color: root.lime
                            font.pixelSize: 14
                            font.weight: Font.DemiBold
                        }
                        Item { width: 1; height: 24 }
                        GlassCard {
                            id: linkCard
                            width: parent.width
                            padding: 24
                            radius: 16
                            Column {
                                width: linkCard.width - 2 * linkCard.padding
                                spacing: 0
                                Rectangle {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    width: 64; height: 64; radius: 32
                                    color: Brand.pinkTint
                                    AppIcon { anchors.centerIn: parent; source: "assets/icons/letter_opened.svg"; size: 32; color: root.pink }
                                }
                                Item { width: 1; height: 16 }
                                AppText {
                                    width: parent.width
                                    horizontalAlignment: Text.AlignHCenter
                                    maximumLineCount: 4
                                    text: L10n.tapTheLinkInYourEmail
                                    font.pixelSize: 15
                                    font.weight: Font.DemiBold
                                    color: root.textColor
                                }
                                Item { width: 1; height: 8 }
                                AppText {
                                    width: parent.width
                                    horizontalAlignment: Text.AlignHCenter
                                    maximumLineCount: 4
                                    text: L10n.appWillOpenWithResetLink
                                    font.pixelSize: 13
                                    color: root.faint(root.textColor, 120)
                                }
                            }
                        }
                        Item { width: 1; height: 24 }
                        Item {
                            objectName: "forgotResendLink"
                            width: parent.width
                            height: 32
                            Row {
                                anchors.centerIn: parent
                                spacing: 6
                                AppIcon { source: "assets/icons/refresh.svg"; size: 16; color: root.faint(root.textColor, 120); anchors.verticalCenter: parent.verticalCenter }
                                AppText { text: L10n.resendLink; font.pixelSize: 14; font.weight: Font.Medium; color: root.faint(root.textColor, 120) }
                            }
                            TapHandler { onTapped: root.controller.resendLink() }
                        }
                    }

                    // The new password.
                    Column {
                        objectName: "forgotPasswordStep"
                        visible: root.step === "newPassword"
                        width: parent.width
                        StepTitle { text: L10n.createNewPassword }
                        Item { width: 1; height: 8 }
                        StepNote { text: L10n.makeItAtLeast8Characters }
                        Item { width: 1; height: 24 }
                        ResetField {
                            id: newPasswordField
                            objectName: "forgotNewPassword"
                            width: parent.width
                            label: L10n.newPassword
                            hint: L10n.enterNewPassword
                            icon: "assets/icons/lock.svg"
                            secret: true
                            hidden: root.controller ? root.controller.newPasswordHidden : true
                            value: root.controller ? root.controller.newPassword : ""
                            error: root.controller ? root.controller.newPasswordError : ""
                            onEdited: function(text) { root.controller.newPassword = text; }
                            onSubmitted: confirmationField.input.forceActiveFocus()
                            onEyeTapped: root.controller.toggleNewPasswordHidden()
                        }
                        Item { width: 1; height: 16 }
                        ResetField {
                            id: confirmationField
                            objectName: "forgotConfirmation"
                            width: parent.width
                            label: L10n.confirmPassword
                            hint: L10n.confirmYourPassword
                            icon: "assets/icons/lock.svg"
                            secret: true
                            hidden: root.controller ? root.controller.confirmationHidden : true
                            value: root.controller ? root.controller.confirmation : ""
                            error: root.controller ? root.controller.confirmationError : ""
                            onEdited: function(text) { root.controller.confirmation = text; }
                            onSubmitted: root.controller.resetPassword()
                            onEyeTapped: root.controller.toggleConfirmationHidden()
                        }
                        Item { width: 1; height: 24 }
                        BrandButton {
                            objectName: "forgotResetButton"
                            width: parent.width
                            label: L10n.resetPassword
                            iconAsset: "assets/icons/key.svg"
                            loading: root.busy
                            onClicked: root.controller.resetPassword()
                        }
                    }

                    // Done.
                    Column {
                        objectName: "forgotSuccessStep"
                        visible: root.step === "success"
                        width: parent.width
                        Item { width: 1; height: 8 }
                        AppText {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            maximumLineCount: 4
                            text: L10n.passwordResetSuccessful
                            font.family: Brand.fontDisplay
                            font.pixelSize: 20
                            font.weight: Font.Bold
                            color: root.textColor
                        }
                        Item { width: 1; height: 12 }
                        AppText {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            maximumLineCount: 4
                            text: L10n.passwordUpdatedMessage
                            font.pixelSize: 15
                            color: root.textColor
                        }
                        Item { width: 1; height: 28 }
                        BrandButton {
                            objectName: "forgotBackToLogin"
                            width: parent.width
                            label: L10n.backToLogin
                            iconAsset: "assets/icons/login.svg"
                            loading: root.busy
                            onClicked: root.controller.backToLogin()
                        }
                    }
                }
            }
            Item { width: 1; height: 24 }
        }
    }

    GlassPillHeader {
        objectName: "forgotPasswordHeader"
        width: parent.width
        title: root.controller ? root.controller.title : ""
        iconAsset: root.controller ? root.controller.headerIcon : ""
        iconColor: root.controller && root.controller.headerPink ? root.pink : root.lime
        onBack: root.controller.back()
    }
}
