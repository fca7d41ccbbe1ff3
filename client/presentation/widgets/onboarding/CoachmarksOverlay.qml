import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App

// The coach marks over the window: a dark scrim with a glowing cut-out around the step's control
// and the step's card beside it; a tap anywhere on the scrim moves on. OnboardingCoachmarks holds
// the steps, finds the control and places hole and card.
Item {
    id: root
    objectName: "coachmarksOverlay"
    property OnboardingCoachmarks controller: null
    readonly property bool shown: controller !== null && controller.open
    opacity: shown ? 1 : 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 220 } }

    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.controller !== null }
    // One progress dot per step; delegates see only their entry.
    readonly property var dots: {
        const entries = [];
        for (let i = 0; controller !== null && i < controller.total; ++i) {
            entries.push({ current: function() { return root.controller !== null && root.controller.index === i; } });
        }
        return entries;
    }

    // A step is measured once the frame that shows it has been laid out, and again when the
    // window changes size.
    Connections {
        target: root.controller
        function onStepShown() { measureLater.restart(); }
    }
    onWidthChanged: if (shown) measureLater.restart()
    onHeightChanged: if (shown) measureLater.restart()
    Timer { id: measureLater; interval: 0; onTriggered: root.controller.measure(root) }

    Canvas {
        id: scrim
        objectName: "coachmarksScrim"
        anchors.fill: parent
        readonly property bool hasHole: root.controller !== null && root.controller.hasHole
        readonly property rect hole: root.controller ? root.controller.hole : Qt.rect(0, 0, 0, 0)
        readonly property real holeRadius: 22
        onHasHoleChanged: requestPaint()
        onHoleChanged: requestPaint()
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            ctx.fillStyle = Brand.coachmarkScrim;
            ctx.beginPath();
            ctx.rect(0, 0, width, height);
            if (hasHole) ctx.roundedRect(hole.x, hole.y, hole.width, hole.height, holeRadius, holeRadius);
            ctx.fillRule = Qt.OddEvenFill;
            ctx.fill();
            if (!hasHole) return;
            // The glow, then the ring.
            ctx.beginPath();
            ctx.roundedRect(hole.x, hole.y, hole.width, hole.height, holeRadius, holeRadius);
            ctx.strokeStyle = Brand.withOpacity(Brand.lime, 0.9);
            ctx.shadowColor = Brand.withOpacity(Brand.lime, 0.9);
            ctx.shadowBlur = 12;
            ctx.lineWidth = 2;
            ctx.stroke();
            ctx.shadowBlur = 0;
            ctx.lineWidth = 1.5;
            ctx.stroke();
        }
        MouseArea {
            anchors.fill: parent
            enabled: root.shown
            onClicked: root.controller.next()
        }
    }

    BrandGlass {
        id: card
        objectName: "coachmarksCard"
        readonly property string placement: root.controller ? root.controller.cardPlacement : "centre"
        x: 20
        width: root.width - 40
        height: cardColumn.implicitHeight + 2 * padding
        y: placement === "below" ? root.controller.cardTop
           : placement === "above" ? root.height - root.controller.cardBottom - height
           : (root.height - height) / 2
        radius: 22
        fillColor: Brand.withOpacity(Brand.surface, 0.94)
        MouseArea { anchors.fill: parent }

        Column {
            id: cardColumn
            width: card.width - 2 * card.padding
            spacing: 10
            AppText {
                objectName: "coachmarksStepLabel"
                text: root.controller ? root.controller.stepLabel : ""
                color: Brand.navActive
                font.pixelSize: 11
                font.weight: Font.Bold
                font.letterSpacing: Brand.trackText(text, 1.2)
            }
            AppText {
                objectName: "coachmarksTitle"
                width: parent.width
                text: root.controller ? root.controller.title : ""
                font.family: Brand.fontDisplay
                font.pixelSize: 20
                font.weight: Font.Bold
                maximumLineCount: 3
            }
            AppText {
                objectName: "coachmarksBody"
                width: parent.width
                text: root.controller ? root.controller.body : ""
                color: Brand.text2
                font.pixelSize: 14
                maximumLineCount: 8
            }
            Item {
                width: parent.width
                height: primary.height
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    Repeater {
                        model: root.dots
                        delegate: Rectangle {
                            required property var modelData
                            readonly property bool current: modelData.current()
                            width: current ? 18 : 6
                            height: 6
                            radius: 3
                            color: current ? Brand.lime : Brand.withOpacity(Brand.text3, 0.5)
                            Behavior on width { NumberAnimation { duration: 200 } }
                        }
                    }
                }
                Row {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    AppText {
                        objectName: "coachmarksSkip"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.controller !== null && !root.controller.isLast
                        text: L10n.onboardingSkip
                        color: Brand.text2
                        font.weight: Font.DemiBold
                        rightPadding: 8
                        leftPadding: 8
                        TapHandler { onTapped: root.controller.finish() }
                    }
                    BrandButton {
                        id: primary
                        objectName: "coachmarksNext"
                        fullWidth: false
                        compact: true
                        label: root.controller ? root.controller.primaryLabel : ""
                        onClicked: root.controller.next()
                    }
                }
            }
        }
    }
}
