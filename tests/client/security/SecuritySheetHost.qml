import QtQuick
import BrelmX.Ui

// Opens the security sheets by name over the test's SecuritySheets, as the profile screen
// will, keeps what the last one closed with and shows their snackbars.
Item {
    id: root
    width: 420
    height: 760
    property var sheets: null
    property var lastResult: "open"
    property int closedCount: 0
    function open(name) {
        const component = Qt.createComponent("qrc:/qt/qml/BrelmX/" + name + ".qml");
        const controller = root.sheets[name.charAt(0).toLowerCase() + name.slice(1)]();
        const sheet = component.createObject(root, { controller: controller });
        sheet.closed.connect(function(result) { root.lastResult = result; root.closedCount += 1; });
        return sheet;
    }
    Rectangle { anchors.fill: parent; color: Brand.bg }
    Connections {
        target: root.sheets
        function onSnackbar(message, isError) { feedback.showGlassSnackBar(message, isError ? "error" : "success", {}); }
    }
    GlassFeedbackHost { id: feedback; objectName: "feedbackHost"; z: 200 }
}
