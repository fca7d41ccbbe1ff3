pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui

// A titled list of findings, each a warning mark, the text in monospace and a copy button.
Column {
    id: root
    property string title: ""
    // Texts from a QStringList, which Qt 6.4's qmllint does not take for a list<string>.
    property var entries: []
    property color tone: Brand.danger
    signal copyRequested(string text)
    width: parent ? parent.width : 0
    spacing: 8
    visible: entries.length > 0
    AppText { text: root.title; color: Brand.ink; font.pixelSize: TextSize.body; font.weight: Font.Bold }
    Repeater {
        model: root.entries
        delegate: Rectangle {
            id: finding
            required property string modelData
            width: root.width
            height: 40
            radius: 10
            color: Brand.withOpacity(root.tone, 0.1)
            AppIcon { id: mark; anchors.left: parent.left; anchors.leftMargin: 10; anchors.verticalCenter: parent.verticalCenter; source: TintedIcon.path("warning_triangle"); size: 16; color: root.tone }
            AppText { anchors.left: mark.right; anchors.leftMargin: 8; anchors.right: copyMark.left; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter; text: finding.modelData; color: root.tone; font.family: Brand.fontMono; font.pixelSize: TextSize.small; elide: Text.ElideRight }
            AppIcon {
                id: copyMark
                anchors.right: parent.right; anchors.rightMargin: 10; anchors.verticalCenter: parent.verticalCenter
                source: TintedIcon.path("copy"); size: 16; color: Brand.muted
                MouseArea { anchors.fill: parent; anchors.margins: -8; onClicked: root.copyRequested(finding.modelData) }
            }
        }
    }
}
