import QtQuick
import QtQuick.Window
import BrelmX.Ui

Window {
    id: root
    objectName: "appWindow"
    width: 420
    height: 760
    visible: true
    color: Brand.bg
}
