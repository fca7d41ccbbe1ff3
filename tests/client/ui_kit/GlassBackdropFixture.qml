import QtQuick
import BrelmX.Ui

// Glass over a backdrop with one white spot: a card inside the backdrop it names beside the
// same card without one, and a card above the backdrop that the test moves over the spot.
Rectangle {
    width: 420
    height: 400
    color: "black"

    Item {
        id: page
        anchors.fill: parent
        Rectangle { x: 40; y: 40; width: 60; height: 60; color: "white" }
        GlassCard {
            objectName: "insideCard"
            x: 20; y: 150; width: 380; height: 100
            padding: 0
            backdrop: page
            Rectangle { x: 20; y: 20; width: 60; height: 60; color: "white" }
        }
        GlassCard {
            objectName: "plainCard"
            x: 20; y: 270; width: 380; height: 100
            padding: 0
            Rectangle { x: 20; y: 20; width: 60; height: 60; color: "white" }
        }
    }
    GlassCard {
        objectName: "movingCard"
        x: 220; y: 20; width: 160; height: 100
        backdrop: page
    }
}
