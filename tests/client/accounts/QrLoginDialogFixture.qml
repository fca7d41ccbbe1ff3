import QtQuick
import BrelmX
import BrelmX.Ui

// The QR sign-in sheet over a page, as the login screen opens it.
Rectangle {
    id: root
    width: 420
    height: 860
    color: Brand.bg
    property var controller: null
    property var closedWith: "open"
    QrLoginDialog {
        controller: root.controller
        onClosed: function(result) { root.closedWith = result === undefined ? "none" : String(result) }
    }
}
