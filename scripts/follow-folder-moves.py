#!/usr/bin/env python3
"""Brings code written before the folder moves up to date: include lines of moved headers, the
moved libraries' target names in CMakeLists.txt files, and namespaces that follow folders:

  engine/*  engine      core/   core (StoreKeys becomes core::StoreKeys)
  data/     data        sound/  sound
  app/*     app         each other game folder: its own name (already so)
  tests/X/  the namespace of X, with a nested `test` for the helpers of a folder's tests

Mechanical and safe to run again: what already follows the rule is left as it is, so it can be
re-run after merging work written before the moves. Comments and string literals are not
rewritten. Usage: scripts/follow-folder-moves.py [TREE]
"""

import pathlib
import re
import sys

ROOT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
SKIP = {".git", "build"}

# The core folder's names that were in the global namespace, and its keys' namespace.
CORE_NAMES = ["StoreKeys", "ProductInfo", "TOLVGameplaySettings", "vSyncCountType",
              "SelectionScreenButtonsType", "readGameplaySettings"]
# The sound players that were in the cockpit's namespace.
SOUND_NAMES = ["GamePlaySoundController", "SoundController", "BusSoundController"]


# Headers that moved, by their include path.
MOVED_HEADERS = {
    "cockpit/GamePlaySoundController.h": "sound/GamePlaySoundController.h",
    "cockpit/SoundController.h": "sound/SoundController.h",
    "cockpit/BusSoundController.h": "sound/BusSoundController.h",
    "engine/physics/Visibility.h": "engine/render/Visibility.h",
    "engine/physics/ViewFrustum.h": "engine/math/ViewFrustum.h",
    "engine/physics/ObjectNotice.h": "engine/core/ObjectNotice.h",
    "engine/net/Browser.h": "engine/platform/Browser.h",
}
# Libraries that were renamed or folded into another.
MOVED_TARGETS = {"game_cockpit_sound": "game_sound", "engine_net": "engine_platform"}


def files(suffixes, names=()):
    for path in sorted(ROOT.rglob("*")):
        rel = path.relative_to(ROOT)
        if rel.parts[0] in SKIP or rel.parts[0].startswith("build") or not path.is_file():
            continue
        if path.suffix in suffixes or path.name in names:
            yield rel, path


def sources():
    return files((".h", ".cpp"))


def follow_moved_headers(text):
    for old, new in MOVED_HEADERS.items():
        text = text.replace(f'#include "{old}"', f'#include "{new}"')
    return text


CODE = re.compile(r'"(?:\\.|[^"\\])*"|\'(?:\\.|[^\'\\])*\'|//.*$')


def in_code(line, rewrite):
    """Applies `rewrite` to the parts of a line outside string literals and comments."""
    if line.lstrip().startswith("#include"):
        return line
    out, last = [], 0
    for m in CODE.finditer(line):
        out.append(rewrite(line[last:m.start()]))
        out.append(m.group(0))
        last = m.end()
    out.append(rewrite(line[last:]))
    return "".join(out)


def rewrite_code(text, rewrite):
    return "\n".join(in_code(line, rewrite) for line in text.split("\n"))


def sub(pattern, repl):
    rx = re.compile(pattern)
    return lambda s: rx.sub(repl, s)


def rename_namespace(text, old, new):
    """namespace old { ... }  // namespace old, and old:: qualifiers."""
    text = re.sub(rf"\bnamespace {re.escape(old)}(?=(::\w+)*\s*\{{)", f"namespace {new}", text)
    text = re.sub(rf"(//\s*namespace ){re.escape(old)}\b", rf"\g<1>{new}", text)
    return rewrite_code(text, sub(rf"(?<![\w:]){re.escape(old)}::", f"{new}::"))


def qualify(text, names, ns):
    """Unqualified uses of `names` become ns::name (declarations keep their own spelling)."""
    alt = "|".join(names)
    return rewrite_code(text, sub(rf"(?<![\w:./>])(?<!-)\b({alt})\b(?!\.h)", rf"{ns}::\1"))


