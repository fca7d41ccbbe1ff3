import QtQml

// One card of a guide sheet.
QtObject {
    property string title
    property string content
    property var icon
}
