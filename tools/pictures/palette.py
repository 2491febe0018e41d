"""Reads the colour pools and the default colour rows of the pictures from the game's data table."""
import os
import re

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SRC = os.path.join(ROOT, "src", "data", "GlobalValue.cpp")


def _source():
    with open(SRC, encoding="utf-8") as f:
        return f.read()


def pool(cls):
    src = _source()
    m = re.search(r"userColorPool_%s\(\) \{.*?\{(.*?)\};" % cls, src, re.S)
    return re.findall(r'"(#[0-9a-fA-F]{6})"', m.group(1))


def default_rows():
    """List of (S, M, L) index lists, one per picture."""
    src = _source()
    body = re.search(r"profilePictureDefaultColorSetting\(\) \{(.*?)\n\s*\};", src, re.S).group(1)
    rows = []
    for s, m, l in re.findall(r"P\(\{([^}]*)\},\s*\{([^}]*)\},\s*\{([^}]*)\}\)", body):
        rows.append(tuple([int(v) for v in part.split(",") if v.strip()] for part in (s, m, l)))
    return rows
