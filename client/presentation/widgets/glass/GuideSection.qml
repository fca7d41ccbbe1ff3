import QtQml
import BrelmX.Ui

// One card of a guide sheet.
QtObject {
    property string title
    property string content
    property var icon
}
