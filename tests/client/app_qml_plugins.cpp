// The client's QML modules for the screen tests, in one file of each test executable: its test files
// compile in batches, and each include of the plugins' header would register them again.
#include "brelmx_qml_plugins.h"
