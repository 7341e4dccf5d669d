#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Vestrano developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Recovers the key of encoded files from the files alone, by letter frequencies.

Usage: bench/key-recovery.py [BUILD_DIR [TRIALS]]   (default build-bench, 200 trials per size)

For each size of text, TRIALS times: a random stretch of bench/lettera.txt, a random key of one
to four printable characters and a random salt; the real vestrano-cli of BUILD_DIR encodes it.
The key is then recovered from the encoded file alone, and the file decoded with it is compared
with what vestrano-cli decodes with the true key. Prints, for each size, how often that worked
and how long the recovery took (median wall and CPU time, and the slowest, on one core).

Why it works: once the salt (written in the file) is taken off, each key position is a separate
single-byte XOR, so each of the key's characters is found alone, among 256, as the one that makes
its share of the text look most like ordinary text.
"""

import math
import os
import random
import statistics
import string
import subprocess
import sys
import tempfile
import time
from pathlib import Path

# Approximate frequencies of the characters of Italian prose, in per cent; the rest of printable
# ASCII and the accented letters are rare, everything else (controls, bytes no text holds) rarer.
FREQUENCIES = {
    " ": 16.0, "e": 9.9, "a": 9.8, "i": 9.5, "o": 8.2, "n": 5.8, "l": 5.5, "r": 5.3,
    "t": 4.7, "s": 4.2, "c": 3.8, "d": 3.1, "p": 2.6, "u": 2.5, "m": 2.1, "v": 1.8,
    "g": 1.4, "h": 1.3, "f": 0.9, "b": 0.8, "z": 0.5, "q": 0.4, ",": 1.0, ".": 0.8,
}
RARE_PRINTABLE = 0.05
RARE_LETTER = 0.2
UNLIKELY = 0.0001


def score_table():
    """A score 0..255 per character code: the scaled logarithm of its frequency."""
    def frequency(code):
        char = bytes([code]).decode("cp1252", errors="replace")
        if char in FREQUENCIES:
            return FREQUENCIES[char]
        if char.lower() in FREQUENCIES and char.isalpha():
            return FREQUENCIES[char.lower()] / 10  # capitals start sentences and names
        if char in "àèéìòùÈ'":
            return RARE_LETTER
        if 32 <= code < 127:
            return RARE_PRINTABLE
        return UNLIKELY

    logs = [math.log(frequency(code)) for code in range(256)]
    low, high = min(logs), max(logs)
    return [round(255 * (value - low) / (high - low)) for value in logs]


SCORES = score_table()


def decode_value(salt, value):
    """The character that the encoded value (already XORed with its key character) stands for,
    as the program's decoder gives it."""
    return value - salt if salt < value else value - salt + 255


def score_tables(salt):
    """For each key character k, a translation table from an encoded value to the score of the
    character it decodes to under k."""
    return [bytes(SCORES[decode_value(salt, value ^ key) & 0xFF] for value in range(256))
            for key in range(256)]


def encoded_values(encoded):
    """The (salt, value) of every encoded character, in the order the key cursor takes them."""
    values = []
    for line in encoded.split(b"\r\n"):
        if len(line) >= 4:
            salt = int(line[:2], 16)
            values += [(salt, int(line[p:p + 2], 16)) for p in range(2, len(line) - 1, 2)]
    return values


def recover_key(encoded):
    """The key, of one to four bytes, that makes the encoded text read most like Italian."""
    values = encoded_values(encoded)
    tables = {salt: score_tables(salt) for salt in {salt for salt, _ in values}}
    best_key, best_score = b"", -1.0
    for length in range(1, 5):
        key, total = bytearray(), 0
        for position in range(length):
            share = values[position::length]
            by_salt = {salt: bytes(v for s, v in share if s == salt) for salt in tables}
            scores = [sum(sum(chars.translate(tables[salt][k])) for salt, chars in by_salt.items())
                      for k in range(256)]
            k = max(range(256), key=scores.__getitem__)
            key.append(k)
            total += scores[k]
        # A longer key can only fit at least as well (it repeats a shorter one, or overfits a
        # short text): it must fit clearly better per character to be taken.
        average = total / max(len(values), 1)
        if average > best_score + 1.0:
            best_key, best_score = bytes(key), average
    return best_key


