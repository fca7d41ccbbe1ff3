// The UI kit's QML modules for the kit's own tests, in one file of their executable (each import
// registers the module again).
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(BrelmXUiPlugin)
Q_IMPORT_QML_PLUGIN(BrelmXStylePlugin)
Q_IMPORT_QML_PLUGIN(BrelmXL10nPlugin)
