import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// The page of a screen that is not built yet: it names the screen and what it would be built
// with. Opened by its route, it has a back button; as a page of the main shell it has none.
Item {
    id: root
    objectName: "placeholderScreen"
    property var shell: null
    property string screenName: ""
    property string route: ""
    property var screenArguments: ({})
    property bool embedded: false
    // Room the main shell's bar takes at the bottom.
    property real bottomInset: 0
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    readonly property string argumentText: {
        const parts = [];
        for (const name in root.screenArguments) parts.push(name + ": " + root.screenArguments[name]);
        return parts.join(", ");
    }

    Rectangle { anchors.fill: parent; color: Brand.bg }

    Column {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -root.bottomInset / 2
        width: parent.width - 64
        spacing: 10
        BrandGlassCircle {
            anchors.horizontalCenter: parent.horizontalCenter
            diameter: 64
            iconAsset: "assets/icons/wrench.svg"
            iconColor: Brand.navActive
        }
        AppText {
            objectName: "placeholderName"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.screenName
            font.pixelSize: 20
            font.weight: Font.Bold
        }
        AppText {
            objectName: "placeholderComingSoon"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: L10n.comingSoon
            color: Brand.text2
        }
        AppText {
            objectName: "placeholderRoute"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            visible: text.length > 0
            text: root.argumentText.length > 0 ? root.route + " (" + root.argumentText + ")" : root.route
            color: Brand.text3
            font.family: Brand.fontMono
            font.pixelSize: 12
        }
    }

    GlassFloatingHeader {
        objectName: "placeholderHeader"
        visible: !root.embedded
        width: parent.width
        title: root.screenName
        onBack: if (root.shell) root.shell.navigator.pop()
    }
}
