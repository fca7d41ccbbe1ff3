pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui

// A filter chip with its drop-down menu: "all" shows the label muted, any other value
// shows its text in the accent colour; the menu marks the current value.
Item {
    id: root
    property string label: ""
    // Texts the menu maps in JavaScript below, so a JavaScript array.
    property var values: []
    property string value: "all"
    // Display texts in the order of `values`; without them (null) a value shows itself.
    property var texts: null
    property int menuWidth: 160
    function textOf(v) { return root.texts ? root.texts[root.values.indexOf(v)] : (v === "all" ? "All " + root.label : v); }
    signal chosen(string value)
    implicitWidth: chip.implicitWidth
    implicitHeight: chip.implicitHeight
    z: menu.visible ? 10 : 0

    ToolChip {
        id: chip
        label: root.texts ? root.textOf(root.value) : (root.value === "all" ? root.label : root.value)
        chosen: root.value !== "all"
        onTapped: menu.visible = !menu.visible
    }
    Rectangle {
        id: menu
        objectName: root.objectName + "Menu"
        visible: false
        y: chip.height + 4
        width: root.menuWidth
        height: entries.implicitHeight
        radius: 10
        color: Brand.surface
        border.color: Brand.border
        Column {
            id: entries
            width: parent.width
            Repeater {
                // The prefix of the "all" entry is the same English text in every language.
                model: root.values.map(v => ({ value: v, current: v === root.value, text: root.textOf(v) }))
                delegate: Item {
                    id: entry
                    // A row of the list mapped above in JavaScript.
                    required property var modelData
                    width: root.menuWidth
                    height: 48
                    AppIcon {
                        id: mark
                        anchors.left: parent.left
                        anchors.leftMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        size: 14
                        source: "assets/icons/check.svg"
                        color: Brand.navActive
                        visible: entry.modelData.current
                    }
                    AppText {
                        anchors.left: mark.right
                        anchors.leftMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        text: entry.modelData.text
                        font.pixelSize: TextSize.footnote
                        color: Brand.text
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: () => { menu.visible = false; root.chosen(entry.modelData.value); }
                    }
                }
            }
        }
    }
}
