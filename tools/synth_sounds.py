#!/usr/bin/env python3
"""Synthesises the player's short sounds as 16-bit mono WAV files at 22050 Hz.

Footsteps (4), hit grunts (3), a death groan and one heartbeat cycle that loops cleanly. The
noise is seeded per sound, so running the tool again writes the same files.

    python3 tools/synth_sounds.py [OUTPUT_DIR]     (default: content/sounds)
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def one_pole_lowpass(samples, cutoff_hz):
    """Softens noise into a thud or a breath; cutoff in Hz."""
    a = math.exp(-2 * math.pi * cutoff_hz / RATE)
    out, y = [], 0.0
    for x in samples:
        y = (1 - a) * x + a * y
        out.append(y)
    return out


def normalised(samples, peak):
    top = max(abs(s) for s in samples) or 1.0
    return [s * peak / top for s in samples]


def fade_edges(samples, seconds=0.004):
    """Short ramps at both ends so no clip starts or stops with a click."""
    n = min(int(seconds * RATE), len(samples) // 2)
    for i in range(n):
        g = i / n
        samples[i] *= g
        samples[-1 - i] *= g
    return samples


def footstep(seed):
    rng = random.Random(seed)
    length = 0.22 + 0.04 * rng.random()
    n = int(length * RATE)
    thump_hz = 70 + 30 * rng.random()
    grit_cutoff = 1800 + 1400 * rng.random()
    noise = one_pole_lowpass([rng.uniform(-1, 1) for _ in range(n)], grit_cutoff)
    out = []
    for i in range(n):
        t = i / RATE
        heel = math.exp(-t / 0.035) * math.sin(2 * math.pi * thump_hz * t)
        # The sole lands a moment after the heel.
        sole_t = t - 0.045
        sole = math.exp(-sole_t / 0.05) if sole_t > 0 else 0.0
        out.append(0.9 * heel + noise[i] * (0.6 * math.exp(-t / 0.03) + 0.4 * sole))
    return fade_edges(normalised(out, 0.7))


def voice(seed, length, start_hz, end_hz, breath, peak):
    """A grunt or groan: a falling buzz through a soft filter, with breath noise."""
    rng = random.Random(seed)
    n = int(length * RATE)
    buzz, phase = [], 0.0
    for i in range(n):
        u = i / n
        hz = start_hz * (end_hz / start_hz) ** u * (1 + 0.02 * math.sin(2 * math.pi * 5.5 * i / RATE))
        phase = (phase + hz / RATE) % 1.0
        buzz.append(2 * phase - 1)
    body = one_pole_lowpass(one_pole_lowpass(buzz, 900), 1400)
    air = one_pole_lowpass([rng.uniform(-1, 1) for _ in range(n)], 2500)
    out = []
    for i in range(n):
        u = i / n
        envelope = min(1.0, u / 0.08) * (1 - u) ** 1.5
        out.append(envelope * (body[i] + breath * air[i]))
    return fade_edges(normalised(out, peak))


def heartbeat():
    """One lub-dub at 75 beats a minute; silence at both ends, so the clip loops."""
    n = int(0.8 * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        s = 0.0
        for onset, hz, decay, gain in ((0.02, 55, 0.045, 1.0), (0.27, 70, 0.035, 0.7)):
            d = t - onset
            if d > 0:
                s += gain * math.exp(-d / decay) * math.sin(2 * math.pi * hz * d) * min(1.0, d / 0.006)
        out.append(s)
    return fade_edges(normalised(out, 0.8))


def write(directory, name, samples):
    path = os.path.join(directory, name)
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    print(f"{path}: {len(samples) / RATE:.2f} s, {os.path.getsize(path)} bytes")


def main():
    directory = sys.argv[1] if len(sys.argv) > 1 else os.path.join("content", "sounds")
    os.makedirs(directory, exist_ok=True)
    for k in range(1, 5):
        write(directory, f"footstep_{k}.wav", footstep(100 + k))
    for k, (start, end) in enumerate(((210, 150), (240, 160), (190, 130)), start=1):
        write(directory, f"hit_{k}.wav", voice(200 + k, 0.34, start, end, 0.5, 0.8))
    write(directory, "death.wav", voice(300, 0.85, 200, 90, 0.7, 0.85))
    write(directory, "heartbeat.wav", heartbeat())


if __name__ == "__main__":
    main()
