import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// The line every scan screen carries: its runs check sample data, not this computer.
Rectangle {
    objectName: "securityDemoNotice"
    width: parent ? parent.width : 0
    height: notice.implicitHeight + 20
    radius: 12
    color: Brand.withOpacity(Brand.pinkInk, 0.1)
    border.color: Brand.withOpacity(Brand.pinkInk, 0.35)
    AppIcon { id: mark; anchors.left: parent.left; anchors.leftMargin: 12; anchors.verticalCenter: parent.verticalCenter; source: TintedIcon.path("info_circle"); size: 16; color: Brand.pinkInk }
    AppText {
        id: notice
        anchors.left: mark.right
        anchors.leftMargin: 8
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: L10n.securityDemoNotice
        color: Brand.ink
        font.pixelSize: TextSize.small
        wrapMode: Text.WordWrap
        maximumLineCount: 4
    }
}
