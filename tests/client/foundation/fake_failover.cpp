// The fake's members live in its header; this file gives the library its moc code.
#include "fake_failover.h"
