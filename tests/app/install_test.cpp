// make install / make uninstall / make deb from the real build tree: the files
// installed, the validators' verdicts, the installed client showing its window
// against the installed demo server, and the Debian package's contents.
#include "skiff_test_paths.h"
#include <wx/defs.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/common/log_tail.h"
#include "tests/common/test_home.h"

namespace {

// Both trees come from compile-time definitions; every make call and manifest path below is built
// from them.
const std::string source_dir = SKIFF_SOURCE_DIR;
const std::string build_dir = SKIFF_BUILD_DIR;
// Install records the build writes into the build tree. SetUp moves any that exist aside and
// TearDown puts them back, so a test's install and a developer's do not mix.
const char *const manifest_files[] = {"install_manifest.txt", "install_manifest_dirs.txt",
                                      "install_manifest_destdir.txt"};

struct command_result {
    int status;
    std::string output;  // standard output and standard error
};

// Runs through popen and returns the exit code with stdout and stderr merged. The status is -1
// when popen fails or the shell itself does not exit normally, for example when it is ended by a
// signal.
command_result run(const std::string &command)
{
    command_result r{-1, ""};
    // The parentheses make 2>&1 cover the whole command, so in "a && b" the errors of a are
    // captured as well.
    FILE *p = popen(("(" + command + ") 2>&1").c_str(), "r");
    if (!p)
        return r;
    r.output = read_stream(p);
    int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string make(const std::string &target_and_vars)
{
    // Runs make in the source tree with BUILD pointing at this build tree, whatever the current
    // directory is.
    return "make --no-print-directory -C '" + source_dir + "' BUILD='" + build_dir + "' " + target_and_vars;
}

// Both tests use the build tree's install record, and a developer's own
// install from this tree may be recorded there: the tests take turns, and
// the record is put back afterwards.
class build_tree_install : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Another process holding the lock makes LOCK_EX wait rather than fail, so parallel runs
        // of these tests take turns.
        lock_fd_ = open((build_dir + "/install_test.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(lock_fd_, 0);
        ASSERT_EQ(flock(lock_fd_, LOCK_EX), 0);
        saved_ = test_home() + "/saved_install_record";
        ASSERT_EQ(run("mkdir -p '" + saved_ + "'").status, 0);
        // rename results are ignored: with no developer install, there is simply nothing to move.
        for (const char *name : manifest_files)
            rename((build_dir + "/" + name).c_str(), (saved_ + "/" + name).c_str());
    }
    void TearDown() override
    {
        // The test's own record is unlinked first, and only then is the saved one moved back, so
        // the developer's record is the one left standing.
        for (const char *name : manifest_files) {
            unlink((build_dir + "/" + name).c_str());
            rename((saved_ + "/" + name).c_str(), (build_dir + "/" + name).c_str());
        }
        // lock_fd_ stays -1 when open failed, so close is skipped; closing the descriptor releases
        // the lock.
        if (lock_fd_ >= 0)
            close(lock_fd_);
    }

private:
    int lock_fd_ = -1;
    std::string saved_;
};

// Sorted bytewise as LC_ALL=C sort gives it, with no final newline; the test appends one to match
// find's output.
const char *const installed_files =
    "usr/local/bin/skiff\n"
    "usr/local/bin/skiff-demo-server\n"
    "usr/local/share/applications/skiff.desktop\n"
    "usr/local/share/doc/skiff/changelog.gz\n"
    "usr/local/share/doc/skiff/copyright\n"
    "usr/local/share/icons/hicolor/128x128/apps/skiff.png\n"
    "usr/local/share/icons/hicolor/256x256/apps/skiff.png\n"
    "usr/local/share/icons/hicolor/48x48/apps/skiff.png\n"
    "usr/local/share/icons/hicolor/64x64/apps/skiff.png\n"
    "usr/local/share/man/man6/skiff-demo-server.6.gz\n"
    "usr/local/share/man/man6/skiff.6.gz\n"
    "usr/local/share/metainfo/com.veymoor.skiff.metainfo.xml";

// Starts the installed demo server on a free port and the installed client
// against it with a fresh HOME; prints the client's window id once it shows.
const char *const start_installed_client = R"(
set -e
cd "$ROOT"
"$BIN/skiff-demo-server" --port 0 > server.out 2>&1 &
server=$!
trap 'kill $client $server 2>/dev/null; wait 2>/dev/null' EXIT
port=
for i in $(seq 200); do
    port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' server.out)
    [ -n "$port" ] && break
    sleep 0.05
done
mkdir -p home
HOME="$ROOT/home" "$BIN/skiff" --server "127.0.0.1:$port" > client.out 2>&1 &
client=$!
timeout 60 xdotool search --sync --onlyvisible --name '^Veymoor$' | head -n1
test -d home/.Veymoor
)";

}  // namespace

