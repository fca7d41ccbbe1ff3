import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// The servers page on a route of its own: the embedded list under the floating header that
// holds the way back, as the mesh tab hosts it.
Item {
    id: root
    objectName: "serverListPage"
    property var shell: null
    property Item feedback: null
    // The mesh screen's route form opens standalone on its first tab, which is this list.
    property bool standalone: true
    property int initialTab: 0

    ServerListScreen {
        id: list
        anchors.fill: parent
        shell: root.shell
        feedback: root.feedback
    }
    GlassFloatingHeader {
        objectName: "serverListHeader"
        anchors.left: parent.left
        anchors.right: parent.right
        title: L10n.selectAServer
        backdrop: list
        onBack: if (root.shell) root.shell.leavePage()
    }
}
