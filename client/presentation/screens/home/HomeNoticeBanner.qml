import QtQuick
import BrelmX.Ui

// A notice across the home page: an icon, a title and its explanation, and the one action that
// answers it. Hidden, it takes no height.
BrandGlass {
    id: root
    property string iconAsset
    property color tone
    property string title
    property string body
    property string actionLabel
    property string actionObjectName
    signal actionTapped()

    height: visible ? bannerRow.implicitHeight + 32 : 0
    Row {
        id: bannerRow
        width: parent.width
        spacing: 12
        AppIcon { source: root.iconAsset; size: 28; color: root.tone; anchors.verticalCenter: parent.verticalCenter }
        Column {
            width: parent.width - 28 - actionButton.width - 24
            spacing: 4
            AppText { width: parent.width; text: root.title; color: root.tone; font.weight: Font.DemiBold; elide: Text.ElideRight }
            AppText { width: parent.width; text: root.body; color: Brand.text2; maximumLineCount: 4; font.pixelSize: 12 }
        }
        Rectangle {
            id: actionButton
            objectName: root.actionObjectName
            anchors.verticalCenter: parent.verticalCenter
            width: actionText.implicitWidth + 24
            height: 34
            radius: 17
            color: Brand.withOpacity(root.tone, 0.14)
            border.color: root.tone
            AppText { id: actionText; anchors.centerIn: parent; text: root.actionLabel; color: root.tone; font.pixelSize: 13; font.weight: Font.DemiBold }
            TapHandler { onTapped: root.actionTapped() }
        }
    }
}
