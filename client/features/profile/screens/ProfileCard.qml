import QtQuick
import BrelmX.Ui

// A card of rows with a thin divider between every two.
GlassCard {
    id: card
    required property var rows
    property color accent: Brand.navActive
    signal rowTapped(var entry)
    width: parent ? parent.width : 0
    padding: 4
    Column {
        width: parent.width
        Repeater {
            model: card.rows
            delegate: ProfileRow {}
            onItemAdded: function(index, item) {
                item.accent = Qt.binding(function() { return card.accent; });
                item.tapped.connect(function() { card.rowTapped(card.rows[index]); });
            }
        }
    }
}
