#ifndef SKIFF_SUPPORT_XIRR_HTTP_COOKIE_H
#define SKIFF_SUPPORT_XIRR_HTTP_COOKIE_H

// One cookie of an HTTP message engine's received or outgoing list (newest
// first).  Keys are compared by first word, ignoring case.  One thread (the
// engine's).
struct xirr_http_cookie {
    xirr_http_cookie *next = nullptr;
    int secure = 1;
    int max_age = 300;
    char key[64] = "";
    char domain[64] = "";
    char value[256] = "";

    // Each setter refuses (false, reported, field unchanged) a text that
    // does not fit: key or domain of 64 characters or more, value of 256.
    bool set_key(const char *text);
    bool set_domain(const char *text);
    bool set_value(const char *text);
};

// A list of cookies, newest first.
class xirr_http_cookie_list {
public:
    xirr_http_cookie_list() = default;
    ~xirr_http_cookie_list() { clear(); }
    xirr_http_cookie_list(const xirr_http_cookie_list &) = delete;
    xirr_http_cookie_list &operator=(const xirr_http_cookie_list &) = delete;

    // Adds a cookie at the front (secure 1, age 300) when the key is new, then
    // sets value, domain, secure and age.  Null when the key is refused or
    // memory runs out.
    xirr_http_cookie *add_or_update(const char *key, const char *value, const char *domain = nullptr,
                                    int max_age = 300, int secure = 1);
    xirr_http_cookie *find(const char *key) const;
    // The value for a key, or null.
    const char *value_of(const char *key) const;
    // True when a cookie with the key was removed.
    bool remove(const char *key);
    void clear();
    const xirr_http_cookie *first() const { return head_; }

private:
    xirr_http_cookie *head_ = nullptr;
};

#endif
