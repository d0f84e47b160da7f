/*
 * Bounded setters for a cookie's fixed-size fields and a singly linked cookie list keyed by first
 * word, ignoring case. The list owns its nodes: add_or_update allocates new keys and pushes them
 * at the head, remove unlinks and deletes one, clear deletes all.
 */
#include "support/xirr_http_cookie.h"

#include <cstring>
#include <new>

#include "support/debug_log.h"
#include "support/fixed_text.h"
#include "support/words.h"

static bool set_field(char *field, size_t size, const char *text, const char *setter)
{
    if (!text)
        text = "";
    // The field needs room for the terminator, so a 64-byte key holds at most 63 characters; a
    // longer text is reported and leaves the field as it was.
    if (std::strlen(text) >= size) {
        fixed_text message("Error in xirr_http_cookie::");
        message.append(setter);
        message.append("() - incoming string '");
        message.append(text);
        message.append("' too long.");
        xirr_report(message.c_str(), 2);
        return false;
    }
    std::strcpy(field, text);
    return true;
}

bool xirr_http_cookie::set_key(const char *text)
{
    return set_field(key, sizeof key, text, "set_key");
}

bool xirr_http_cookie::set_domain(const char *text)
{
    return set_field(domain, sizeof domain, text, "set_domain");
}

bool xirr_http_cookie::set_value(const char *text)
{
    return set_field(value, sizeof value, text, "set_value");
}

xirr_http_cookie *xirr_http_cookie_list::find(const char *key) const
{
    for (xirr_http_cookie *c = head_; c; c = c->next)
        if (word_equals(c->key, key))
            return c;
    return nullptr;
}

const char *xirr_http_cookie_list::value_of(const char *key) const
{
    const xirr_http_cookie *c = find(key);
    return c ? c->value : nullptr;
}

xirr_http_cookie *xirr_http_cookie_list::add_or_update(const char *key, const char *value, const char *domain,
                                                        int max_age, int secure)
{
    xirr_http_cookie *c = find(key);
    if (!c) {
        c = new (std::nothrow) xirr_http_cookie;
        if (!c)
            return nullptr;
        // An over-long key is refused before the node is linked, so this path never adds a cookie
        // with an unset key.
        if (!c->set_key(key)) {
            delete c;
            return nullptr;
        }
        c->next = head_;
        head_ = c;
    }
    // Value and domain may be refused as too long; the cookie is still returned, keeping its
    // earlier or default empty field.
    c->set_value(value);
    c->set_domain(domain);
    c->secure = secure;
    c->max_age = max_age;
    return c;
}

bool xirr_http_cookie_list::remove(const char *key)
{
    // Walking the link pointers instead of nodes unlinks the head and inner nodes the same way;
    // only the first match goes.
    for (xirr_http_cookie **link = &head_; *link; link = &(*link)->next) {
        if (word_equals((*link)->key, key)) {
            xirr_http_cookie *gone = *link;
            *link = gone->next;
            delete gone;
            return true;
        }
    }
    return false;
}

void xirr_http_cookie_list::clear()
{
    while (head_) {
        xirr_http_cookie *next = head_->next;
        delete head_;
        head_ = next;
    }
}
