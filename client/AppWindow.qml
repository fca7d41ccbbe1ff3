import QtQuick
import QtQuick.Window

Window {
    id: root
    objectName: "appWindow"
    width: 420
    height: 760
    visible: true
    color: "#0B1020"
}
