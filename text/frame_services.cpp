/*
 * Defines the global frame services pointer, which starts out null.
 */
#include "text/frame_services.h"

frame_services *the_frame_services = nullptr;
