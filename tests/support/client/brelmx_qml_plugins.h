#pragma once

// The client's four static QML modules, registered before the first engine is made. Include
// it once per test program, in the file that holds its main: each include registers them again.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(BrelmXPlugin)
Q_IMPORT_QML_PLUGIN(BrelmXUiPlugin)
Q_IMPORT_QML_PLUGIN(BrelmXStylePlugin)
Q_IMPORT_QML_PLUGIN(BrelmXL10nPlugin)
