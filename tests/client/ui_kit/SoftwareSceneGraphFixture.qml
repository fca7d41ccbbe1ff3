import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// What the software scene graph must still draw: tinted icons (one that mirrors), glass over a
// backdrop beside the same glass without one, and an ink well.
Rectangle {
    width: 420
    height: 320
    color: "#202020"
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    readonly property bool drawsShaders: SceneGraph.drawsShaders

    AppIcon { objectName: "limeIcon"; x: 20; y: 20; size: 40; source: "assets/icons/check_circle.svg"; color: "#C6FF3D" }
    AppIcon { objectName: "halfRedIcon"; x: 80; y: 20; size: 40; source: "assets/icons/check_circle.svg"; color: Qt.rgba(1, 0, 0, 0.5) }
    AppIcon { objectName: "chevron"; x: 140; y: 20; size: 40; source: "assets/icons/chevron_right.svg"; color: "white" }

    Item {
        id: page
        y: 80
        width: 420
        height: 120
        Rectangle { x: 30; y: 30; width: 40; height: 40; color: "white" }
        GlassCard { objectName: "backdropCard"; x: 20; y: 10; width: 180; height: 100; padding: 0; backdrop: page }
        Rectangle { x: 230; y: 30; width: 40; height: 40; color: "white" }
        GlassCard { objectName: "plainCard"; x: 220; y: 10; width: 180; height: 100; padding: 0 }
    }
    InkWell { objectName: "ink"; x: 20; y: 220; width: 380; height: 80 }
}
