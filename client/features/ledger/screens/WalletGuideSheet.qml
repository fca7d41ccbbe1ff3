pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// A guide of the wallet screen: a header and four items, closed by "Got it".
GlassSheet {
    id: root
    objectName: "walletGuideSheet"
    property var guide: ({})
    fraction: 0.7
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    readonly property color descriptionColor: Brand.sheetSecondaryText

    Column {
        width: root.width
        Item { width: 1; height: 12 }
        SheetGrabHandle { textColor: root.textColor }
        Item { width: 1; height: 20 }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 60; height: 60; radius: 18
            color: root.guide.tile !== undefined && root.guide.tile.a > 0 ? root.guide.tile : Brand.withOpacity(root.guide.iconColor, 25 / 255)
            AppIcon { anchors.centerIn: parent; size: 30; source: root.guide.icon || ""; color: root.guide.iconColor || Brand.lime }
        }
        Item { width: 1; height: 14 }
        AppText { objectName: "guideTitle"; anchors.horizontalCenter: parent.horizontalCenter; text: root.guide.title || ""; color: root.textColor; font.pixelSize: TextSize.articleTitle; font.weight: Font.Bold }
        Item { width: 1; height: 4 }
        AppText { anchors.horizontalCenter: parent.horizontalCenter; text: root.guide.subtitle || ""; color: root.descriptionColor; font.pixelSize: TextSize.body }
        Item { width: 1; height: 20 }
        Column {
            x: 24
            width: parent.width - 48
            spacing: 16
            Repeater {
                model: root.guide.items || []
                delegate: Row {
                    id: guideItem
                    required property var modelData
                    width: parent ? parent.width : 0
                    spacing: 14
                    Rectangle {
                        width: 40; height: 40; radius: 12
                        color: Brand.withOpacity(guideItem.modelData.accent, 25 / 255)
                        AppIcon { anchors.centerIn: parent; size: 20; source: guideItem.modelData.icon; color: guideItem.modelData.accent }
                    }
                    Column {
                        width: parent.width - 54
                        spacing: 3
                        AppText { width: parent.width; text: guideItem.modelData.title; color: root.textColor; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold }
                        AppText { width: parent.width; text: guideItem.modelData.description; color: root.descriptionColor; font.pixelSize: TextSize.footnote; lineHeight: 1.3; maximumLineCount: 4 }
                    }
                }
            }
        }
        Item { width: 1; height: 24 }
        GlassButton {
            objectName: "guideGotIt"
            x: 24
            width: parent.width - 48
            height: 52
            label: L10n.gotIt
            onClicked: root.close(undefined)
        }
        Item { width: 1; height: 16 }
    }
}
