#!/usr/bin/env python3
"""Makes the language identifier's evaluation samples from the held-out message catalogues.

    tools/trigrams/make_language_samples.py   # writes engine/detect/tests/data/language_samples/

Each sample is 60 consecutive words of one language's held-out messages, one sample a line,
in UTF-8; a file per language, named by its code. The table generator never reads these
catalogues, and a message whose English source also occurs in a training catalogue is left
out, so no sample holds text the table was made from. The samples are spread evenly over
all the samples there are.
"""

import argparse
from pathlib import Path

import catalogues

WORDS_PER_SAMPLE = 60
OUTPUT = Path(__file__).resolve().parents[2] / "engine/detect/tests/data/language_samples"


def samples_of(language, domains, training_sources):
    code_page = catalogues.LANGUAGES[catalogues.LANGUAGE_CODES.index(language)][2]
    words = [
        w.decode(code_page)
        for message in catalogues.messages(language, domains, training_sources)
        for w in message
    ]
    return [
        " ".join(words[i : i + WORDS_PER_SAMPLE])
        for i in range(0, len(words) - WORDS_PER_SAMPLE + 1, WORDS_PER_SAMPLE)
    ]


def spread(items, wanted):
    if wanted <= 0 or wanted >= len(items):
        return items
    return [items[i * len(items) // wanted] for i in range(wanted)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", type=Path, default=OUTPUT)
    parser.add_argument("--per-language", type=int, default=16, help="0 for every sample")
    args = parser.parse_args()

    lists = catalogues.read_catalogues_list()
    training_sources = frozenset(catalogues.english_sources(lists["train"]))
    args.output.mkdir(parents=True, exist_ok=True)
    for language in catalogues.LANGUAGE_CODES:
        samples = samples_of(language, lists["held-out"], training_sources)
        chosen = spread(samples, args.per_language)
        (args.output / f"{language}.txt").write_text("".join(s + "\n" for s in chosen), "utf-8")
        print(f"{language}: {len(chosen)} of {len(samples)} samples")


if __name__ == "__main__":
    main()
