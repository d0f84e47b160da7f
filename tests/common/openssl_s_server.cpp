/*
 * Runs openssl s_server as a child process wired to two pipes and finds the port it bound by
 * matching its socket inodes against listening entries in /proc/PID/net/tcp. A test writes to the
 * client through the child's stdin and reads what the client sent from its stdout. start polls
 * until that port appears. output and wait_for_output append to one buffer from the nonblocking
 * read end. kill_server, also run by the destructor, ends the child and closes both pipes.
 */
#include "tests/common/openssl_s_server.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <dirent.h>
#include <fstream>
#include <set>
#include <sstream>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "tests/common/poll_until.h"
#include "tests/common/test_home.h"
#include "tools/lib/self_signed_cert.h"

// The port of the TCP socket that process pid listens on, 0 while it has
// none: its socket inodes from /proc/PID/fd, looked up among the listening
// sockets of /proc/PID/net/tcp.
static int listening_port_of(pid_t pid)
{
    std::string proc = "/proc/" + std::to_string(pid);
    std::set<std::string> inodes;
    if (DIR *d = opendir((proc + "/fd").c_str())) {
        while (dirent *e = readdir(d)) {
            char target[64];
            ssize_t n = readlink((proc + "/fd/" + e->d_name).c_str(), target, sizeof target - 1);
            // readlink adds no terminator and n counts its bytes. For "socket:[12345]", dropping
            // the 8-character prefix and the closing bracket leaves "12345", and n > 9 requires at
            // least one digit.
            if (n > 9 && std::string(target, 8) == "socket:[")
                inodes.insert(std::string(target + 8, (size_t)n - 9));
        }
        closedir(d);
    }
    std::ifstream tcp(proc + "/net/tcp");
    std::string line;
    std::getline(tcp, line);  // the column names
    while (std::getline(tcp, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
        // The inode is the tenth whitespace-separated column.
        fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode;
        size_t colon = local.find(':');
        // In /proc/net/tcp, state 0A marks a listening socket. The local address is
        // "HEXIP:HEXPORT", so "0100007F:1F90" gives port 8080.
        if (state == "0A" && inodes.count(inode) && colon != std::string::npos)
            return (int)std::stoul(local.substr(colon + 1), nullptr, 16);
    }
    return 0;
}

openssl_s_server::openssl_s_server() {}

openssl_s_server::~openssl_s_server()
{
    kill_server();
}

bool openssl_s_server::start()
{
    // Both PEM files sit at fixed names in the test home and are rewritten on each start.
    std::string cert = test_home() + "/s_server_cert.pem", key = test_home() + "/s_server_key.pem";
    if (!write_self_signed_pem(cert.c_str(), key.c_str()))
        return false;
    return start(cert, key);
}

const std::string &openssl_s_server::output()
{
    char buffer[4096];
    ssize_t n;
    // The read end is nonblocking, so the loop stops at EAGAIN or EOF instead of waiting for more.
    while (from_server_ >= 0 && (n = read(from_server_, buffer, sizeof buffer)) > 0)
        output_.append(buffer, (size_t)n);
    return output_;
}

bool openssl_s_server::start(const std::string &cert, const std::string &key)
{
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0)
        return false;
    pid_ = fork();
    if (pid_ == 0) {
        // Only stdin and stdout are redirected; the child keeps the test's stderr.
        dup2(in[0], 0);
        dup2(out[1], 1);
        // Port 0: the server binds a port no other process holds, and the
        // port is read back from the socket it listens on.
        execlp("openssl", "openssl", "s_server", "-accept", "127.0.0.1:0", "-cert", cert.c_str(), "-key",
               key.c_str(), "-quiet", (char *)nullptr);
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    to_server_ = in[1];
    from_server_ = out[0];
    // Nonblocking reads let output() and the wait_for_output poll return when nothing is pending.
    fcntl(from_server_, F_SETFL, O_NONBLOCK);
    // port_ is assigned inside the condition, so it holds the port once this returns true; false
    // after 10000 ms with no listening socket.
    return poll_until([this] { return (port_ = listening_port_of(pid_)) != 0; }, 10000);
}

bool openssl_s_server::send(const std::string &bytes)
{
    // A partial write counts as failure.
    return write(to_server_, bytes.data(), bytes.size()) == (ssize_t)bytes.size();
}

bool openssl_s_server::wait_for_output(const std::string &text, int ms)
{
    return poll_until(
        [&] {
            char buffer[4096];
            ssize_t n;
            while ((n = read(from_server_, buffer, sizeof buffer)) > 0)
                output_.append(buffer, (size_t)n);
            return output_.find(text) != std::string::npos;
        },
        ms);
}

void openssl_s_server::kill_server()
{
    if (pid_ > 0) {
        // waitpid reaps the child, so no zombie is left; the client's connection drops with the
        // process.
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    if (to_server_ >= 0)
        close(to_server_);
    if (from_server_ >= 0)
        close(from_server_);
    // Both descriptors are reset, so a second call or the destructor closes nothing twice.
    to_server_ = from_server_ = -1;
}
