import QtQuick
import BrelmX.App

// A page of the authentication gate: the signed-in page while the user is signed in, the
// sign-in screen otherwise, a fresh one after every sign-out.
Item {
    id: root
    objectName: "authGateScreen"
    property AppShell shell: null
    readonly property bool signedIn: shell !== null && shell.auth !== null && shell.auth.isAuthenticated

    function load() {
        page.setSource(Qt.resolvedUrl(root.signedIn ? "MainShell.qml" : "LoginScreen.qml"), { shell: root.shell });
    }
    onSignedInChanged: load()
    Component.onCompleted: load()

    Loader { id: page; anchors.fill: parent }
}
