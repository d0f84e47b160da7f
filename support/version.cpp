/*
 * Defines the version text the client reports.
 */
#include "support/version.h"

const char *const client_version = "1.095-gtk-test1";
