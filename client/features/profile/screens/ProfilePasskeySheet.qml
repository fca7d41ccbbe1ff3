import QtQuick
import QtQuick.Controls
import BrelmX.Ui
import BrelmX.L10n

// The add-passkey sheet: a name for the new passkey; Continue closes it with the name only
// when the tab accepts it, Cancel closes it with nothing.
GlassSheet {
    id: root
    objectName: "profilePasskeySheet"
    required property var model
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    Column {
        x: 24
        width: root.width - 48
        spacing: 0
        Item { width: 1; height: 12 }
        SheetGrabHandle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 40; height: 4
            color: Brand.withOpacity(root.textColor, 0.2)
        }
        Item { width: 1; height: 20 }
        Row {
            spacing: 12
            Rectangle {
                width: 48; height: 48; radius: 14
                color: Brand.withOpacity(Brand.pinkInk, 0.14)
                AppIcon { anchors.centerIn: parent; source: "assets/icons/fingerprint.svg"; size: 26; color: Brand.pinkInk }
            }
            AppText { anchors.verticalCenter: parent.verticalCenter; text: L10n.addPasskey; color: root.textColor; font.pixelSize: TextSize.headlineLarge; font.weight: Font.Bold }
        }
        Item { width: 1; height: 12 }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
            maximumLineCount: 4
            text: L10n.passkeyNameDescription
            color: Brand.withOpacity(root.textColor, 0.6)
            font.pixelSize: TextSize.body
        }
        Item { width: 1; height: 16 }
        AppText { text: L10n.passkeyName; color: Brand.withOpacity(root.textColor, 0.7); font.pixelSize: TextSize.small; font.weight: Font.DemiBold }
        Item { width: 1; height: 6 }
        TextField {
            id: field
            objectName: "profilePasskeyName"
            width: parent.width
            placeholderText: L10n.passkeyNameHint
            placeholderTextColor: Brand.withOpacity(root.textColor, 80 / 255)
            color: root.textColor
            leftPadding: 44
            rightPadding: 12
            font.family: Brand.fontSans
            horizontalAlignment: TextInput.AlignLeft
            background: Rectangle {
                radius: 14
                color: Brand.withOpacity(root.textColor, 10 / 255)
                border.width: field.activeFocus ? 2 : 1
                border.color: field.activeFocus ? Brand.navActive : Brand.withOpacity(root.textColor, 20 / 255)
                AppIcon {
                    x: L10n.rtl ? parent.width - width - 12 : 12
                    anchors.verticalCenter: parent.verticalCenter
                    source: "assets/icons/key.svg"; size: 18
                    color: Brand.withOpacity(root.textColor, 0.6)
                }
            }
        }
        Item { width: 1; height: 24 }
        Row {
            width: parent.width
            spacing: 12
            GlassDialogButton { objectName: "profilePasskeyCancel"; width: (parent.width - 12) / 2; label: L10n.cancel; onClicked: root.close(undefined) }
            BrandButton {
                objectName: "profilePasskeyContinue"
                width: (parent.width - 12) / 2
                label: L10n.continue_
                onClicked: if (root.model.acceptPasskeyName(field.text)) root.close(field.text)
            }
        }
        Item { width: 1; height: 24 }
    }
}
