pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Community

// Filter & Sort over its CommunityFilterSheet: the sort chips, the status chips, Clear and Apply.
GlassSheet {
    id: root
    objectName: "communityFilterSheet"
    property CommunityFilterChoice model: null
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    Column {
        x: 20
        width: root.width - 40
        spacing: 14
        Item { width: 1; height: 0 }
        SheetGrabHandle { textColor: root.textColor }
        AppText { text: L10n.communityFilterAndSort; color: root.textColor; font.pixelSize: TextSize.headlineLarge; font.weight: Font.Bold }
        AppText { text: L10n.sortBy; color: Brand.text2; font.pixelSize: TextSize.body; font.weight: Font.DemiBold }
        Flow {
            width: parent.width
            spacing: 8
            Repeater {
                model: root.model ? root.model.sortChips : []
                delegate: CommunityChip {
                    required property communityChoice modelData
                    required property int index
                    objectName: "communitySortChip" + index
                    label: modelData.label
                    selected: modelData.selected
                    onTapped: root.model.selectSort(index)
                }
            }
        }
        AppText { text: L10n.status; color: Brand.text2; font.pixelSize: TextSize.body; font.weight: Font.DemiBold }
        Flow {
            width: parent.width
            spacing: 8
            CommunityChip {
                objectName: "communityStatusAll"
                label: L10n.all
                selected: root.model !== null && root.model.anyStatus
                onTapped: root.model.selectStatus(-1)
            }
            Repeater {
                model: root.model ? root.model.statusChips : []
                delegate: CommunityChip {
                    required property communityChoice modelData
                    required property int index
                    objectName: "communityStatusChip" + index
                    label: modelData.label
                    selected: modelData.selected
                    onTapped: root.model.selectStatus(index)
                }
            }
        }
        Row {
            width: parent.width
            spacing: 12
            topPadding: 6
            GlassOutlineButton {
                objectName: "communityFilterClear"
                width: (parent.width - 12) / 2
                label: L10n.clear
                tint: Brand.pinkInk
                onClicked: { root.model.clear(); root.close(null); }
            }
            BrandButton {
                objectName: "communityFilterApply"
                width: (parent.width - 12) / 2
                label: L10n.apply
                onClicked: { root.model.apply(); root.close(null); }
            }
        }
        Item { width: 1; height: 24 }
    }
}
