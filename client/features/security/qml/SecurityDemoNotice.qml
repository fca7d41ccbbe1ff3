import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// The line every scan screen carries: its runs check sample data, not this computer.
Rectangle {
    objectName: "securityDemoNotice"
    width: parent ? parent.width : 0
    height: notice.implicitHeight + 20
    radius: 12
    color: Brand.withOpacity(SecurityPalette.pink, 0.1)
    border.color: Brand.withOpacity(SecurityPalette.pink, 0.35)
    AppIcon { id: mark; anchors.left: parent.left; anchors.leftMargin: 12; anchors.verticalCenter: parent.verticalCenter; source: SecurityPalette.icon("info_circle"); size: 16; color: SecurityPalette.pink }
    AppText {
        id: notice
        anchors.left: mark.right
        anchors.leftMargin: 8
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: L10n.securityDemoNotice
        color: SecurityPalette.text
        font.pixelSize: 12
        wrapMode: Text.WordWrap
        maximumLineCount: 4
    }
}
