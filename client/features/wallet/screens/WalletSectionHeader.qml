import QtQuick
import BrelmX.Ui

// A section title of the wallet's pages: small, semi-bold, tracked where the script allows.
AppText {
    width: parent ? parent.width : 0
    topPadding: 12
    color: Brand.withOpacity(Brand.ink, 0.6)
    font.pixelSize: TextSize.footnote
    font.weight: Font.DemiBold
    font.letterSpacing: Brand.trackText(text, 0.5)
}
