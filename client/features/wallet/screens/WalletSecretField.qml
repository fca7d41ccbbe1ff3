import QtQuick
import QtQuick.Controls
import BrelmX.Ui

// A masked entry for a phrase or a password: "•" while masked, the eye button flips the mask;
// no autocorrection or suggestions, and a success-coloured border while focused.
TextField {
    id: root
    property bool masked: true
    property string hint: ""
    width: parent ? parent.width : 0
    height: 50
    placeholderText: hint
    placeholderTextColor: Brand.mutedStrong
    color: Brand.ink
    font.family: Brand.fontSans
    font.pixelSize: TextSize.callout
    echoMode: masked ? TextInput.Password : TextInput.Normal
    passwordCharacter: "•"
    inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText | Qt.ImhSensitiveData
    // Typed left to right in every language, with the eye button at the end.
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
    leftPadding: 14
    rightPadding: 48
    background: Rectangle {
        radius: 12
        color: Brand.faintStrong
        border.width: root.activeFocus ? 2 : 1
        border.color: root.activeFocus ? Brand.success : Brand.withOpacity(Brand.ink, 0.12)
        Item {
            objectName: root.objectName + "Eye"
            width: 40; height: 40
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            AppIcon { anchors.centerIn: parent; source: root.masked ? "assets/icons/eye_closed.svg" : "assets/icons/eye.svg"; size: 20; color: Brand.mutedStrong }
            TapHandler { onTapped: root.masked = !root.masked }
        }
    }
}
