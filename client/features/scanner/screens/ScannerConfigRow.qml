import QtQuick
import BrelmX.Ui

// A configuration row: its tile, the label above the value, and a copy button.
Item {
    id: root
    property var row: ({})
    signal copied(string label, string value)
    height: 56
    ScannerTile { id: tile; anchors.left: parent.left; anchors.verticalCenter: parent.verticalCenter; icon: root.row.icon || ""; tint: Brand.tone(Brand.dark, root.row.role || "accent") }
    Column {
        anchors.left: tile.right; anchors.leftMargin: 12
        anchors.right: copy.left; anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        AppText { width: parent.width; text: root.row.label || ""; color: Brand.muted; font.pixelSize: TextSize.small; elide: Text.ElideRight }
        AppText { width: parent.width; text: root.row.value || ""; color: Brand.ink; font.family: Brand.fontMono; font.pixelSize: TextSize.body; elide: Text.ElideRight }
    }
    InkWell {
        id: copy
        objectName: "scannerCopy"
        anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
        width: 36; height: 36; radius: 18
        onTapped: root.copied(root.row.label, root.row.value)
        AppIcon { anchors.centerIn: parent; source: "assets/icons/copy.svg"; size: 16; color: Brand.muted }
    }
}
