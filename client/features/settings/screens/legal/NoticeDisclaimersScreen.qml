import QtQuick

// The notices and disclaimers, a constant page.
LegalDocumentScreen {
    objectName: "noticeDisclaimersScreen"
    document: "notice"
}
