#ifndef SKIFF_PORTS_CERTIFICATE_ACTIONS_H
#define SKIFF_PORTS_CERTIFICATE_ACTIONS_H

// //trust and //certificate: the game connection's certificate pin.  The
// session core implements it.  Main thread only.
class certificate_actions {
public:
    virtual ~certificate_actions() = default;

    virtual void trust_server_certificate() = 0;
    virtual void show_server_certificate() = 0;
};

#endif
