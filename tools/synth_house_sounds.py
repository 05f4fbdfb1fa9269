#!/usr/bin/python3
"""Writes the house's own sounds: the music box in Mira's room (a lullaby in A minor, plucked
comb tines with a faint mechanism tick) and Mira's voice at the last visit (the same tune hummed,
breathy and far away).

    /usr/bin/python3 tools/synth_house_sounds.py [CONTENT_DIR]     (default: content; needs python3-numpy and oggenc)
"""
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from synth_ambience import encode  # noqa: E402
from synth_sounds import RATE  # noqa: E402

# The lullaby: (MIDI note, beats); 0 is a rest.
TUNE = [(69, 1), (72, 1), (76, 2), (74, 1), (72, 1), (71, 2), (69, 1), (71, 1), (72, 1), (76, 1), (74, 3), (0, 1),
        (69, 1), (72, 1), (76, 2), (77, 1), (76, 1), (74, 2), (72, 1), (71, 1), (69, 4)]


def frequency(note):
    return 440.0 * 2 ** ((note - 69) / 12)


def tine(f, seconds):
    """A struck steel tine: a bright partial that dies fast over a purer one that rings."""
    t = np.arange(int(seconds * RATE)) / RATE
    tone = np.sin(2 * np.pi * f * t) * np.exp(-t * 2.2) + 0.35 * np.sin(2 * np.pi * f * 2.76 * t) * np.exp(-t * 9)
    return tone * np.minimum(1, t * 400)


def hum(f, seconds, rng):
    """A soft hum: a few harmonics with vibrato, breath noise, slow attack and release."""
    t = np.arange(int(seconds * RATE)) / RATE
    phase = 2 * np.pi * np.cumsum(f * (1 + 0.006 * np.sin(2 * np.pi * 5.2 * t))) / RATE
    voice = np.sin(phase) + 0.3 * np.sin(2 * phase) + 0.12 * np.sin(3 * phase)
    breath = np.convolve(rng.standard_normal(t.size), np.ones(30) / 30, mode="same") * 0.25
    envelope = np.minimum(1, t / 0.12) * np.minimum(1, (seconds - t) / 0.2)
    return (voice + breath) * envelope


def music_box():
    beat = 0.42
    length = sum(b for _, b in TUNE) * beat + 2.0
    out = np.zeros(int(length * RATE))
    at = 0.0
    for note, beats in TUNE:
        if note:
            sound = tine(frequency(note + 12), 2.0)
            start = int(at * RATE)
            out[start:start + sound.size] += sound[: out.size - start]
        # The mechanism: a dry tick on every beat.
        for k in range(beats):
            start = int((at + k * beat) * RATE)
            tick = np.exp(-np.arange(200) / 25) * np.sin(np.arange(200) * 2.9)
            out[start:start + 200] += 0.08 * tick[: out.size - start]
        at += beats * beat
    return out


def mira(rng):
    beat = 0.55
    out = np.zeros(int((sum(b for _, b in TUNE) * beat + 1.5) * RATE))
    at = 0.0
    for note, beats in TUNE:
        if note:
            sound = hum(frequency(note), beats * beat * 0.95, rng)
            start = int(at * RATE)
            out[start:start + sound.size] += sound[: out.size - start]
        at += beats * beat
    # Far away: the highs dulled and a short echo from the empty rooms.
    out = np.convolve(out, np.ones(6) / 6, mode="same")
    delay = int(0.23 * RATE)
    out[delay:] += 0.35 * out[:-delay]
    return out


def write(path, samples, peak=0.7):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    encode(samples / max(1e-9, np.abs(samples).max()) * peak, path)


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else "content"
    rng = np.random.default_rng(18)
    write(os.path.join(content, "sounds", "house", "music_box.ogg"), music_box())
    write(os.path.join(content, "sounds", "house", "mira.ogg"), mira(rng), peak=0.5)


if __name__ == "__main__":
    main()
