import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// Asks before an entry is removed; closes with true only for Remove.
DnsSheet {
    id: root
    objectName: "dnsRemoveSheet"
    title: L10n.removeIp
    AppText { width: parent.width; text: L10n.removeIpConfirm; color: Brand.muted; font.pixelSize: TextSize.body; wrapMode: Text.WordWrap }
    Row {
        width: parent.width
        spacing: 12
        GlassOutlineButton { objectName: "dnsRemoveCancel"; width: (parent.width - 12) / 2; height: 48; label: L10n.cancel; tint: Brand.ink; onClicked: root.close(false) }
        BrandButton { objectName: "dnsRemoveConfirm"; width: (parent.width - 12) / 2; fullWidth: false; label: L10n.remove; variant: "destructive"; onClicked: root.close(true) }
    }
}
