import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// A full-width frosted bar over the top of a screen: a fading tint, a hairline at the bottom, a
// 44 x 44 circle with the direction-aware back arrow, and the title cut with an ellipsis.
Item {
    id: root
    property string title: ""
    property real topInset: 0
    property bool themeDark: Brand.dark
    property Item backdrop: null
    signal back()

    readonly property color titleColor: themeDark ? "white" : Brand.inkOnBright
    implicitHeight: topInset + 8 + 44 + 12

    // The header takes every press on it: none reaches the content scrolled beneath.
    MouseArea { anchors.fill: parent }

    GlassBlur { anchors.fill: parent; backdrop: root.backdrop; radius: 0 }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Brand.headerFadeTopIn(root.themeDark) }
            GradientStop { position: 0.5; color: Brand.headerFadeMiddleIn(root.themeDark) }
            GradientStop { position: 1; color: Brand.headerFadeBottomIn(root.themeDark) }
        }
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 0.5
        color: Brand.headerRuleIn(root.themeDark)
    }
    Row {
        x: 12
        y: root.topInset + 8
        width: root.width - 24
        spacing: 12
        Rectangle {
            objectName: "floatingHeaderBack"
            width: 44
            height: 44
            radius: 22
            color: Brand.headerButtonIn(root.themeDark)
            AppIcon {
                anchors.centerIn: parent
                size: 20
                color: root.titleColor
                source: "assets/icons/" + RtlHelper.getArrowBackIos(L10n.rtl) + ".svg"
            }
            TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: root.back() }
        }
        Text {
            objectName: "floatingHeaderTitle"
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 56
            text: root.title
            color: root.titleColor
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
            maximumLineCount: 1
            font.family: Brand.fontSans
            font.pixelSize: 18
            font.weight: Brand.weight(600)
            font.letterSpacing: Brand.trackText(text, -0.3)
        }
    }
}
