#!/usr/bin/env python3
"""Lists the virtual operations every interface declares (pure or with a
default body; overrides and destructors are not declarations) in the source tree and
fails when one name is declared in two interfaces: an operation has one home,
and whoever needs it shares that interface.

Usage: check_interface_twins.py ROOT [--list]
       check_interface_twins.py --self-test
Exit status 0 when no name is declared twice, 1 otherwise (each twin is
printed with the interfaces and files that declare it).  --self-test plants
a twin in a scratch tree and exits 0 when the check finds exactly it."""
import os
import re
import sys
import tempfile

FOLDERS = ("app", "ports", "protocol", "text", "input", "panels", "speech",
           "sound", "draw", "config", "support")
CLASS_RE = re.compile(r"^\s*(?:class|struct)\s+(\w+)\b[^;]*$")
VIRTUAL_RE = re.compile(r"\bvirtual\b[^;(~]*?\b(\w+)\s*\(")


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def interfaces(root):
    """Yields (interface, operation, file) for every virtual operation an
    interface declares.  An interface is a class with a pure virtual
    operation; a concrete class's own virtual operations are its business."""
    for folder in FOLDERS:
        top = os.path.join(root, folder)
        for dirpath, _, files in os.walk(top):
            for name in sorted(files):
                if not name.endswith(".h"):
                    continue
                path = os.path.join(dirpath, name)
                with open(path, encoding="latin-1") as f:
                    text = strip_comments(f.read())
                current = None
                found = {}  # class -> ([operations], has a pure one)
                # Join declarations split over lines before matching.
                for statement in re.split(r"(?<=[;{}])", text):
                    for line in statement.splitlines():
                        m = CLASS_RE.match(line)
                        if m:
                            current = m.group(1)
                    flat = " ".join(statement.split())
                    m = VIRTUAL_RE.search(flat)
                    if m and current and not re.search(r"\b(override|final)\b", flat):
                        ops, pure = found.get(current, ([], False))
                        ops.append(m.group(1))
                        found[current] = (ops, pure or bool(re.search(r"=\s*0\s*;", flat)))
                for iface, (ops, pure) in found.items():
                    if pure:
                        for op in ops:
                            yield iface, op, os.path.relpath(path, root)


def twins_of(root):
    homes = {}
    for iface, op, path in interfaces(root):
        homes.setdefault(op, set()).add((iface, path))
    return homes, {op: h for op, h in homes.items() if len({i for i, _ in h}) > 1}


PLANTED = {
    "ports/alpha.h": "class alpha {\npublic:\n    virtual ~alpha() = default;\n"
                     "    // A comment naming virtual void send_line() = 0; is no declaration.\n"
                     "    virtual void send_line(const char *text) = 0;\n    virtual bool ready() const = 0;\n};\n",
    "input/beta.h": "class beta : public virtual alpha {\npublic:\n    virtual void\n"
                    "    send_line(const char *text,\n              int length) = 0;\n"
                    "    virtual void scroll() {}\n    virtual ~beta() = default;\n"
                    "    virtual void tick() override;\n};\n",
    "app/gamma.h": "struct gamma {\n    virtual bool ready() const = 0;\n"
                   "    virtual void scroll(int rows) { (void)rows; }\n};\n",
}


def self_test():
    with tempfile.TemporaryDirectory() as root:
        for path, text in PLANTED.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        _, twins = twins_of(root)
        found = {op: sorted(i for i, _ in h) for op, h in twins.items()}
        expected = {"send_line": ["alpha", "beta"], "ready": ["alpha", "gamma"], "scroll": ["beta", "gamma"]}
        if found != expected:
            print("self-test: expected %r, found %r" % (expected, found))
            return 1
    return 0


def main(argv):
    if "--self-test" in argv:
        return self_test()
    root = argv[1] if len(argv) > 1 else "."
    homes, twins = twins_of(root)
    if "--list" in argv:
        for op in sorted(homes):
            print(op, " ".join(sorted(i for i, _ in homes[op])))
    for op in sorted(twins):
        where = ", ".join("%s (%s)" % (i, p) for i, p in sorted(twins[op]))
        print("operation declared in more than one interface: %s: %s" % (op, where))
    return 1 if twins else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
