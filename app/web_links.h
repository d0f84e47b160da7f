#ifndef SKIFF_APP_WEB_LINKS_H
#define SKIFF_APP_WEB_LINKS_H

#include <string>

// The game's web pages that the menus and the logo open in the browser.
// Every link is built from one of these two addresses.
extern const char *const web_site_base;     // the game web site
extern const char *const web_service_base;  // the game's web service (port 8080)

struct web_link {
    int id;               // its menu id, 6078-6091
    const char *base;     // web_site_base or web_service_base
    const char *path;
    const char *query;    // "" for none
    const char *message;  // told to the player once the browser started
};

// The link of a menu id, or null.
const web_link *find_web_link(int id);
// Base, path and query.
std::string web_link_url(const web_link &link);

#endif
