pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Security

// One indicator of the feed: type and severity, source and age, the value with a copy button
// and its first five tags. A tap opens its details.
GlassCard {
    id: root
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    required property threatView entry
    signal copyRequested(string text)
    signal opened()
    padding: 14
    radius: 16
    tappable: true
    onTapped: root.opened()
    Column {
        width: parent.width
        spacing: 10
        Item {
            width: parent.width
            height: 42
            Rectangle {
                id: typeTile
                anchors.left: parent.left
                width: 42; height: 42; radius: 12
                color: Brand.withOpacity(root.entry.severityColor, 0.2)
                AppIcon { anchors.centerIn: parent; source: TintedIcon.path(root.entry.typeIcon); size: 20; color: root.entry.severityColor }
            }
            Column {
                anchors.left: typeTile.right
                anchors.leftMargin: 12
                anchors.right: age.left
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                Row {
                    width: parent.width
                    spacing: 6
                    GlassPill { id: severityPill; size: "small"; text: root.entry.severity; tint: root.entry.severityColor; strong: true }
                    GlassPill { size: "small"; tint: Brand.muted; text: root.entry.type; maximumWidth: parent.width - severityPill.width - parent.spacing }
                }
                AppText { width: parent.width; text: root.entry.source; color: Brand.muted; font.pixelSize: TextSize.small; elide: Text.ElideRight }
            }
            AppText { id: age; anchors.right: parent.right; anchors.top: parent.top; text: root.entry.age; color: Brand.muted; font.pixelSize: TextSize.caption }
        }
        Rectangle {
            width: parent.width
            height: valueText.implicitHeight + 20
            radius: 10
            color: Brand.faint
            border.color: Brand.border
            AppText {
                id: valueText
                x: 10; y: 10
                width: parent.width - 50
                text: root.entry.value
                color: Brand.ink
                font.family: Brand.fontMono
                font.pixelSize: TextSize.small
                wrapMode: Text.WrapAnywhere
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            AppIcon {
                objectName: "threatCopy"
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                source: TintedIcon.path("copy"); size: 16; color: Brand.muted
                MouseArea { anchors.fill: parent; anchors.margins: -8; onClicked: root.copyRequested(root.entry.value) }
            }
        }
        Flow {
            id: tagFlow
            width: parent.width
            spacing: 6
            visible: root.entry.tags.length > 0
            Repeater {
                model: root.entry.tags
                delegate: GlassPill { size: "small"; required property string modelData; text: modelData; tint: Brand.navActive; maximumWidth: tagFlow.width }
            }
        }
    }
}
