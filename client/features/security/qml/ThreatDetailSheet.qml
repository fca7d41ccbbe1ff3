pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Security

// Every field of one feed item. Correlate only closes the sheet; blocking is not offered, since
// nothing would keep the indicator blocked.
SecuritySheet {
    id: root
    objectName: "threatDetailSheet"
    required property threatView entry
    property ThreatFeedController controller: null
    fraction: 0.6
    minFraction: 0.3
    maxFraction: 0.9

    Row {
        width: parent.width
        spacing: 12
        Rectangle {
            width: 52; height: 52; radius: 14
            color: Brand.withOpacity(root.entry.severityColor, 0.2)
            AppIcon { anchors.centerIn: parent; source: TintedIcon.path(root.entry.typeIcon); size: 24; color: root.entry.severityColor }
        }
        Column {
            spacing: 6
            anchors.verticalCenter: parent.verticalCenter
            Row {
                spacing: 6
                GlassPill { size: "small"; text: root.entry.severity; tint: root.entry.severityColor; strong: true }
                GlassPill { size: "small"; tint: Brand.muted; text: root.entry.type }
            }
            AppText { text: L10n.sourceInfoLabel + ": " + root.entry.source; color: Brand.muted; font.pixelSize: TextSize.footnote }
        }
    }
    AppText { text: L10n.indicatorValue; color: Brand.muted; font.pixelSize: TextSize.small; font.weight: Font.DemiBold }
    Rectangle {
        width: parent.width
        height: value.implicitHeight + 24
        radius: 12
        color: Brand.faint
        border.color: Brand.border
        TextEdit {
            id: value
            objectName: "threatDetailValue"
            textFormat: TextEdit.PlainText
            x: 12; y: 12
            width: parent.width - 56
            text: root.entry.value
            readOnly: true
            selectByMouse: true
            color: Brand.ink
            font.family: Brand.fontMono
            font.pixelSize: TextSize.footnote
            wrapMode: TextEdit.WrapAnywhere
        }
        AppIcon {
            objectName: "threatDetailCopy"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            source: TintedIcon.path("copy"); size: 18; color: Brand.muted
            MouseArea { anchors.fill: parent; anchors.margins: -8; onClicked: if (root.controller) root.controller.copy(root.entry.value) }
        }
    }
    Repeater {
        model: [{ label: L10n.idLabel, value: root.entry.id }, { label: L10n.firstSeen, value: root.entry.firstSeen },
                { label: L10n.sourceInfoLabel, value: root.entry.source }]
        delegate: Row {
            id: detailRow
            // A literal list of this sheet's own: no C++ type names its rows.
            required property var modelData
            width: parent.width
            AppText { width: 110; text: detailRow.modelData.label; color: Brand.muted; font.pixelSize: TextSize.footnote }
            AppText { width: parent.width - 110; text: detailRow.modelData.value; color: Brand.ink; font.pixelSize: TextSize.footnote; wrapMode: Text.WrapAnywhere; maximumLineCount: 12 }
        }
    }
    AppText { visible: root.entry.tags.length > 0; text: L10n.tagsLabel; color: Brand.muted; font.pixelSize: TextSize.small; font.weight: Font.DemiBold }
    Flow {
        width: parent.width
        spacing: 6
        visible: root.entry.tags.length > 0
        Repeater {
            model: root.entry.tags
            delegate: GlassPill { size: "small"; required property string modelData; text: modelData; tint: Brand.navActive }
        }
    }
    SecurityButton { objectName: "threatDetailCorrelate"; width: parent.width; icon: "hub"; label: L10n.correlate; onClicked: root.close(undefined) }
}
