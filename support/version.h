#ifndef SKIFF_SUPPORT_VERSION_H
#define SKIFF_SUPPORT_VERSION_H

// The client's version as the identification line and //version show it.
extern const char *const client_version;

#endif
