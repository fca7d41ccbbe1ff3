import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Profile

// The communication-language selector: the title, what the language is for and the 21
// languages, each with its flag, its own name and, when that differs, its English name.
GlassSheet {
    id: root
    objectName: "profileLanguageSheet"
    required property ProfileScreenController controller
    draggable: true
    fitContent: false
    fraction: 0.85
    maxFraction: 0.95
    scroller: list
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    // Each row with its choice, so that the delegates read only their own entry.
    readonly property var rows: Array.from(controller.communicationLanguages, function(language) {
        return Object.assign({ choose: function() { root.controller.chooseCommunicationLanguage(language.code); } }, language);
    })
    Connections {
        target: root.controller
        function onCommunicationLanguageSet() { root.close(true); }
    }

    Item {
        width: root.width
        height: root.sheetHeight
        SheetGrabHandle {
            id: handle
            anchors.horizontalCenter: parent.horizontalCenter
            y: 12
            width: 40; height: 4
            color: Brand.withOpacity(root.textColor, 0.2)
        }
        AppText {
            id: title
            x: 20; y: handle.y + 24
            width: parent.width - 40
            horizontalAlignment: Text.AlignHCenter
            text: L10n.communicationLanguage
            color: root.textColor
            font.pixelSize: TextSize.headline
            font.weight: Font.Bold
        }
        AppText {
            id: explanation
            x: 24; y: title.y + title.height + 8
            width: parent.width - 48
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 4
            text: L10n.communicationLanguageDesc
            color: Brand.withOpacity(root.textColor, 0.6)
            font.pixelSize: TextSize.footnote
        }
        ListView {
            id: list
            objectName: "profileLanguageList"
            y: explanation.y + explanation.height + 16
            width: parent.width
            height: parent.height - y
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.rows
            footer: Item { width: 1; height: 16 }
            delegate: Item {
                id: entry
                required property var modelData
                required property int index
                objectName: "profileLanguage_" + modelData.code
                width: ListView.view ? ListView.view.width : 0
                height: 60
                InkWell { anchors.fill: parent; anchors.leftMargin: 12; anchors.rightMargin: 12; radius: 14
                          onTapped: entry.modelData.choose() }
                Rectangle {
                    id: mark
                    anchors.left: parent.left; anchors.leftMargin: 24
                    anchors.verticalCenter: parent.verticalCenter
                    width: 22; height: 22; radius: 11
                    color: entry.modelData.selected ? Brand.navActive : "transparent"
                    border.width: entry.modelData.selected ? 0 : 2
                    border.color: Brand.withOpacity(Brand.ink, 0.3)
                    AppIcon { anchors.centerIn: parent; visible: entry.modelData.selected; source: "assets/icons/check.svg"; size: 14; color: Brand.onLime }
                }
                AppText {
                    id: flag
                    anchors.left: mark.right; anchors.leftMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    text: entry.modelData.flag
                    font.pixelSize: TextSize.headlineLarge
                }
                Column {
                    anchors.left: flag.right; anchors.leftMargin: 12
                    anchors.right: parent.right; anchors.rightMargin: 24
                    anchors.verticalCenter: parent.verticalCenter
                    AppText {
                        width: parent.width
                        horizontalAlignment: Text.AlignLeft
                        text: entry.modelData.nativeName
                        color: Brand.ink
                        font.pixelSize: TextSize.callout
                        font.weight: entry.modelData.selected ? Font.Bold : Font.Medium
                        elide: Text.ElideRight
                    }
                    AppText {
                        width: parent.width
                        visible: text.length > 0
                        horizontalAlignment: Text.AlignLeft
                        text: entry.modelData.englishName
                        color: Brand.muted
                        font.pixelSize: TextSize.small
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}
