pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// What service credits are: two rows and "Got it".
GlassSheet {
    id: root
    objectName: "creditsInfoSheet"
    property color green: Brand.lime
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    readonly property color descriptionColor: Brand.sheetSecondaryText
    readonly property var rows: [
        { icon: "assets/icons/shield.svg", title: L10n.vpnAccess, description: L10n.vpnAccessDescription },
        { icon: "assets/icons/star.svg", title: L10n.earnCredits, description: L10n.earnCreditsDescription }
    ]

    Column {
        width: root.width
        Item { width: 1; height: 12 }
        SheetGrabHandle { textColor: root.textColor }
        Item { width: 1; height: 20 }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 56; height: 56; radius: 16
            gradient: Gradient {
                GradientStop { position: 0; color: Brand.brandPink }
                GradientStop { position: 1; color: Brand.pinkInk }
            }
            AppIcon { anchors.centerIn: parent; size: 28; source: "assets/icons/ticket.svg"; color: Brand.onPink }
        }
        Item { width: 1; height: 14 }
        AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.whatAreServiceCredits; color: root.textColor; font.pixelSize: TextSize.headline; font.weight: Font.Bold }
        Item { width: 1; height: 4 }
        AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.learnHowCreditsWork; color: root.descriptionColor; font.pixelSize: TextSize.body }
        Item { width: 1; height: 20 }
        Column {
            x: 24
            width: parent.width - 48
            spacing: 16
            Repeater {
                model: root.rows
                delegate: Row {
                    id: infoRow
                    required property var modelData
                    width: parent ? parent.width : 0
                    spacing: 14
                    Rectangle {
                        width: 40; height: 40; radius: 12
                        color: Brand.withOpacity(root.green, 25 / 255)
                        AppIcon { anchors.centerIn: parent; size: 20; source: infoRow.modelData.icon; color: root.green }
                    }
                    Column {
                        width: parent.width - 54
                        spacing: 3
                        AppText { width: parent.width; text: infoRow.modelData.title; color: root.textColor; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold; elide: Text.ElideRight }
                        AppText { width: parent.width; text: infoRow.modelData.description; color: root.descriptionColor; font.pixelSize: TextSize.footnote; maximumLineCount: 2; elide: Text.ElideRight }
                    }
                }
            }
        }
        Item { width: 1; height: 20 }
        GlassButton {
            objectName: "creditsInfoGotIt"
            x: 24
            width: parent.width - 48
            height: 52
            label: L10n.gotIt
            onClicked: root.close(undefined)
        }
        Item { width: 1; height: 16 }
    }
}
