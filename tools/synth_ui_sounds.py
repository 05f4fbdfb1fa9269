#!/usr/bin/env python3
"""Synthesises the menus' button click: a short, soft wooden tick (a decaying 1.2 kHz tone over a
burst of filtered noise). 16-bit mono WAV at 22050 Hz; the noise is seeded, so runs match.

    python3 tools/synth_ui_sounds.py [OUTPUT_DIR]     (default: content/sounds)
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def click():
    rng = random.Random(7)
    n = int(0.045 * RATE)
    out, low = [], 0.0
    for i in range(n):
        t = i / RATE
        low = 0.7 * low + 0.3 * rng.uniform(-1, 1)
        envelope = math.exp(-t * 120)
        out.append(envelope * (0.6 * math.sin(2 * math.pi * 1200 * t) + 0.4 * low))
    ramp = int(0.002 * RATE)
    for i in range(ramp):
        out[i] *= i / ramp
    top = max(abs(s) for s in out)
    return struct.pack("<%dh" % n, *(int(s / top * 0.45 * 32767) for s in out))


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join("content", "sounds")
    os.makedirs(out_dir, exist_ok=True)
    with wave.open(os.path.join(out_dir, "click.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(click())


if __name__ == "__main__":
    main()
