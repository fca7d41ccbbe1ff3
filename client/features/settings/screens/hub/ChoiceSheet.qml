import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// A picker: a bottom sheet with a handle, the title and one radio row per entry
// ({title, subtitle, icon, selected}); a long list scrolls within `maxFraction` of the window.
GlassSheet {
    id: root
    property string title: ""
    property var entries: []
    property real maxListFraction: 0.85
    property string rowPrefix: "choice"
    // Called with the tapped entry's index.
    property var choose: null
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    readonly property var rows: entries.map(function(entry, i) {
        return { title: entry.title, subtitle: entry.subtitle || "", icon: entry.icon || "", selected: entry.selected,
                 name: root.rowPrefix + i, choose: function() { if (root.choose) root.choose(i); } };
    })

    Column {
        width: root.width
        Item { width: 1; height: 12 }
        SheetGrabHandle { textColor: root.textColor }
        AppText {
            objectName: "choiceSheetTitle"
            x: 20
            width: parent.width - 40
            topPadding: 20
            bottomPadding: 20
            text: root.title
            color: root.textColor
            font.pixelSize: TextSize.headline
            font.weight: Font.DemiBold
        }
        ListView {
            objectName: "choiceSheetList"
            width: parent.width
            height: Math.min(contentHeight, root.height * root.maxListFraction - 90)
            clip: true
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            model: root.rows
            delegate: RadioTile {
                required property var modelData
                width: ListView.view ? ListView.view.width : 0
                objectName: modelData.name
                title: modelData.title
                subtitle: modelData.subtitle
                icon: modelData.icon
                selected: modelData.selected
                onTapped: modelData.choose()
            }
        }
        Item { width: 1; height: 16 }
    }
}
