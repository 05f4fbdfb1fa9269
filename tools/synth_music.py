#!/usr/bin/env python3
"""Synthesises the placeholder level music: a low, slowly beating drone that loops cleanly.

Two detuned sines and a soft fifth, with a slow swell; every partial completes whole cycles in the
loop, so the end joins the start without a click. 16-bit mono WAV at 22050 Hz.

    python3 tools/synth_music.py [OUTPUT_DIR]     (default: content/sounds)
"""
import math
import os
import struct
import sys
import wave

RATE = 22050
SECONDS = 8


def drone():
    # Whole cycles per loop: frequencies are multiples of 1/SECONDS.
    partials = [(55.0, 0.5), (55.125, 0.4), (82.5, 0.2), (110.25, 0.08)]
    signal = []
    for i in range(RATE * SECONDS):
        t = i / RATE
        swell = 0.75 + 0.25 * math.sin(2 * math.pi * t / SECONDS)
        signal.append(swell * sum(a * math.sin(2 * math.pi * f * t) for f, a in partials))
    top = max(abs(s) for s in signal)
    return struct.pack("<%dh" % len(signal), *(int(s / top * 0.5 * 32767) for s in signal))


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join("content", "sounds")
    os.makedirs(out_dir, exist_ok=True)
    with wave.open(os.path.join(out_dir, "drone.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(drone())


if __name__ == "__main__":
    main()
