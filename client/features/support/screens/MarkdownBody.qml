pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// An article body from the controller's Markdown blocks. Span texts go through the kit's
// SafeStyledText, so nothing in a body is a link, loads an image or becomes markup.
// `documentation` picks the site's
// opacities (alpha bytes) over the help centre's (fractions).
Column {
    id: root
    // Maps, one per block, whose fields differ by kind (a heading's level, a list item's number).
    property var blocks: []
    property bool documentation: false
    readonly property real plainOpacity: documentation ? 230 / 255 : 0.9
    readonly property real surfaceOpacity: documentation ? 130 / 255 : 0.5
    readonly property real quoteBarOpacity: documentation ? 130 / 255 : 0.5
    readonly property real quoteFillOpacity: documentation ? 12 / 255 : 0.05
    spacing: 0

    // One text per block, so a line wraps inside its marks.
    component Spans: SafeStyledText {
        lineHeight: 1.6
        font.pixelSize: TextSize.body
        font.family: Brand.fontSans
        color: Brand.withOpacity(Brand.text2, root.plainOpacity)
        boldColor: Brand.text
        codeColor: Brand.navActive
    }

    Repeater {
        model: root.blocks
        delegate: Item {
            id: block
            // A block of the list above.
            required property var modelData
            required property int index
            objectName: "markdownBlock" + index
            width: root.width
            LayoutMirroring.enabled: modelData.rtl === true
            LayoutMirroring.childrenInherit: true
            readonly property string kind: modelData.kind
            readonly property real above: kind === "heading" ? [0, 24, 20, 16][modelData.level] : kind === "code" ? 4 : kind === "quote" ? 8 : 0
            readonly property real below: kind === "heading" ? [0, 12, 10, 8][modelData.level] : kind === "code" ? 4 : kind === "quote" ? 8
                                        : kind === "paragraph" ? 8 : (kind === "bullet" || kind === "numbered") ? 4 : 0
            height: kind === "gap" ? 12 : above + content.height + below
            Item {
                id: content
                y: block.above
                width: parent.width
                height: childrenRect.height
                Text {
                    visible: block.kind === "heading"
                    width: parent.width
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    text: block.kind === "heading" ? block.modelData.text : ""
                    color: Brand.text
                    font.pixelSize: [0, TextSize.headline, TextSize.titleLarge, TextSize.bodyLarge][block.modelData.level] || TextSize.bodyLarge
                    font.weight: block.modelData.level === 1 ? Font.Bold : Font.DemiBold
                }
                Row {
                    visible: block.kind === "bullet" || block.kind === "numbered"
                    x: 8
                    width: parent.width - 8
                    // The gap is the row's, so it sits between marker and text in either direction.
                    spacing: 8
                    Text {
                        id: marker
                        textFormat: Text.PlainText
                        text: block.modelData.marker.trim()
                        color: Brand.navActive
                        font.pixelSize: TextSize.body
                        lineHeight: 1.6
                        font.weight: block.kind === "numbered" ? Font.Medium : Font.Normal
                    }
                    Spans { width: parent.width - marker.width - parent.spacing; spans: block.kind === "bullet" || block.kind === "numbered" ? block.modelData.spans : [] }
                }
                Rectangle {
                    visible: block.kind === "code"
                    width: parent.width
                    height: visible ? codeText.implicitHeight + 24 : 0
                    radius: 8
                    color: Brand.withOpacity(Brand.surface, root.surfaceOpacity)
                    Text {
                        id: codeText
                        x: 12; y: 12
                        width: parent.width - 24
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        text: block.kind === "code" ? block.modelData.text : ""
                        font.family: "monospace"
                        font.pixelSize: TextSize.footnote
                        color: Brand.text2
                    }
                }
                Rectangle {
                    visible: block.kind === "quote"
                    width: parent.width
                    height: visible ? quoteSpans.height + 24 : 0
                    color: Brand.withOpacity(Brand.lime, root.quoteFillOpacity)
                    LayoutMirroring.enabled: false
                    Rectangle { width: 3; height: parent.height; color: Brand.withOpacity(Brand.navActive, root.quoteBarOpacity) }
                    Spans {
                        id: quoteSpans
                        LayoutMirroring.enabled: block.modelData.rtl === true
                        x: 12; y: 12
                        width: parent.width - 24
                        spans: block.kind === "quote" ? block.modelData.spans : []
                    }
                }
                Spans { visible: block.kind === "paragraph"; width: parent.width; spans: block.kind === "paragraph" ? block.modelData.spans : [] }
            }
        }
    }
}
