pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Scanner

// Every recommendation of the score, one card each: its icon, title and severity, the
// description and the devices it concerns. The list scrolls with the sheet's drag.
GlassSheet {
    id: root
    objectName: "scannerRecommendationsSheet"
    property DevicesTabController controller: null
    // The list as it stood when the sheet opened, read again in the language chosen since.
    property var sheet: ({})
    property string readIn: ""
    function read() {
        sheet = controller.allRecommendations;
        readIn = controller.language;
    }
    Component.onCompleted: if (controller) read()
    Connections {
        target: root.controller
        function onChanged() { if (root.controller.language !== root.readIn) root.read() }
    }
    draggable: true
    fitContent: false
    fraction: 0.7
    minFraction: 0.5
    maxFraction: 0.9
    scroller: list
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Flickable {
        id: list
        anchors.fill: parent
        contentHeight: column.height
        interactive: false
        clip: true
        Column {
            id: column
            x: 20
            width: list.width - 40
            topPadding: 12
            bottomPadding: 32
            spacing: 12
            SheetGrabHandle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 40; height: 4
                color: Brand.withOpacity(Brand.ink, 0.25)
            }
            // Full width, so that right to left it starts at the right edge.
            Row {
                objectName: "scannerRecommendationsHeader"
                width: parent.width
                spacing: 10
                ScannerTile { objectName: "scannerRecommendationsIcon"; icon: root.sheet.icon || ""; tint: Brand.navActive }
                AppText { objectName: "scannerRecommendationsTitle"; anchors.verticalCenter: parent.verticalCenter; text: root.sheet.title || ""; color: Brand.ink; font.pixelSize: TextSize.sheetTitle; font.weight: Font.Bold }
            }
            Repeater {
                model: root.sheet.rows || []
                delegate: GlassCard {
                    id: card
                    required property scannerFinding modelData
                    required property int index
                    objectName: "scannerRecommendation" + index
                    readonly property color tint: Brand.tone(Brand.dark, modelData.role)
                    width: column.width
                    padding: 14
                    Column {
                        width: parent.width
                        spacing: 8
                        Item {
                            width: parent.width
                            height: 36
                            ScannerTile { id: icon; anchors.left: parent.left; anchors.verticalCenter: parent.verticalCenter; icon: card.modelData.icon; tint: card.tint }
                            AppText {
                                anchors.left: icon.right; anchors.leftMargin: 10
                                anchors.right: severity.left; anchors.rightMargin: 8
                                anchors.verticalCenter: parent.verticalCenter
                                text: card.modelData.title; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold; elide: Text.ElideRight
                            }
                            Rectangle {
                                id: severity
                                anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
                                height: 20; width: severityText.implicitWidth + 12; radius: 10
                                color: Brand.withOpacity(card.tint, 0.16)
                                AppText { id: severityText; anchors.centerIn: parent; text: card.modelData.severity; color: card.tint; font.pixelSize: TextSize.tiny; font.weight: Font.DemiBold }
                            }
                        }
                        AppText { visible: text.length > 0; width: parent.width; text: card.modelData.description; color: Brand.muted; font.pixelSize: TextSize.footnote; wrapMode: Text.WordWrap }
                        AppText { visible: text.length > 0; width: parent.width; text: card.modelData.affected; color: Brand.ink; font.pixelSize: TextSize.small; wrapMode: Text.WordWrap }
                    }
                }
            }
        }
    }
}