def decode(encoded, key):
    """The text that the encoded file decodes to under key, as the program decodes it."""
    cursor, lines = 0, []
    for line in encoded.split(b"\r\n")[:11]:
        text = bytearray()
        if line:
            salt = int(line[:2], 16)
            for p in range(2, len(line) - 1, 2):
                text.append(decode_value(salt, int(line[p:p + 2], 16) ^ key[cursor]) & 0xFF)
                cursor = (cursor + 1) % len(key)
        lines.append(bytes(text))
    return b"".join(line + b"\r\n" for line in lines)


def vestrano_cli(build):
    for line in (Path(build) / "bench-programs.sh").read_text().splitlines():
        if line.startswith("vestrano_cli="):
            return line.split("=", 1)[1].strip("'")
    sys.exit(f"{build} is not a build with the benchmarks; see bench/README.md")


def texts(sample, size, rng):
    """A random stretch of the sample: a number of whole lines, or a number of characters."""
    lines = sample.splitlines()
    if size.endswith(" lines"):
        count = int(size.split()[0])
        start = rng.randrange(len(lines) - count + 1)
        return "\n".join(lines[start:start + count]) + "\n"
    count = int(size.split()[0])
    line = rng.choice([line for line in lines if len(line) >= count])
    start = rng.randrange(len(line) - count + 1)
    return line[start:start + count] + "\n"


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build-bench"
    quick = os.environ.get("VESTRANO_BENCH_QUICK") == "1"
    trials = int(sys.argv[2]) if len(sys.argv) > 2 else (2 if quick else 200)
    cli = vestrano_cli(build)
    sample = (Path(__file__).parent / "lettera.txt").read_text(encoding="utf-8")
    rng = random.Random(1)
    key_characters = string.ascii_letters + string.digits + string.punctuation
    with tempfile.TemporaryDirectory() as folder:
        source, coded, key_file = (Path(folder) / name for name in ("t.txt", "t.cod", "key"))
        for size in ("11 lines", "3 lines", "40 characters", "21 characters"):
            found, times, cpu_times, characters = 0, [], [], []
            for _ in range(trials):
                text = texts(sample, size, rng)
                key = "".join(rng.choice(key_characters) for _ in range(rng.randint(1, 4)))
                source.write_text(text, encoding="cp1252")
                key_file.write_text(key + "\n", encoding="utf-8")
                # --bytes: the text is compared as the Windows-1252 bytes the cipher works on.
                subprocess.run([cli, "encode", "--bytes", "--salt", str(rng.randrange(255)),
                                "--key-file", str(key_file), str(source), str(coded)], check=True)
                expected = subprocess.run([cli, "decode", "--bytes", "--key-file", str(key_file),
                                           str(coded), "-"], check=True, capture_output=True).stdout
                encoded = coded.read_bytes()
                if decode(encoded, key.encode("cp1252")) != expected:
                    sys.exit("this script decodes otherwise than vestrano-cli")
                started, cpu_started = time.perf_counter(), time.process_time()
                recovered = recover_key(encoded)
                times.append((time.perf_counter() - started) * 1000)
                cpu_times.append((time.process_time() - cpu_started) * 1000)
                found += decode(encoded, recovered) == expected
                characters.append(len(text) - text.count("\n"))
            print(f"{size:14} ({min(characters)}-{max(characters)} characters): "
                  f"key recovered {found}/{trials}, median {statistics.median(times):.1f} ms "
                  f"(CPU {statistics.median(cpu_times):.1f} ms), slowest {max(times):.1f} ms")


if __name__ == "__main__":
    main()
