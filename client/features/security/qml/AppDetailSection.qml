import QtQuick
import BrelmX.Ui

// A section of the app details: a card with a tinted border, its icon and title, and rows.
GlassCard {
    id: root
    property string title: ""
    property string icon: ""
    property color tone: Brand.navActive
    property color borderTone: tone
    default property alias rows: column.data
    width: parent ? parent.width : 0
    padding: 14
    borderColor: Brand.withOpacity(borderTone, 0.3)
    Column {
        id: column
        width: parent.width
        spacing: 10
        SecurityCardHeader { icon: root.icon; iconColor: root.tone; title: root.title }
    }
}
