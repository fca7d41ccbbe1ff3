import QtQuick
import BrelmX
import BrelmX.Ui

// The upgrade sheet over a page, as the login screen opens it.
Rectangle {
    id: root
    width: 420
    height: 760
    color: Brand.bg
    property var controller: null
    property var closedWith: "open"
    PasskeyUpgradeSheet {
        controller: root.controller
        onClosed: function(result) { root.closedWith = result === undefined ? "none" : result }
    }
}
