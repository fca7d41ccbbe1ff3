pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// What spyware and stalkerware do.
SecuritySheet {
    id: root
    objectName: "spywareInfoSheet"
    fraction: 0.6
    AppText { width: parent.width; text: L10n.aboutSpywareStalkerware; color: Brand.ink; font.pixelSize: TextSize.headline; font.weight: Font.Bold; wrapMode: Text.WordWrap; maximumLineCount: 12 }
    AppText { width: parent.width; text: L10n.spywareStalkerwareDescription; color: Brand.muted; font.pixelSize: TextSize.footnote; wrapMode: Text.WordWrap; maximumLineCount: 12 }
    Repeater {
        model: [L10n.locationTracking, L10n.messageInterception, L10n.callRecording, L10n.keyloggersDescription, L10n.screenCaptureCategory]
        delegate: Row {
            id: item
            required property string modelData
            spacing: 8
            AppIcon { source: TintedIcon.path(L10n.rtl ? "arrow_back_ios" : "arrow_forward_ios"); size: 12; color: Brand.pinkInk; LayoutMirroring.enabled: false }
            AppText { text: item.modelData; color: Brand.ink; font.pixelSize: TextSize.footnote }
        }
    }
    AppText { width: parent.width; text: L10n.regularScanningHelps; color: Brand.navActive; font.pixelSize: TextSize.footnote; wrapMode: Text.WordWrap; maximumLineCount: 12 }
}
