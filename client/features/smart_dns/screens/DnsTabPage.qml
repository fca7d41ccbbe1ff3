import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.SmartDns

// One tab's vertically scrolling page, its content starting below the floating header and
// ending above the floating bar.
Flickable {
    id: root
    property var screen: null
    property DnsSettingsController controller: null
    default property alias body: column.data
    readonly property bool ready: controller !== null
    contentHeight: column.implicitHeight + (screen ? screen.topInset : 0) + 82 + 120
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    Column {
        id: column
        x: 16
        y: (root.screen ? root.screen.topInset : 0) + 82
        width: root.width - 32
        spacing: 16
    }
}
