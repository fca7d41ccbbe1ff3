import QtQuick
import BrelmX.Ui

// Six dots, the first `filled` in the accent colour.
Row {
    id: root
    property int filled: 0
    spacing: 14
    LayoutMirroring.enabled: false
    Repeater {
        model: [root.filled > 0, root.filled > 1, root.filled > 2, root.filled > 3, root.filled > 4, root.filled > 5]
        delegate: Rectangle {
            required property bool modelData
            width: 14; height: 14; radius: 7
            color: modelData ? Brand.navActive : "transparent"
            border.width: 2
            border.color: modelData ? Brand.navActive : Brand.mutedStrong
        }
    }
}