TEST_F(build_tree_install, make_install_runs_and_make_uninstall_leaves_nothing)
{
    std::string root = test_home() + "/destdir";
    ASSERT_EQ(run("mkdir -p '" + root + "'").status, 0);
    command_result r = run(make("install DESTDIR='" + root + "'"));
    ASSERT_EQ(r.status, 0) << r.output;
    // find lists everything that is not a directory, sed strips the leading "./", and a C-locale
    // sort makes the order independent of the environment.
    EXPECT_EQ(run("cd '" + root + "' && find . ! -type d | sed 's|^\\./||' | LC_ALL=C sort").output,
              std::string(installed_files) + "\n");
    // %a prints the octal mode; one program and one created directory must both be 755.
    EXPECT_EQ(run("stat -c %a '" + root + "/usr/local/bin/skiff' '" + root + "/usr/local/share/icons'").output,
              "755\n755\n");

    std::string share = root + "/usr/local/share";
    // EXPECT lets each validator run even after another fails. The man output goes to /dev/null,
    // so the captured text is its warnings only.
    for (const std::string &check :
         {"desktop-file-validate '" + share + "/applications/skiff.desktop'",
          "appstreamcli validate --no-net '" + share + "/metainfo/com.veymoor.skiff.metainfo.xml'",
          "LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z '" + share + "/man/man6/skiff.6.gz' "
          "'" + share + "/man/man6/skiff-demo-server.6.gz' > /dev/null"}) {
        r = run(check);
        EXPECT_EQ(r.status, 0) << check << "\n" << r.output;
    }
    // Rendered headings are lines of capitals and spaces alone, so grep keeps just the section
    // titles, in page order.
    EXPECT_EQ(run("MANWIDTH=80 man -l '" + share + "/man/man6/skiff.6.gz' | grep -E '^[A-Z][A-Z ]+$'").output,
              "NAME\nSYNOPSIS\nDESCRIPTION\nOPTIONS\nCLIENT COMMANDS\nFILES\nENVIRONMENT\nEXIT STATUS\nSEE ALSO\n");

    // No display is needed to ask for the version or the usage.
    std::string bin = root + "/usr/local/bin";
    r = run("env -u DISPLAY '" + bin + "/skiff' --version");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output, "Skiff 1.095-gtk-test1\n");
    r = run("env -u DISPLAY '" + bin + "/skiff' --help");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output.rfind("Usage: skiff [OPTION]...\n", 0), 0u) << r.output;

    std::string run_dir = test_home() + "/run";
    ASSERT_EQ(run("mkdir -p '" + run_dir + "'").status, 0);
    // The script is written to a file and run with sh, with ROOT and BIN given through the
    // environment.
    FILE *script = fopen((run_dir + "/start.sh").c_str(), "w");
    ASSERT_TRUE(script);
    fputs(start_installed_client, script);
    fclose(script);
    r = run("ROOT='" + run_dir + "' BIN='" + bin + "' sh '" + run_dir + "/start.sh'");
    EXPECT_EQ(r.status, 0) << r.output << run("cat '" + run_dir + "/client.out'").output;
    // The output is head -n1 of the xdotool search, a window id; any digit means a visible window
    // matched the title.
    EXPECT_NE(r.output.find_first_of("0123456789"), std::string::npos) << "no window: " << r.output;

    r = run(make("uninstall DESTDIR='" + root + "'"));
    ASSERT_EQ(r.status, 0) << r.output;
    // -mindepth 1 lists directories too, so an empty directory left behind also fails.
    EXPECT_EQ(run("find '" + root + "' -mindepth 1").output, "");
    // grep -c prints 0 when no manifest remains; "|| true" keeps its nonzero exit from mattering,
    // and only the count is compared.
    EXPECT_EQ(run("ls '" + build_dir + "' | grep -c '^install_manifest' || true").output, "0\n");
}

TEST_F(build_tree_install, debian_package_holds_the_programs_and_their_library_dependencies)
{
    command_result r = run(make("deb"));
    ASSERT_EQ(r.status, 0) << r.output;
    // The file name is built from the package version and the dpkg architecture; tr drops the
    // newline so the name stays whole.
    std::string deb = build_dir + "/skiff_1.095_" + run("dpkg --print-architecture | tr -d '\\n'").output + ".deb";

    r = run("dpkg-deb -f '" + deb + "' Package Version Section");
    EXPECT_EQ(r.output, "Package: skiff\nVersion: 1.095\nSection: games\n");
    std::string depends = run("dpkg-deb -f '" + deb + "' Depends").output;
    // The trailing space makes each name match only when a version clause follows it, not as the
    // prefix of a longer package name.
    for (const char *library : {"libc6 ", "libssl3 ", "libwxgtk3.2-1 ", "libstdc++6 "})
        EXPECT_NE(depends.find(library), std::string::npos) << library << " in " << depends;

    // awk drops directory lines and keeps the mode plus every field from the sixth on, so a
    // symlink keeps its "-> target" while owner, size and date are dropped; sort -k2 orders by
    // path.
    EXPECT_EQ(run("dpkg-deb --contents '" + deb + "' | awk '$1 !~ /^d/ {s = $1; for (i = 6; i <= NF; i++) s = s \" \" $i; print s}' | LC_ALL=C sort -k2")
                  .output,
              "lrwxrwxrwx ./usr/bin/skiff -> ../games/skiff\n"
              "-rwxr-xr-x ./usr/games/skiff\n"
              "-rwxr-xr-x ./usr/games/skiff-demo-server\n"
              "-rw-r--r-- ./usr/share/applications/skiff.desktop\n"
              "-rw-r--r-- ./usr/share/doc/skiff/changelog.gz\n"
              "-rw-r--r-- ./usr/share/doc/skiff/copyright\n"
              "-rw-r--r-- ./usr/share/icons/hicolor/128x128/apps/skiff.png\n"
              "-rw-r--r-- ./usr/share/icons/hicolor/256x256/apps/skiff.png\n"
              "-rw-r--r-- ./usr/share/icons/hicolor/48x48/apps/skiff.png\n"
              "-rw-r--r-- ./usr/share/icons/hicolor/64x64/apps/skiff.png\n"
              "-rw-r--r-- ./usr/share/man/man6/skiff-demo-server.6.gz\n"
              "-rw-r--r-- ./usr/share/man/man6/skiff.6.gz\n"
              "-rw-r--r-- ./usr/share/metainfo/com.veymoor.skiff.metainfo.xml\n");
    // The staging install inside cpack is no install of the developer's.
    EXPECT_EQ(run("ls '" + build_dir + "' | grep -c '^install_manifest' || true").output, "0\n");
}
