/*
 * Maps the fixed menu ids of the game's web pages to a base address, path, optional query and
 * player message, and joins those parts into the URL to open. Every entry's base points at one of
 * the two shared base strings.
 */
#include "app/web_links.h"

const char *const web_site_base = "http://www.veymoor.com";
const char *const web_service_base = "http://www.veymoor.com:8080";

namespace {
// Ids run from 6078 to 6091 without gaps. Most pages on web_site_base carry the ?sk query, while
// the web service pages take none.
const web_link links[] = {
    {6078, web_site_base, "/", "?sk", "\nOpening the main Veymoor web page in your browser..."},
    {6079, web_site_base, "/forum", "", "\nOpening the Veymoor Player Forums in your browser..."},
    {6080, web_site_base, "/guides", "?sk", "\nOpening the Veymoor Player Guides page in your browser..."},
    {6081, web_service_base, "/help", "", "\nOpening the help page search engine in your browser..."},
    {6082, web_site_base, "/maps", "?sk", "\nOpening the Veymoor Maps page in your web browser..."},
    {6083, web_service_base, "/shops", "", "\nOpening the Veymoor Stores and Shops page in your web browser..."},
    {6084, web_service_base, "/spells", "", "\nOpening the Veymoor Spells and Skills page in your web browser..."},
    {6085, web_site_base, "/quests", "?sk", "\nOpening the Veymoor Quest Guides in your web browser..."},
    {6086, web_service_base, "/areas", "", "\nOpening the Veymoor Area list in your web browser..."},
    {6087, web_service_base, "/rules", "", "\nOpening the Veymoor Rules in your web browser..."},
    {6088, web_service_base, "/commands", "", "\nOpening the Veymoor Command list in your web browser..."},
    {6089, web_service_base, "/socials", "", "\nOpening the Veymoor Social list in your web browser..."},
    {6090, web_service_base, "/faq", "", "\nOpening the Veymoor FAQ in your web browser..."},
    {6091, web_service_base, "/changes", "", "\nOpening the Veymoor Changelog in your web browser..."},
};
}

// A linear search over the fourteen entries; an id outside the table, such as a vote menu id,
// gives null.
const web_link *find_web_link(int id)
{
    for (const web_link &link : links)
        if (link.id == id)
            return &link;
    return nullptr;
}

std::string web_link_url(const web_link &link)
{
    // Plain concatenation with no separator added: the path "/maps" and the query "?sk" make
    // web_site_base followed by "/maps?sk".
    return std::string(link.base) + link.path + link.query;
}
