#!/usr/bin/env python3
"""Makes the language identifier's trigram score table from Debian's message catalogues.

    tools/trigrams/install_catalogues.sh      # once: the packages that hold the catalogues
    tools/trigrams/make_trigram_table.py      # writes data/trigrams/trigram_scores.inc

A key is a word's last three letters (fewer for a shorter word) as the identifier forms
them from 8-bit text. The keys are taken in turns, each language adding its most frequent
key not yet taken, until the table holds its number of keys of each length. A language has
an entry for a key when the key is more than a rare slip in its text; the entries share 99
points out in proportion to how often each language uses the key, per word of its text, so
a key of one language scores 99 for it. A language that uses a key only rarely gets an
explicit 0: a missing entry averages in as -99 and would swamp the language's average.
The rows in pinned_rows.txt are taken as they stand.
"""

import argparse
import collections
from pathlib import Path

import catalogues

KEYS_PER_LENGTH = {1: 42, 2: 191, 3: 2724}
SHARED_POINTS = 99
MOST_LANGUAGES_PER_KEY = 12
HIGHEST_FIRST_CODE = 0xFE
OUTPUT = catalogues.DATA_DIR / "trigram_scores.inc"

HEADER = """\
// The trigram score table, made by tools/trigrams/make_trigram_table.py from Debian's
// message catalogues (data/trigrams/catalogues.txt). Do not edit: run the generator.
//
// One row per key, sorted by key:
//
//   { c1, c2, c3, { English, French, German, Spanish, Italian, Dutch, Swedish, Danish,
//                   Norwegian, Portuguese, Finnish, Indonesian, Turkish, Russian, Greek } }
//
// c1 to c3 are the key's 8-bit letter codes, 0 after the letters of a shorter word; each
// score is 0 to 99, or kNoScore where the language does not use the key.
"""


def key_of(word):
    """The last three letters, padded with 0 to three codes."""
    tail = catalogues.lowered(word)[-3:]
    return tuple(tail) + (0,) * (3 - len(tail))


def key_length(key):
    return 3 - key.count(0)


def count_keys(domains):
    """Per language: how often each key ends a word, and how many words there are."""
    counts = []
    for code in catalogues.LANGUAGE_CODES:
        language = collections.Counter()
        for words in catalogues.messages(code, domains):
            language.update(key_of(w) for w in words)
        counts.append(language)
    return counts


def can_be_key(key):
    return 0 < key[0] <= HIGHEST_FIRST_CODE


def uses(count, total, min_count, min_rate):
    """Whether a language uses a key more than by a rare slip."""
    return count >= min_count and count / total >= min_rate


def select_keys(counts, totals, pinned, min_count, min_rate):
    """Takes keys in turns, each language its most frequent one not yet taken."""
    selected = set(pinned)
    for length, wanted in KEYS_PER_LENGTH.items():
        ranked = [
            [
                k
                for k, n in c.most_common()
                if key_length(k) == length and can_be_key(k) and uses(n, total, min_count, min_rate)
            ]
            for c, total in zip(counts, totals)
        ]
        taken = sum(1 for k in selected if key_length(k) == length)
        cursors = [0] * len(ranked)
        while taken < wanted:
            progressed = False
            for i, keys in enumerate(ranked):
                while cursors[i] < len(keys) and keys[cursors[i]] in selected:
                    cursors[i] += 1
                if cursors[i] < len(keys) and taken < wanted:
                    selected.add(keys[cursors[i]])
                    taken += 1
                    progressed = True
            if not progressed:
                break
    return selected


def share_points(weights):
    """Splits 99 points in proportion to the weights, largest remainders first."""
    total = sum(weights.values())
    exact = {i: SHARED_POINTS * w / total for i, w in weights.items()}
    points = {i: int(x) for i, x in exact.items()}
    left = SHARED_POINTS - sum(points.values())
    for i in sorted(exact, key=lambda i: (points[i] - exact[i], i))[:left]:
        points[i] += 1
    return points


def score_row(key, counts, totals, min_count, min_rate):
    """The scores of the languages that really use the key."""
    rates = {}
    for i, c in enumerate(counts):
        n = c.get(key, 0)
        if uses(n, totals[i], min_count, min_rate):
            rates[i] = n / totals[i]
    most = sorted(rates, key=lambda i: -rates[i])[:MOST_LANGUAGES_PER_KEY]
    return share_points({i: rates[i] for i in most})


def read_pinned():
    """pinned_rows.txt: the key, then language code and score pairs."""
    rows = {}
    path = catalogues.DATA_DIR / "pinned_rows.txt"
    for line in path.read_text(encoding="utf-8").splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split()
        key = key_of(fields[0].encode("cp1252"))
        rows[key] = {
            catalogues.LANGUAGE_CODES.index(code): int(score)
            for code, score in zip(fields[1::2], fields[2::2])
        }
    return rows


def write_table(rows, path):
    lines = [HEADER]
    for key in sorted(rows):
        scores = ", ".join(
            str(rows[key][i]) if i in rows[key] else "kNoScore"
            for i in range(len(catalogues.LANGUAGES))
        )
        lines.append("{0x%02X, 0x%02X, 0x%02X, {%s}},\n" % (*key, scores))
    path.write_text("".join(lines))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", type=Path, default=OUTPUT)
    parser.add_argument("--min-count", type=int, default=2, help="least uses for an entry")
    parser.add_argument("--min-rate", type=float, default=2e-5, help="least uses per word")
    args = parser.parse_args()

    pinned = read_pinned()
    counts = count_keys(catalogues.read_catalogues_list()["train"])
    totals = [sum(c.values()) for c in counts]
    rows = {}
    for key in select_keys(counts, totals, pinned, args.min_count, args.min_rate):
        rows[key] = pinned.get(key) or score_row(key, counts, totals, args.min_count, args.min_rate)
    write_table(rows, args.output)
    per_language = [sum(1 for v in rows.values() if i in v) for i in range(len(totals))]
    print(f"{len(rows)} keys; per language:", dict(zip(catalogues.LANGUAGE_CODES, per_language)))


if __name__ == "__main__":
    main()
