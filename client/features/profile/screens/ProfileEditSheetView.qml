import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// One of the four edit sheets over its ProfileEditSheet: the icon and title, the inputs of its
// kind, Cancel and Save (both off while saving). It closes when the save worked.
GlassSheet {
    id: root
    objectName: "profileEditSheet"
    required property var sheet
    property GlassFeedbackHost feedback: null
    readonly property var t: sheet.texts
    readonly property string kind: sheet.kind
    draggable: kind === "profile"
    fitContent: true
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Binding { target: root.sheet; property: "language"; value: L10n.localeName }
    Connections {
        target: root.sheet
        function onCloseRequested() { root.close(true); }
    }
    Component { id: picker; ProfileCountryPicker {} }
    function pickCountry(dialCodes) {
        if (!root.feedback) return;
        root.feedback.open(picker, { title: dialCodes ? root.t.selectCountryCode : root.t.selectCountry,
                                     rows: root.sheet.countryRows(dialCodes), dialCodes: dialCodes },
                           function(code) {
                               if (typeof code !== "string") return;
                               if (dialCodes) root.sheet.chooseDialCountry(code); else root.sheet.chooseCountry(code);
                           });
    }
    function pickState() {
        const rows = root.sheet.stateRows();
        if (!root.feedback || rows.length === 0) return;
        root.feedback.open(picker, { title: root.t.selectState, rows: rows },
                           function(name) { if (typeof name === "string") root.sheet.chooseState(name); });
    }

    Column {
        x: 24
        width: root.width - 48
        spacing: 14
        Item { width: 1; height: 2 }
        SheetGrabHandle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 40; height: 4
            color: Brand.withOpacity(root.textColor, 0.2)
        }
        Row {
            width: parent.width
            spacing: 12
            Rectangle {
                width: 44; height: 44; radius: 14
                color: Brand.withOpacity(Brand.navActive, 0.14)
                AppIcon { anchors.centerIn: parent; source: root.t.icon; size: 22; color: Brand.navActive }
            }
            AppText {
                objectName: "profileEditTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: root.t.title; color: root.textColor; font.pixelSize: TextSize.headline; font.weight: Font.Bold
            }
        }

        // The profile sheet: names, then the contact fields.
        AppText {
            visible: root.kind === "profile"
            width: parent.width; horizontalAlignment: Text.AlignLeft
            text: root.t.basicInfo || ""; color: Brand.withOpacity(root.textColor, 0.6)
            font.pixelSize: TextSize.footnote; font.weight: Font.DemiBold
        }
        ProfileSheetField {
            objectName: "profileEditDisplayName"
            visible: root.kind === "profile"
            width: parent.width
            label: root.t.displayName || ""
            textColor: root.textColor
            text: root.sheet.displayName
            onTextChanged: root.sheet.displayName = text
        }
        Row {
            visible: root.kind === "profile"
            width: parent.width
            spacing: 12
            ProfileSheetField {
                objectName: "profileEditFirstName"
                width: (parent.width - 12) / 2
                label: root.t.firstName || ""
                textColor: root.textColor
                text: root.sheet.firstName
                onTextChanged: root.sheet.firstName = text
            }
            ProfileSheetField {
                objectName: "profileEditLastName"
                width: (parent.width - 12) / 2
                label: root.t.lastName || ""
                textColor: root.textColor
                text: root.sheet.lastName
                onTextChanged: root.sheet.lastName = text
            }
        }
        AppText {
            visible: root.kind === "profile"
            width: parent.width; horizontalAlignment: Text.AlignLeft
            text: root.t.contact || ""; color: Brand.withOpacity(root.textColor, 0.6)
            font.pixelSize: TextSize.footnote; font.weight: Font.DemiBold
        }
        AppText {
            visible: root.kind === "phone"
            width: parent.width; horizontalAlignment: Text.AlignLeft; wrapMode: Text.Wrap
            text: root.t.note || ""; color: Brand.withOpacity(root.textColor, 0.6); font.pixelSize: TextSize.footnote
        }
        // The dial-code button and the local number.
        Row {
            visible: root.kind === "profile" || root.kind === "phone"
            width: parent.width
            spacing: 10
            Rectangle {
                id: dial
                objectName: "profileEditDialCode"
                y: 18
                width: dialRow.implicitWidth + 24; height: 48; radius: 14
                color: Brand.withOpacity(root.textColor, 10 / 255)
                border.width: 1
                border.color: Brand.withOpacity(root.textColor, 20 / 255)
                Row {
                    id: dialRow
                    anchors.centerIn: parent
                    spacing: 6
                    AppText { text: root.sheet.dialCountry.flag; font.pixelSize: TextSize.titleLarge; anchors.verticalCenter: parent.verticalCenter }
                    AppText { text: root.sheet.dialCountry.dialCode; color: root.textColor; font.pixelSize: TextSize.callout; anchors.verticalCenter: parent.verticalCenter }
                    AppIcon { source: "assets/icons/chevron_down.svg"; size: 14; color: Brand.withOpacity(root.textColor, 0.6); anchors.verticalCenter: parent.verticalCenter }
                }
                InkWell { anchors.fill: parent; radius: 14; onTapped: root.pickCountry(true) }
            }
            ProfileSheetField {
                objectName: "profileEditPhone"
                width: parent.width - dial.width - 10
                label: root.t.phoneNumber
                hint: root.t.enterPhoneNumber
                textColor: root.textColor
                text: root.sheet.localNumber
                onTextChanged: root.sheet.localNumber = text
                input.inputMethodHints: Qt.ImhDialableCharactersOnly
            }
        }
        ProfileSheetField {
            objectName: "profileEditTelegram"
            visible: root.kind === "profile" || root.kind === "telegram"
            width: parent.width
            label: root.t.telegram || ""
            icon: root.kind === "profile" ? "assets/icons/plain.svg" : ""
            prefix: "@"
            textColor: root.textColor
            text: root.sheet.telegram
            onTextChanged: root.sheet.telegram = text
        }

        // The location sheet: the country, city, postal code with the state, street.
        Rectangle {
            objectName: "profileEditCountry"
            visible: root.kind === "location"
            width: parent.width; height: 48; radius: 14
            color: Brand.withOpacity(root.textColor, 10 / 255)
            border.width: 1
            border.color: Brand.withOpacity(root.textColor, 20 / 255)
            AppText {
                id: countryFlag
                visible: root.sheet.country.flag !== undefined
                anchors.left: parent.left; anchors.leftMargin: 14; anchors.verticalCenter: parent.verticalCenter
                text: root.sheet.country.flag || ""; font.pixelSize: TextSize.titleLarge
            }
            AppIcon {
                id: countryOutline
                visible: !countryFlag.visible
                anchors.left: parent.left; anchors.leftMargin: 14; anchors.verticalCenter: parent.verticalCenter
                source: "assets/icons/flag.svg"; size: 18; color: Brand.withOpacity(root.textColor, 0.6)
            }
            AppText {
                anchors.left: parent.left; anchors.leftMargin: 46
                anchors.right: parent.right; anchors.rightMargin: 36
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignLeft
                text: root.sheet.country.name || root.t.selectCountry
                color: root.sheet.country.name ? root.textColor : Brand.withOpacity(root.textColor, 0.5)
                font.pixelSize: TextSize.callout
                elide: Text.ElideRight
            }
            AppIcon {
                anchors.right: parent.right; anchors.rightMargin: 14; anchors.verticalCenter: parent.verticalCenter
                source: "assets/icons/chevron_down.svg"; size: 14; color: Brand.withOpacity(root.textColor, 0.6)
            }
            InkWell { anchors.fill: parent; radius: 14; onTapped: root.pickCountry(false) }
        }
        ProfileSheetField {
            objectName: "profileEditCity"
            visible: root.kind === "location"
            width: parent.width
            label: root.t.city || ""
            textColor: root.textColor
            text: root.sheet.city
            onTextChanged: root.sheet.city = text
        }
        Row {
            visible: root.kind === "location"
            width: parent.width
            spacing: 12
            ProfileSheetField {
                objectName: "profileEditPostalCode"
                width: root.sheet.hasStates ? (parent.width - 12) / 2 : parent.width
                label: root.t.postalCode || ""
                textColor: root.textColor
                text: root.sheet.postalCode
                onTextChanged: root.sheet.postalCode = text
            }
            Rectangle {
                objectName: "profileEditState"
                visible: root.sheet.hasStates
                y: 18
                width: (parent.width - 12) / 2; height: 48; radius: 14
                color: Brand.withOpacity(root.textColor, 10 / 255)
                border.width: 1
                border.color: Brand.withOpacity(root.textColor, 20 / 255)
                AppIcon {
                    id: stateIcon
                    anchors.left: parent.left; anchors.leftMargin: 12; anchors.verticalCenter: parent.verticalCenter
                    source: "assets/icons/map.svg"; size: 16; color: Brand.withOpacity(root.textColor, 0.6)
                }
                AppText {
                    anchors.left: stateIcon.right; anchors.leftMargin: 8
                    anchors.right: parent.right; anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignLeft
                    text: root.sheet.state.length > 0 ? root.sheet.state : root.t.selectState
                    color: root.sheet.state.length > 0 ? root.textColor : Brand.withOpacity(root.textColor, 0.5)
                    font.pixelSize: TextSize.body
                    elide: Text.ElideRight
                }
                InkWell { anchors.fill: parent; radius: 14; onTapped: root.pickState() }
            }
        }
        ProfileSheetField {
            objectName: "profileEditStreet"
            visible: root.kind === "location"
            width: parent.width
            label: root.t.street || ""
            textColor: root.textColor
            text: root.sheet.street
            onTextChanged: root.sheet.street = text
        }

        Row {
            width: parent.width
            spacing: 12
            GlassDialogButton {
                objectName: "profileEditCancel"
                width: (parent.width - 12) / 2
                label: root.t.cancel
                enabled: !root.sheet.busy
                onClicked: root.close(undefined)
            }
            BrandButton {
                objectName: "profileEditSave"
                width: (parent.width - 12) / 2
                label: root.t.save
                enabled: !root.sheet.busy
                onClicked: root.sheet.save()
            }
        }
        Item { width: 1; height: 16 }
    }
}
