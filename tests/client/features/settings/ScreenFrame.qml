import QtQuick
import BrelmX.Ui

// A settings screen as the window holds it: the screen, and the sheet and snackbar host over it.
Item {
    id: frame
    property url screen
    property var screenProperties: ({})
    Loader {
        id: loader
        objectName: "screenLoader"
        anchors.fill: parent
        Component.onCompleted: setSource(frame.screen, Object.assign({ feedback: host }, frame.screenProperties))
    }
    GlassFeedbackHost { id: host; objectName: "feedbackHost"; backdrop: loader }
}
