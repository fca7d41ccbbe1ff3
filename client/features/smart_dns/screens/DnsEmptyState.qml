import QtQuick
import BrelmX.Ui

// A centred block for a list with nothing in it: the icon in a faint circle, title, subtitle.
Column {
    id: root
    property string icon: ""
    property string title: ""
    property string subtitle: ""
    spacing: 10
    topPadding: 32
    bottomPadding: 32
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 72; height: 72; radius: 36
        color: Brand.faint
        AppIcon { anchors.centerIn: parent; source: root.icon; size: 32; color: Brand.muted }
    }
    AppText { width: root.width; horizontalAlignment: Text.AlignHCenter; text: root.title; color: Brand.ink; font.pixelSize: TextSize.bodyLarge; font.weight: Font.DemiBold }
    AppText { width: root.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WordWrap; text: root.subtitle; color: Brand.muted; font.pixelSize: TextSize.footnote }
}
