#!/usr/bin/python3
"""Every program that a test, a benchmark, a script or the CI runs comes from a package that
scripts/install-deps installs (its own list, or what those packages depend on) or from Debian's
base (essential, or of required priority: on every Debian system). A machine that has a tool from earlier work would pass a test that a fresh one fails;
this finds such a tool by reading the sources, not by running them.

The programs are read where they are started: the first word of a shell command line, the first
string of an argument list in Python and C++, the COMMAND of CMake and the recipes of the Makefile.
Each is looked up on the system's own folders and its package asked of dpkg."""

import os
import re
import shutil
import subprocess
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SYSTEM_PATH = "/usr/sbin:/usr/bin:/sbin:/bin"

# Started by name but made here, or words of the shell itself.
OURS = {"kelyorvin", "kytool", "kelyorvin_smallest", "ctest_runner"}
SHELL_WORDS = {
    "if", "then", "else", "elif", "fi", "for", "while", "until", "do", "done", "case", "esac", "in",
    "function", "return", "local", "export", "set", "unset", "shift", "exit", "exec", "trap", "wait",
    "read", "echo", "printf", "cd", "source", ".", "[", "[[", "]]", "test", "true", "false", "command",
    "eval", "break", "continue", "declare", "readonly", "let", "kill", "pwd", "type", "hash", "umask",
    "ulimit", "times", "getopts", "builtin", "mapfile", "!", "{", "}", "(", ")", "time", "shopt",
}
NAME = r"[A-Za-z][A-Za-z0-9_.+-]*"


def files_under(*parts, suffixes=None, names=None):
    folder = os.path.join(ROOT, *parts)
    if os.path.isfile(folder):
        yield folder
        return
    for top, _, files in os.walk(folder):
        for f in files:
            if (suffixes and f.endswith(suffixes)) or (names and f in names):
                yield os.path.join(top, f)


def is_shell_script(path):
    try:
        with open(path, encoding="utf-8") as f:
            first = f.readline()
    except (UnicodeDecodeError, OSError):
        return False
    return first.startswith("#!") and ("bash" in first or first.rstrip().endswith("/sh"))


def shell_code(text):
    """The script without its comments, the bodies of its here-documents and its single-quoted
    strings (an awk program, say), which hold no commands of the shell's own."""
    lines, here_end = [], None
    for line in text.splitlines():
        if here_end is not None:
            if line.strip() == here_end:
                here_end = None
            continue
        if line.lstrip().startswith("#"):
            continue
        m = re.search(r"<<-?\s*['\"]?(\w+)['\"]?", line)
        if m:
            here_end = m.group(1)
        lines.append(line)
    # A single quote inside single quotes is written '"'"'; it belongs to the quoted text.
    code = "\n".join(lines).replace("'\"'\"'", "")
    return re.sub(r"'[^']*'", "''", code, flags=re.S)


def shell_commands(text):
    """The first word of every simple command of a shell script, its functions left out."""
    text = shell_code(text)
    functions = set(re.findall(rf"^\s*(?:function\s+)?({NAME})\s*\(\)", text, re.M))
    words = set()
    for line in text.splitlines():
        line = line.split(" #", 1)[0].strip()
        if not line or line.startswith("#"):
            continue
        # Each command of a pipeline, a list, a command substitution or a condition.
        for part in re.split(r"\|\||&&|[|;&`]|\$\(|\bthen\b|\bdo\b|\belse\b|\bif\b|\bwhile\b|\buntil\b|!", line):
            tokens = part.strip().split()
            while tokens and (re.match(r"^[A-Za-z_][A-Za-z0-9_]*=", tokens[0]) or tokens[0] in ("exec", "command",
                                                                                              "time", "!", "sudo")):
                tokens = tokens[1:]
            if tokens and re.fullmatch(r"\"?" + NAME + r"\"?", tokens[0]):
                words.add(tokens[0].strip('"'))
    return words - functions - SHELL_WORDS


def python_commands(text):
    """Programs a Python script starts: the first string of a list handed to subprocess, or the
    program of a helper named after it (def xdotool(...) running "xdotool")."""
    found = set(re.findall(rf"\[\s*[\"']({NAME})[\"']\s*,", text))
    found |= set(re.findall(rf"(?:Popen|run|call|check_output|check_call)\(\s*[\"']({NAME})[\"']", text))
    return found


def cpp_commands(text):
    return set(re.findall(rf"(?:RunProgram|Run|Spawn)\(\s*\{{\s*\"({NAME})\"", text))


def cmake_commands(text):
    found = set(re.findall(rf"\bCOMMAND\s+({NAME})\b", text))
    found |= set(re.findall(rf"find_program\(\s*\w+\s+(?:NAMES\s+)?({NAME})", text))
    return found


def makefile_commands(text):
    found = set()
    for line in text.splitlines():
        if line.startswith("\t"):
            found |= shell_commands(line.lstrip("\t@-"))
    return found


def our_executables():
    names = set(OURS)
    for path in files_under(".", names={"CMakeLists.txt"}):
        if "/build/" not in path:
            names |= set(re.findall(rf"add_executable\(\s*({NAME})", open(path, encoding="utf-8").read()))
    return names


