import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// The country picker of the edit sheets, or their state picker: a title and the rows in the
// table's order; a tap closes the picker with the row's code (a country) or name (a state).
GlassSheet {
    id: root
    objectName: "profileCountryPicker"
    required property string title
    // {code?, flag?, name, dialCode?, selected}
    required property var rows
    property bool dialCodes: false
    draggable: true
    fitContent: false
    fraction: 0.7
    maxFraction: 0.9
    scroller: list
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    // Each row with what its delegate shows and its choice, so that the delegates read only their own entry.
    readonly property var entries: rows.map(function(row) {
        return Object.assign({
            choose: function() { root.close(row.code !== undefined ? row.code : row.name); },
            textColor: root.textColor,
            trailing: root.dialCodes ? row.dialCode : (row.selected ? "✓" : ""),
            trailingColor: root.dialCodes ? Brand.withOpacity(root.textColor, 0.6) : Brand.navActive
        }, row);
    })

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
            id: heading
            x: 20; y: handle.y + 22
            width: parent.width - 40
            horizontalAlignment: Text.AlignHCenter
            text: root.title
            color: root.textColor
            font.pixelSize: TextSize.titleLarge
            font.weight: Font.Bold
        }
        ListView {
            id: list
            objectName: "profileCountryList"
            x: 12
            y: heading.y + heading.height + 14
            width: parent.width - 24
            height: parent.height - y - 12
            clip: true
            model: root.entries
            delegate: Item {
                id: entry
                required property var modelData
                required property int index
                objectName: "profilePick_" + (modelData.code !== undefined ? modelData.code : index)
                width: ListView.view ? ListView.view.width : 0
                height: 52
                Rectangle {
                    anchors.fill: parent
                    anchors.margins: 2
                    radius: 12
                    color: entry.modelData.selected ? Brand.withOpacity(Brand.lime, 0.12) : "transparent"
                }
                InkWell { anchors.fill: parent; radius: 12; onTapped: entry.modelData.choose() }
                AppText {
                    id: flag
                    visible: entry.modelData.flag !== undefined
                    anchors.left: parent.left; anchors.leftMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    text: entry.modelData.flag || ""
                    font.pixelSize: TextSize.headline
                }
                AppText {
                    anchors.left: flag.visible ? flag.right : parent.left
                    anchors.leftMargin: 14
                    anchors.right: trailing.left; anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignLeft
                    text: entry.modelData.name
                    color: entry.modelData.textColor
                    font.pixelSize: TextSize.callout
                    font.weight: entry.modelData.selected ? Font.DemiBold : Font.Normal
                    elide: Text.ElideRight
                }
                AppText {
                    id: trailing
                    anchors.right: parent.right; anchors.rightMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    text: entry.modelData.trailing
                    color: entry.modelData.trailingColor
                    font.pixelSize: TextSize.body
                }
            }
        }
    }
}
