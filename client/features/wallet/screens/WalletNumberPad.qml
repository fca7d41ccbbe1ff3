import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// The PIN number pad: 1 to 9, then an empty place, 0 and backspace. The digits keep their
// order in a right-to-left layout, as a phone's pad does.
Grid {
    id: root
    signal digit(int value)
    signal backspace()
    columns: 3
    columnSpacing: 12
    rowSpacing: 8
    LayoutMirroring.enabled: false
    Repeater {
        model: [1, 2, 3, 4, 5, 6, 7, 8, 9, -1, 0, -2]
        onItemAdded: (index, item) => item.pressed.connect(value => value === -2 ? root.backspace() : root.digit(value))
        delegate: Item {
            id: key
            required property int modelData
            signal pressed(int value)
            objectName: modelData >= 0 ? "walletPinKey" + modelData : (modelData === -2 ? "walletPinBackspace" : "")
            width: 80
            height: 64
            Rectangle {
                anchors.fill: parent
                radius: 16
                visible: key.modelData !== -1
                color: keyTap.pressed ? Brand.withOpacity(Brand.ink, 0.14) : Brand.faintStrong
            }
            AppText {
                anchors.centerIn: parent
                visible: key.modelData >= 0
                text: key.modelData >= 0 ? RtlHelper.formatNumber(L10n.localeName, key.modelData) : ""
                color: Brand.ink
                font.pixelSize: TextSize.displayMedium
                font.weight: Font.DemiBold
            }
            AppIcon {
                anchors.centerIn: parent
                visible: key.modelData === -2
                source: "assets/icons/backspace.svg"
                size: 24
                color: Brand.ink
            }
            TapHandler {
                id: keyTap
                enabled: key.modelData !== -1
                onTapped: key.pressed(key.modelData)
            }
        }
    }
}