def programs():
    """{program: [files that start it]}"""
    uses = {}

    def note(names, path):
        for n in names:
            uses.setdefault(n, []).append(os.path.relpath(path, ROOT))

    shell_files = [p for p in files_under("scripts", names=None, suffixes=("",)) if is_shell_script(p)]
    shell_files += list(files_under("bench", suffixes=(".sh",))) + [os.path.join(ROOT, ".ci", "run")]
    for path in shell_files:
        note(shell_commands(open(path, encoding="utf-8").read()), path)
    for path in list(files_under("tests", suffixes=(".py",))) + list(files_under("bench", suffixes=(".py",))) + \
            [p for p in files_under("scripts", suffixes=("",)) if open(p, "rb").read(2) == b"#!"
             and "python" in open(p, encoding="utf-8").readline()]:
        note(python_commands(open(path, encoding="utf-8").read()), path)
    for path in list(files_under("tests", suffixes=(".cpp",))) + list(files_under("bench", suffixes=(".cpp",))):
        note(cpp_commands(open(path, encoding="utf-8").read()), path)
    for path in list(files_under("tests", names={"CMakeLists.txt"})) + \
            list(files_under("bench", names={"CMakeLists.txt"})) + list(files_under("packaging", suffixes=(".txt",
                                                                                                     ".cmake"))):
        note(cmake_commands(open(path, encoding="utf-8").read()), path)
    note(makefile_commands(open(os.path.join(ROOT, "Makefile"), encoding="utf-8").read()), "Makefile")
    ours = our_executables()
    return {n: sorted(set(p)) for n, p in uses.items() if n not in ours and n not in SHELL_WORDS}


def listed_packages():
    text = open(os.path.join(ROOT, "scripts", "install-deps"), encoding="utf-8").read()
    packages = set()
    for block in re.findall(r"<<'LIST'.*?\n(.*?)\nLIST", text, re.S):
        for line in block.splitlines():
            if line.strip():
                packages.add(line.split()[0])
    return packages


def installed_packages():
    """{package: (its dependencies, what it provides, its priority, essential)} of the packages here."""
    out = subprocess.run(["dpkg-query", "-W", "-f=${db:Status-Abbrev}\t${Package}\t${Pre-Depends}, ${Depends}"
                          "\t${Provides}\t${Priority}\t${Essential}\n"],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, check=True).stdout
    packages = {}
    for line in out.splitlines():
        status, name, depends, provides, priority, essential = line.split("\t")
        if not status.startswith("ii"):
            continue
        names = lambda field: {re.split(r"[\s:(]", d.strip())[0] for d in re.split(r"[,|]", field) if d.strip()}
        packages[name] = (names(depends), names(provides), priority, essential == "yes")
    return packages


def installed_closure(listed, packages):
    """What apt installs for the listed packages without recommends: they and their dependencies, and
    every package of Debian's base (essential or of required priority), which every system has."""
    providers = {}
    for name, (_, provides, _, _) in packages.items():
        for p in provides | {name}:
            providers.setdefault(p, set()).add(name)
    todo = set(listed) | {n for n, (_, _, priority, essential) in packages.items()
                          if essential or priority == "required"}
    closure = set()
    while todo:
        name = todo.pop()
        for real in providers.get(name, {name}):
            if real in closure:
                continue
            closure.add(real)
            todo |= packages.get(real, (set(),))[0]
    return closure


def packages_of(paths):
    """{path: package} for the programs dpkg knows, in one question."""
    names = {}
    for path in paths:
        real = os.path.realpath(path)
        # With /bin merged into /usr/bin, dpkg knows many programs by their /bin name.
        for candidate in [path, real] + [p.replace("/usr/", "/", 1) for p in (path, real) if p.startswith("/usr/")]:
            names.setdefault(candidate, path)
    out = subprocess.run(["dpkg", "-S", *names], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
    found = {}
    for line in out.splitlines():
        package, _, file = line.partition(": ")
        if file in names and "diversion" not in package:
            found.setdefault(names[file], package.split(",")[0].split(":")[0].strip())
    return found


def main():
    listed = listed_packages()
    if "python3" not in listed or "xvfb" not in listed:
        print(f"could not read the package lists of scripts/install-deps: {sorted(listed)}")
        return 1
    closure = installed_closure(listed, installed_packages())
    faults = []
    started = programs()
    paths = {name: shutil.which(name, path=SYSTEM_PATH) for name in started}
    packages = packages_of([p for p in paths.values() if p])
    for name, where in sorted(started.items()):
        path = paths[name]
        if not path:
            faults.append(f"{name} (started in {', '.join(where)}) is not installed from any package here")
            continue
        package = packages.get(path)
        if package is None:
            faults.append(f"{name} ({path}, started in {', '.join(where)}) belongs to no package")
        elif package not in closure:
            faults.append(f"{name} comes from {package}, which scripts/install-deps does not install "
                          f"(started in {', '.join(where)})")
        else:
            print(f"{name}: {package}")
    for fault in faults:
        print("FAULT:", fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
