import QtQuick
import BrelmX.Ui

// A service's logo tile: the picture at its address (SVG or raster) fitted into 32 by 32,
// the first letter while it loads and when a raster one fails, or an empty tinted tile.
Rectangle {
    id: root
    property var logo: ({ kind: "letter", url: "", svg: false, letter: "?" })
    width: 44; height: 44
    radius: 12
    color: Brand.logoTile
    readonly property bool showsImage: logo.kind === "image" && picture.status === Image.Ready
    Image {
        id: picture
        objectName: "logoPicture"
        anchors.centerIn: parent
        width: 32; height: 32
        visible: root.showsImage
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        cache: true
        source: root.logo.kind === "image" ? root.logo.url : ""
        sourceSize.width: 64
        sourceSize.height: 64
    }
    AppText {
        objectName: "logoLetter"
        anchors.centerIn: parent
        visible: root.logo.kind === "letter" || (root.logo.kind === "image" && !root.showsImage)
        text: root.logo.letter
        color: Brand.navActive
        font.pixelSize: TextSize.titleLarge
        font.weight: Font.Bold
    }
}
