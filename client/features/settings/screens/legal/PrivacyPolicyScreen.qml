import QtQuick

// The privacy policy, a constant page.
LegalDocumentScreen {
    objectName: "privacyPolicyScreen"
    document: "privacy"
}
