import QtQuick

// The terms of service, a constant page.
LegalDocumentScreen {
    objectName: "termsOfServiceScreen"
    document: "terms"
}
