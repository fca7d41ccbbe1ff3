pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// The earnings calculator: a slider per level the programme has, what each level would earn
// and the monthly total.
GlassCard {
    id: root
    objectName: "referralCalculator"
    property var calculator: ({})
    signal moved(int slider, real position)
    radius: 20
    padding: 20
    Column {
        width: parent.width
        spacing: 14
        Row {
            spacing: 10
            AppIcon { anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/calculator.svg"; size: 24; color: Brand.navActive }
            AppText { anchors.verticalCenter: parent.verticalCenter; text: L10n.referralEarningsPotentialCalculator; color: Brand.ink; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold }
        }
        Repeater {
            model: root.calculator.sliders || []
            delegate: Column {
                id: slider
                required property var modelData
                required property int index
                objectName: "referralSlider" + index
                width: parent.width
                spacing: 6
                readonly property real span: modelData.max - modelData.min
                Item {
                    width: parent.width
                    height: 24
                    AppText { anchors.left: parent.left; anchors.verticalCenter: parent.verticalCenter; width: parent.width - 56; text: slider.modelData.label; color: Brand.ink; font.pixelSize: TextSize.footnote; elide: Text.ElideRight }
                    ReferralRolePill {
                        objectName: "referralSliderValue" + slider.index
                        anchors.right: parent.right
                        width: 44; height: 24; radius: 8
                        role: slider.modelData.role
                        text: String(slider.modelData.value)
                        font.pixelSize: TextSize.footnote
                    }
                }
                Item {
                    id: track
                    objectName: "referralSliderTrack" + slider.index
                    width: parent.width
                    height: 24
                    readonly property real fraction: slider.span > 0 ? (slider.modelData.value - slider.modelData.min) / slider.span : 0
                    Rectangle { anchors.verticalCenter: parent.verticalCenter; width: parent.width; height: 4; radius: 2; color: Brand.withOpacity(Brand.ink, 0.12) }
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        x: LayoutMirroring.enabled ? parent.width - width : 0
                        width: parent.width * track.fraction; height: 4; radius: 2
                        color: Brand.toneFill(Brand.dark, slider.modelData.role, Brand.subtle)
                    }
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        x: (LayoutMirroring.enabled ? 1 - track.fraction : track.fraction) * (parent.width - width)
                        width: 20; height: 20; radius: 10
                        color: Brand.toneFill(Brand.dark, slider.modelData.role, Brand.subtle)
                        border.width: 2; border.color: "white"
                    }
                    MouseArea {
                        anchors.fill: parent
                        function moveTo(x) {
                            const f = Math.max(0, Math.min(1, x / width));
                            const along = LayoutMirroring.enabled ? 1 - f : f;
                            root.moved(slider.index, slider.modelData.min + along * slider.span);
                        }
                        onPressed: mouse => moveTo(mouse.x)
                        onPositionChanged: mouse => moveTo(mouse.x)
                    }
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: Brand.withOpacity(Brand.ink, 0.1) }
        Repeater {
            model: root.calculator.rows || []
            delegate: Item {
                id: row
                required property var modelData
                required property int index
                objectName: "referralResult" + index
                width: parent.width
                height: 22
                AppText { anchors.left: parent.left; anchors.verticalCenter: parent.verticalCenter; text: row.modelData.label; color: Brand.mutedStrong; font.pixelSize: TextSize.footnote }
                AppText { objectName: "referralResultAmount" + row.index; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: row.modelData.amount; color: Brand.tone(Brand.dark, row.modelData.role, Brand.subtle); font.pixelSize: TextSize.body; font.weight: Font.Bold }
            }
        }
        Rectangle {
            width: parent.width
            height: 52
            radius: 12
            color: Brand.lime
            AppText { anchors.left: parent.left; anchors.leftMargin: 14; anchors.verticalCenter: parent.verticalCenter; text: L10n.totalMonthlyPotential; color: Brand.inkOnBright; font.pixelSize: TextSize.body; font.weight: Font.DemiBold }
            AppText { objectName: "referralTotal"; anchors.right: parent.right; anchors.rightMargin: 14; anchors.verticalCenter: parent.verticalCenter; text: root.calculator.total || ""; color: Brand.inkOnBright; font.pixelSize: TextSize.titleLarge; font.weight: Font.Bold }
        }
        AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: root.calculator.footnote || ""; color: Brand.mutedStrong; font.pixelSize: TextSize.caption }
    }
}
