import QtQuick
import BrelmX.Ui
import BrelmX.App
import BrelmX.Ads

// The achievements route: a spinner on the plain page while it hands the user to the wallet's
// rewards page, where the streak and achievements are shown.
Item {
    id: root
    objectName: "achievementsScreen"
    property AppShell shell: null
    property AchievementsController controller: shell ? AdsFeature.createAchievementsController(shell, root) : null
    property GlassFeedbackHost feedback: null
    property real topInset: 0
    Timer { interval: 0; running: root.controller !== null; onTriggered: root.controller.screenShown() }
    Rectangle { anchors.fill: parent; color: Brand.paper }
    GlassSpinner {
        objectName: "achievementsLoading"
        anchors.centerIn: parent
        width: 32; height: 32
        color: Brand.navActive
    }
}