def wrap_in_namespace(text, ns):
    """Puts a file's declarations (after its includes and forward declarations) in `ns`."""
    if re.search(rf"^namespace {ns}\b", text, re.M):
        return text
    lines = text.split("\n")
    i, fwd = 0, False
    start = len(lines)
    while i < len(lines):
        s = lines[i].strip()
        if fwd:
            fwd = not s.startswith("}")
        elif re.match(r"namespace \w+ \{$", s) and i + 1 < len(lines) and re.match(
                r"(class|struct) \w+;$", lines[i + 1].strip()):
            fwd = True
        elif not (s == "" or s.startswith("//") or s.startswith("#")):
            start = i
            break
        i += 1
    if start == len(lines):
        return text
    while start > 0 and lines[start - 1].strip().startswith("//"):
        start -= 1  # the declaration's own comment goes with it
    body = "\n".join(lines[start:]).rstrip("\n")
    return "\n".join(lines[:start]) + f"\nnamespace {ns} {{\n\n" + body + f"\n\n}}  // namespace {ns}\n"


def move_forward_declarations(text, names, here, there):
    """`class X;` inside namespace `here` for a class now in `there` moves to a block of its own."""
    alt = "|".join(names)
    opening = f"namespace {here} {{"
    at = text.find(opening)
    if at < 0:
        return text
    moved = re.findall(rf"^class ({alt});\n", text[at:], re.M)
    if not moved:
        return text
    rest = re.sub(rf"^class ({alt});\n\n?", "", text[at:], flags=re.M)
    block = f"namespace {there} {{\n" + "".join(f"class {m};\n" for m in moved) + f"}}  // namespace {there}\n\n"
    return text[:at] + block + rest


def convert(rel, text):
    text = follow_moved_headers(text)
    top = rel.parts[0]
    folder = rel.parts[1] if top == "tests" and len(rel.parts) > 2 else top

    if top != "engine":
        text = rename_namespace(text, "game", "data")
        text = rename_namespace(text, "runner", "app")

    # The sound players.
    if top == "sound":
        text = rename_namespace(text, "cockpit", "sound")
    else:
        alt = "|".join(SOUND_NAMES)
        text = re.sub(rf"namespace cockpit \{{(\s*(?:class (?:{alt});\s*)+)\}}(?:([ \t]*//\s*namespace) cockpit)?",
                      lambda m: f"namespace sound {{{m.group(1)}}}" + (f"{m.group(2)} sound" if m.group(2) else ""),
                      text)
        text = rewrite_code(text, sub(rf"(?<![\w:])cockpit::({alt})\b", r"sound::\1"))
        if top == "cockpit":
            text = move_forward_declarations(text, SOUND_NAMES, "cockpit", "sound")
            body_start = text.find("namespace cockpit {")
            if body_start >= 0:
                text = text[:body_start] + qualify(text[body_start:], SOUND_NAMES, "sound")

    # The core folder.
    if top == "core":
        text = re.sub(r"\bnamespace StoreKeys \{", "namespace core::StoreKeys {", text)
        text = re.sub(r"(//\s*namespace )StoreKeys\b", r"\1core::StoreKeys", text)
        if rel.name != "StoreKeys.h":
            text = wrap_in_namespace(text, "core")
    elif top != "engine":
        text = qualify(text, CORE_NAMES, "core")

    # Test helpers: a nested `test` in the namespace of the folder they test.
    if top == "tests":
        # The helpers' namespace is that of the folder whose tests own them, also where other
        # folders' tests include them.
        helpers = {"RideFixture.h": "ride", "PhysicsFixture.h": "engine", "Recorder.h": "engine",
                   "MenuTestRun.h": "menus"}
        outer = next((ns for header, ns in helpers.items()
                      if re.search(rf'#include "[^"]*\b{re.escape(header)}"', text) or rel.name == header),
                     {"engine": "engine", "menus": "menus", "ride": "ride"}.get(folder))
        if outer:
            text = re.sub(r"\bnamespace (menus_test|test) \{", f"namespace {outer}::test {{", text)
            text = re.sub(r"(//\s*namespace )(menus_test|test)\b", rf"\g<1>{outer}::test", text)
            text = rewrite_code(text, sub(r"(?<![\w:])(menus_test|test)::", f"{outer}::test::"))
    return text


def convert_cmake(text):
    for old, new in MOVED_TARGETS.items():
        text = re.sub(rf"\b{old}\b", new, text)
    return text


def main():
    changed = 0
    for kind, found, rewrite in (("source", sources(), lambda rel, t: convert(rel, t)),
                                 ("cmake", files((".cmake",), ("CMakeLists.txt",)), lambda rel, t: convert_cmake(t))):
        for rel, path in found:
            before = path.read_text()
            after = rewrite(rel, before)
            if after != before:
                path.write_text(after)
                changed += 1
    print(f"follow-folder-moves: {changed} files rewritten")


if __name__ == "__main__":
    main()
