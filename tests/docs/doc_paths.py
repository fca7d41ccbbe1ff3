"""The repository paths that the project's docs name in backticks, and those that do not exist.

A doc names a file as `client/core/di/service_locator.h`, as a stem (`tests/support/common/temp_dir`
for its .h and .cpp), as a folder (`client/host/`), with braces (`app.{h,cpp}`), or relative to the
area it describes (`internal/ipc` of the service, `core/utils/log_masking` of the client,
`api/ads_routes` of the devserver). Names with a placeholder (`<name>`, `*`, `…`) and system paths
(`/run/brelmvpn`) are not the tree's and are left alone.
"""

import itertools
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]

# The first folder of a path written from the repository's root.
TOP_LEVEL = ("bench", "client", "cmake", "devserver", "docs", "linux", "packaging", "pkg", "scripts", "tests")

# Where a path written relative to its area starts, by its first folder.
AREA_BASES = {
    "internal": ("linux/service",),
    "cmd": ("linux/service",),
    "system": ("linux/service",),
    "core": ("client", "devserver"),
    "data": ("client",),
    "presentation": ("client",),
    "features": ("client",),
    "host": ("client",),
    "l10n": ("client",),
    "api": ("devserver", "client/data"),
    "tunnel": ("devserver", "linux/service/internal"),
    "support": ("tests",),
}

# A stem names its files with one of these endings.
STEM_ENDINGS = ("", ".h", ".cpp", ".py", ".sh", ".qml", ".json", ".md", ".cmake", ".js", ".in", ".txt")

BACKTICKED = re.compile(r"`([^`\n]+)`")
MARKDOWN_LINK = re.compile(r"\]\(([^)\s#]+)(?:#[^)]*)?\)")
PLACEHOLDER = re.compile(r"[<>*…]|\.\.\.|\$|%")
BRACES = re.compile(r"\{([^{}]*)\}")


def expand_braces(text):
    """`app.{h,cpp}` as `app.h` and `app.cpp`."""
    match = BRACES.search(text)
    if not match:
        return [text]
    head, tail = text[: match.start()], text[match.end() :]
    return list(itertools.chain.from_iterable(expand_braces(head + part + tail) for part in match.group(1).split(",")))


def candidate_paths(token):
    """The repository-relative spellings a backticked token may stand for; empty when it names no path."""
    token = token.strip().rstrip(".,;:")
    if " " in token or "/" not in token or token.startswith(("/", ".", "~", "http", "qrc:")):
        return None
    if PLACEHOLDER.search(token) or "=" in token or "(" in token:
        return None
    first = token.split("/", 1)[0]
    if first in TOP_LEVEL:
        return [token]
    bases = AREA_BASES.get(first)
    if bases is None:
        return None
    return [f"{base}/{token}" for base in bases]


def exists(relative, root=ROOT):
    relative = relative.rstrip("/")
    return any((root / (relative + ending)).exists() for ending in STEM_ENDINGS)


def missing_paths(text, root=ROOT):
    """The backticked repository paths of a text that are not in the tree, in order."""
    missing = []
    for token in BACKTICKED.findall(text):
        for spelled in expand_braces(token):
            candidates = candidate_paths(spelled)
            if candidates is None:
                continue
            if not any(exists(candidate, root) for candidate in candidates):
                missing.append(spelled)
    return missing


def missing_links(text, page_dir):
    """The relative links of a page whose target file is not in the tree."""
    return [
        link
        for link in MARKDOWN_LINK.findall(text)
        if "://" not in link and not link.startswith("mailto:") and not (page_dir / link).exists()
    ]


def doc_pages(root=ROOT):
    return sorted((root / "docs").glob("*.md")) + [root / "README.md", root / "devserver" / "README.md"]


def main():
    faults = 0
    for page in doc_pages():
        text = page.read_text(encoding="utf-8")
        for name in missing_paths(text):
            print(f"{page.relative_to(ROOT)}: `{name}` is not in the tree")
            faults += 1
        for link in missing_links(text, page.parent):
            print(f"{page.relative_to(ROOT)}: link {link} leads to no file")
            faults += 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
