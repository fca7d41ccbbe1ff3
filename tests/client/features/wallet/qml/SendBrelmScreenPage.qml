import QtQuick
import BrelmX.Ui
import BrelmX.Wallet

// The page "/wallet/send-brelm" as the route stack shows it, with a feedback host over it.
Item {
    id: page
    property var controller: null
    property int leaves: 0
    SendBrelmScreen { anchors.fill: parent; controller: page.controller; feedback: host; onLeaveRequested: page.leaves += 1 }
    GlassFeedbackHost { id: host; z: 300 }
}
