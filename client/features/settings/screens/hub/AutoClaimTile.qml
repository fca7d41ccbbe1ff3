import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// The wallet card's last row: whether rewards are claimed by hand or to the wallet, with an
// info button and a chooser chip (a spinner while a change is sent).
Item {
    id: root
    property string status: ""
    property string label: ""
    property bool loading: false
    signal infoTapped()
    signal chooserTapped()
    width: parent ? parent.width : 320
    height: 68
    readonly property color primary: Brand.dark ? "white" : Brand.text
    readonly property color secondary: Brand.dark ? Brand.captionOnDark : Brand.text2

    SettingIconBox { id: box; objectName: root.objectName + "Icon"; anchors.left: parent.left; anchors.leftMargin: 16; anchors.verticalCenter: parent.verticalCenter; icon: "assets/icons/star.svg" }
    Column {
        anchors.left: box.right
        anchors.leftMargin: 14
        anchors.right: trailing.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Row {
            width: parent.width
            spacing: 6
            // Cut short before the info button, which stays clear of the chooser in every language.
            AppText { id: title; objectName: root.objectName + "Title"; width: Math.min(implicitWidth, parent.width - 18 - parent.spacing); text: L10n.autoClaim; color: root.primary; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Medium }
            Rectangle {
                objectName: "autoClaimInfo"
                anchors.verticalCenter: title.verticalCenter
                width: 18; height: 18; radius: 9
                color: Brand.withOpacity(Brand.lime, 30 / 255)
                AppIcon { anchors.centerIn: parent; size: 12; source: "assets/icons/info_circle.svg"; color: Brand.lime }
                MouseArea { anchors.fill: parent; anchors.margins: -6; onClicked: root.infoTapped() }
            }
        }
        AppText { objectName: "autoClaimStatus"; width: parent.width; text: root.status; color: root.secondary; font.pixelSize: TextSize.footnote }
    }
    Item {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: root.loading ? 24 : chip.width
        height: 32
        GlassSpinner { objectName: "autoClaimSpinner"; anchors.centerIn: parent; width: 24; height: 24; visible: root.loading }
        Rectangle {
            id: chip
            objectName: "autoClaimChip"
            visible: !root.loading
            anchors.verticalCenter: parent.verticalCenter
            width: chipRow.implicitWidth + 24
            height: chipRow.implicitHeight + 12
            radius: 8
            color: Brand.tileFillIn(Brand.dark)
            border.width: 1
            border.color: Brand.tileBorderIn(Brand.dark)
            Row {
                id: chipRow
                anchors.centerIn: parent
                spacing: 6
                AppText { objectName: "autoClaimLabel"; text: root.label; color: root.primary; font.pixelSize: TextSize.body; font.weight: Font.Medium }
                AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 16; source: "assets/icons/chevron_down.svg"; color: Brand.withOpacity(root.primary, 150 / 255) }
            }
            MouseArea { anchors.fill: parent; onClicked: root.chooserTapped() }
        }
    }
}
