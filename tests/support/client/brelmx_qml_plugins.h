#pragma once

// The client's static QML modules (the app, the kit, the texts and the features), registered
// before the first engine is made. Include it once per test program, in the file that holds its main: each include registers them again.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(BrelmXPlugin)
Q_IMPORT_QML_PLUGIN(BrelmXUiPlugin)
Q_IMPORT_QML_PLUGIN(BrelmXL10nPlugin)
Q_IMPORT_QML_PLUGIN(BrelmXSmartDnsPlugin)
