import QtQuick
import BrelmX.Ui
import BrelmX.Profile

// Where the traffic leaves the tunnel, or where the user is: the map with its marker and, over
// its lower part, the country, city, the protected pill and the address.
GlassCard {
    id: card
    required property var map
    required property var place
    required property bool connected
    readonly property color tone: connected ? Brand.navActive : Brand.danger
    height: 280
    padding: 0
    borderColor: Brand.withOpacity(tone, 0.45)
    Item {
        id: area
        width: card.width - 2
        height: card.height - 2
        x: 1; y: 1
        clip: true
        Rectangle { anchors.fill: parent; radius: 19; color: Brand.withOpacity(Brand.ink, 0.08) }
        MapTileView {
            id: tiles
            objectName: "statisticsMap"
            anchors.fill: parent
            visible: !card.map.loading
            latitude: card.map.latitude
            longitude: card.map.longitude
            zoom: card.map.zoom
            tileUrlTemplate: card.map.tileUrlTemplate
            userAgent: card.map.userAgent
        }
        Column {
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -40
            visible: card.map.loading
            spacing: 8
            GlassSpinner { anchors.horizontalCenter: parent.horizontalCenter; width: 24; height: 24; color: card.tone }
            AppText { text: card.map.locatingText; color: Brand.muted; font.pixelSize: TextSize.footnote }
        }
        // The marker sits at the map's centre, which is the coordinates.
        Item {
            objectName: "statisticsMarker"
            visible: card.map.marker && !card.map.loading
            width: 60; height: 60
            x: (area.width - width) / 2
            y: (area.height - height) / 2
            Rectangle { anchors.fill: parent; radius: 30; color: Brand.withOpacity(card.tone, 0.25) }
            Rectangle {
                anchors.centerIn: parent
                width: 36; height: 36; radius: 18
                gradient: Gradient {
                    GradientStop { position: 0; color: card.connected ? Brand.navActive : Brand.pinkInk }
                    GradientStop { position: 1; color: card.connected ? Brand.pinkInk : Brand.danger }
                }
                AppText {
                    anchors.centerIn: parent
                    visible: card.map.flag.length > 0
                    text: card.map.flag
                    font.pixelSize: TextSize.titleLarge
                }
                AppIcon {
                    anchors.centerIn: parent
                    visible: card.map.flag.length === 0
                    source: "assets/icons/map_point.svg"
                    size: 18
                    color: "white"
                }
            }
        }
        Rectangle {
            anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom
            height: 150
            gradient: Gradient {
                GradientStop { position: 0; color: Brand.withOpacity(Brand.bg, 0) }
                GradientStop { position: 0.45; color: Brand.withOpacity(Brand.bg, 0.85) }
                GradientStop { position: 1; color: Brand.withOpacity(Brand.bg, 0.95) }
            }
        }
        Column {
            id: texts
            anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom
            anchors.margins: 16
            spacing: 2
            Item {
                width: texts.width
                height: Math.max(heading.implicitHeight + country.implicitHeight, pill.height)
                AppText {
                    id: heading
                    anchors.left: parent.left
                    anchors.right: pill.left; anchors.rightMargin: 8
                    horizontalAlignment: Text.AlignLeft
                    text: card.place.heading
                    color: Brand.muted
                    font.pixelSize: TextSize.small
                }
                AppText {
                    id: country
                    objectName: "statisticsCountry"
                    anchors.top: heading.bottom
                    anchors.left: parent.left
                    anchors.right: pill.left; anchors.rightMargin: 8
                    horizontalAlignment: Text.AlignLeft
                    text: card.place.country
                    color: Brand.ink
                    font.pixelSize: TextSize.headlineLarge
                    font.weight: Font.Bold
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                GlassPill {
                    id: pill
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    size: "large"
                    tint: card.tone
                    fillOpacity: 0.16
                    outlineOpacity: 0
                    dot: true
                    dotSize: 6
                    text: card.place.pill
                    font.weight: Font.Bold
                }
            }
            AppText {
                width: texts.width
                visible: card.place.city.length > 0
                horizontalAlignment: Text.AlignLeft
                text: card.place.city
                color: Brand.muted
                font.pixelSize: TextSize.footnote
            }
            Item {
                width: texts.width
                height: 30
                AppIcon {
                    id: globe
                    anchors.left: parent.left; anchors.verticalCenter: parent.verticalCenter
                    source: "assets/icons/globe.svg"; size: 14; color: Brand.muted
                }
                AppText {
                    anchors.left: globe.right; anchors.leftMargin: 6; anchors.verticalCenter: parent.verticalCenter
                    text: card.place.ipLabel; color: Brand.muted; font.pixelSize: TextSize.small
                }
                GlassSpinner {
                    anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
                    width: 14; height: 14
                    visible: card.place.ipLoading
                    color: card.tone
                }
                Text {
                    objectName: "statisticsIp"
                    textFormat: Text.PlainText
                    anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
                    visible: !card.place.ipLoading
                    text: card.place.ip
                    color: Brand.ink
                    font.family: "monospace"
                    font.pixelSize: TextSize.footnote
                }
            }
        }
    }
}
