import QtQuick
import BrelmX.Ui

// A 40 x 40 round glass button around an icon.
Item {
    id: root
    property string iconAsset: ""
    property color iconColor: Brand.text
    property bool themeDark: Brand.dark
    property Item backdrop: null
    signal clicked()
    width: 40
    height: 40

    GlassBlur { anchors.fill: parent; backdrop: root.backdrop; sigma: GlassTheme.blurSigma(); radius: 20 }
    Rectangle {
        anchors.fill: parent
        radius: 20
        color: GlassTheme.glassColor(root.themeDark)
        border.width: 1
        border.color: GlassTheme.glassBorderColor(root.themeDark)
    }
    AppIcon { anchors.centerIn: parent; source: root.iconAsset; size: 20; color: root.iconColor }
    // Takes the press, so it does not also tap what lies beneath the button.
    TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: root.clicked() }
}
