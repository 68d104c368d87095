"""Reads Debian's translated message catalogues as text of the identifier's fifteen languages.

A catalogue (.mo file) maps each English message to its translation. English text is the
messages themselves; every other language's text is the translations, less what is not
really that language: a translation equal to its English message, and every word that
the translation shares with the English message (program names, options, file names).
"""

import re
import struct
from pathlib import Path

LOCALE_DIR = Path("/usr/share/locale")
DATA_DIR = Path(__file__).resolve().parents[2] / "data" / "trigrams"

# The identifier's languages in index order: code, locale folders, 8-bit code page.
LANGUAGES = [
    ("en", [], "cp1252"),
    ("fr", ["fr"], "cp1252"),
    ("de", ["de"], "cp1252"),
    ("es", ["es"], "cp1252"),
    ("it", ["it"], "cp1252"),
    ("nl", ["nl"], "cp1252"),
    ("sv", ["sv"], "cp1252"),
    ("da", ["da"], "cp1252"),
    ("nb", ["nb"], "cp1252"),
    ("pt", ["pt", "pt_BR"], "cp1252"),
    ("fi", ["fi"], "cp1252"),
    ("id", ["id"], "cp1252"),
    ("tr", ["tr"], "cp1254"),
    ("ru", ["ru"], "cp1251"),
    ("el", ["el"], "cp1253"),
]
LANGUAGE_CODES = [code for code, _, _ in LANGUAGES]

# The word delimiters of the identifier that an 8-bit character can be.
DELIMITERS = frozenset(
    b" \r\n\t,.;:!?)]}\xb7\xb5(\xbf\xa1_-\"<>0123456789@#$%^&*+=|\\/"
)

_MO_MAGIC = 0x950412DE
_CHARSET = re.compile(rb"charset=([-A-Za-z0-9_]+)")
_CONTEXT_SEPARATOR = "\x04"
_PLURAL_SEPARATOR = "\x00"

# printf conversions, shell variables, command-line options and addresses: not words of any
# language. Then the mnemonic marks of menu labels.
_FORMAT = re.compile(
    r"%(\d+\$)?[-+ #0']*(\*|\d+)?(\.(\*|\d+))?(hh|h|ll|l|L|q|j|z|t)?[a-zA-Z%]"
    r"|%<PRI[a-zA-Z0-9]+>|\$\{?[A-Za-z_][A-Za-z0-9_]*\}?"
    r"|(?<![\w-])--?[A-Za-z][\w-]*|\w+://\S+|\S+@\S+"
)
_MNEMONIC = re.compile(r"[_&](?=\w)")
# Quotation marks left around nothing once a placeholder is gone.
_EMPTY_QUOTES = re.compile(r"(«|“|„|‘|'|`|\")[\s\u00a0\u202f]*(»|”|“|’|'|\")")


def read_catalogues_list():
    """Returns {"train": [...], "held-out": [...]} from catalogues.txt."""
    sections = {}
    current = None
    for line in (DATA_DIR / "catalogues.txt").read_text().splitlines():
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        if line.startswith("["):
            current = sections.setdefault(line.strip("[]"), [])
        else:
            current.append(line)
    return sections


def read_mo(path):
    """Yields (English message, translation) of a .mo file, first plural forms only."""
    data = path.read_bytes()
    magic = struct.unpack("<I", data[:4])[0]
    order = "<" if magic == _MO_MAGIC else ">"
    _, count, originals, translations = struct.unpack(order + "4I", data[4:20])

    def string(table, i):
        length, offset = struct.unpack(order + "2I", data[table + 8 * i : table + 8 * i + 8])
        return data[offset : offset + length]

    entries = [(string(originals, i), string(translations, i)) for i in range(count)]
    charset = "utf-8"
    for source, target in entries:
        if not source:  # the catalogue's header names the encoding of its translations
            found = _CHARSET.search(target)
            if found and found.group(1).lower() != b"charset":
                charset = found.group(1).decode("ascii")
    for source, target in entries:
        if not source:
            continue
        source = source.decode("utf-8", "replace")
        source = source.split(_CONTEXT_SEPARATOR)[-1].split(_PLURAL_SEPARATOR)[0]
        yield source, target.decode(charset, "replace").split(_PLURAL_SEPARATOR)[0]


def catalogue_paths(language, domain):
    _, folders, _ = LANGUAGES[LANGUAGE_CODES.index(language)]
    if not folders:  # English: the sources of every language's catalogue
        folders = sorted({f for _, fs, _ in LANGUAGES for f in fs})
    for folder in folders:
        path = LOCALE_DIR / folder / "LC_MESSAGES" / f"{domain}.mo"
        if path.exists():
            yield path


def english_sources(domains):
    """Every English message of the domains."""
    sources = set()
    for domain in domains:
        for path in catalogue_paths("en", domain):
            sources.update(source for source, _ in read_mo(path))
    return sources


def clean(text):
    return _EMPTY_QUOTES.sub(" ", _MNEMONIC.sub("", _FORMAT.sub(" ", text)))


def words_of(text, code_page):
    """The words of a text as the identifier reads them: 8-bit, cut at its delimiters."""
    encoded = text.encode(code_page, errors="replace")  # "?" is a delimiter
    word = bytearray()
    for byte in encoded:
        if byte in DELIMITERS:
            if word:
                yield bytes(word)
                word = bytearray()
        else:
            word.append(byte)
    if word:
        yield bytes(word)


def lowered(word):
    """Only A-Z change case, as in the identifier."""
    return word.lower() if word.isascii() else bytes(b + 32 if 65 <= b <= 90 else b for b in word)


def messages(language, domains, skip_sources=frozenset()):
    """Yields each distinct message of the language as a list of 8-bit words."""
    code_page = LANGUAGES[LANGUAGE_CODES.index(language)][2]
    seen = set()
    for domain in domains:
        for path in catalogue_paths(language, domain):
            for source, target in read_mo(path):
                if source in seen or source in skip_sources:
                    continue
                seen.add(source)
                if language == "en":
                    yield list(words_of(clean(source), code_page))
                    continue
                if not target or target.strip() == source.strip():
                    continue
                english = {lowered(w) for w in words_of(clean(source), code_page)}
                words = [w for w in words_of(clean(target), code_page) if lowered(w) not in english]
                if words:
                    yield words
