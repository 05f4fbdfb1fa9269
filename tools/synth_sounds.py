#!/usr/bin/env python3
"""Synthesises the game's short sounds as 16-bit mono WAV files at 22050 Hz.

The player's footsteps (4), hit grunts (3), a death groan and one heartbeat cycle that loops
cleanly; the world's gong, alarm bell, room noises (creak, knock, drip), a mains hum that loops,
drawer slides and rattle, a switch click, a shattering vase and an item set down; the ghost's
shrieks, wail and drifting loops; the walking enemy's growls, shuffle, blows and death; the
pistol's shots, empty click and reload; door creaks (2), door thuds (2), a door handle, a locked
rattle, an unlock click, an item pick-up and a garage door's roll; a thunder clap for the
lightning lights. The noise is seeded per sound, so running the tool again writes the same files.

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


def partials(length, tones, attack=0.004):
    """Struck metal or a bell: (hz, gain, decay seconds) tones summed, with a short attack."""
    n = int(length * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        s = sum(g * math.exp(-t / d) * math.sin(2 * math.pi * hz * t) for hz, g, d in tones)
        out.append(s * min(1.0, t / attack))
    return out


def gong():
    """A large gong: inharmonic partials, the low ones ringing longest, with a slow shimmer."""
    tones = [(62, 1.0, 2.6), (97, 0.7, 2.0), (141, 0.5, 1.6), (187, 0.35, 1.2), (266, 0.3, 0.8),
             (353, 0.2, 0.5), (512, 0.12, 0.3)]
    out = partials(3.8, tones, attack=0.01)
    for i in range(len(out)):
        out[i] *= 1 + 0.15 * math.sin(2 * math.pi * 3.1 * i / RATE)
    return fade_edges(normalised(out, 0.85), 0.05)


def alarm_bell():
    """One second of an old alarm clock's bell, hammered 16 times; whole strokes, so it loops."""
    n = RATE
    stroke = RATE // 16
    bell = partials(stroke / RATE, [(1870, 1.0, 0.05), (2950, 0.5, 0.03), (4410, 0.25, 0.02)], 0.001)
    return fade_edges(normalised([bell[i % stroke] for i in range(n)], 0.6), 0.002)


def creak(seed):
    """A floorboard or a hinge: a slowly wandering pitch rubbed by rough pulses."""
    rng = random.Random(seed)
    n = int(1.1 * RATE)
    out, phase = [], 0.0
    base = 180 + 80 * rng.random()
    for i in range(n):
        u = i / n
        hz = base * (1 + 0.35 * math.sin(math.pi * u) + 0.05 * rng.uniform(-1, 1))
        phase = (phase + hz / RATE) % 1.0
        rub = 1.0 if phase < 0.12 else 0.0
        out.append(math.sin(math.pi * u) ** 0.7 * (rub - 0.12))
    return fade_edges(normalised(one_pole_lowpass(out, 1600), 0.55))


def knocks(seed, count):
    """Knuckles on wood behind a wall: muffled thuds a little uneven in time."""
    rng = random.Random(seed)
    gap = 0.28
    n = int((count * gap + 0.3) * RATE)
    out = [0.0] * n
    for k in range(count):
        onset = int((k * gap + 0.03 * rng.random()) * RATE)
        hz = 110 + 20 * rng.random()
        for i in range(int(0.18 * RATE)):
            if onset + i >= n:
                break
            t = i / RATE
            out[onset + i] += math.exp(-t / 0.03) * (math.sin(2 * math.pi * hz * t) + 0.3 * rng.uniform(-1, 1))
    return fade_edges(normalised(one_pole_lowpass(out, 900), 0.6))


def drip():
    """A drop falling into water: a quick upward chirp and a small ring."""
    n = int(0.35 * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        hz = 900 + 2200 * min(1.0, t / 0.03)
        phase += hz / RATE
        out.append(math.exp(-t / 0.05) * math.sin(2 * math.pi * phase))
    return fade_edges(normalised(out, 0.45))


def hum():
    """Two seconds of a transformer's mains hum; 50 Hz and its partials fit the loop exactly."""
    n = 2 * RATE
    out = []
    for i in range(n):
        t = i / RATE
        out.append(sum(g * math.sin(2 * math.pi * 50 * k * t) for k, g in ((1, 0.5), (2, 1.0), (3, 0.35), (4, 0.2))))
    return normalised(out, 0.35)


def slide(seed, length, rough, thud):
    """Wood sliding on wood: filtered noise swelling and fading, ending in a knock at the stop."""
    rng = random.Random(seed)
    n = int(length * RATE)
    noise = one_pole_lowpass([rng.uniform(-1, 1) for _ in range(n)], rough)
    out = []
    for i in range(n):
        u = i / n
        t = i / RATE
        stop_t = t - (length - 0.12)
        knock = thud * math.exp(-stop_t / 0.03) * math.sin(2 * math.pi * 95 * stop_t) if stop_t > 0 else 0.0
        out.append(noise[i] * math.sin(math.pi * min(1.0, u / 0.85)) * (0.7 + 0.3 * math.sin(2 * math.pi * 13 * t)) + knock)
    return fade_edges(normalised(out, 0.6))


def rattle():
    """A locked drawer tugged: three quick knocks of wood against its lock."""
    out = knocks(601, 3)
    return [s * (1 + 0.5 * math.sin(2 * math.pi * 370 * i / RATE)) for i, s in enumerate(out)]


def click():
    """A light switch: a sharp tick and the spring's short ring."""
    rng = random.Random(701)
    n = int(0.08 * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        out.append(math.exp(-t / 0.004) * rng.uniform(-1, 1) + 0.4 * math.exp(-t / 0.015) * math.sin(2 * math.pi * 3100 * t))
    return fade_edges(normalised(out, 0.6), 0.001)


def shatter():
    """Pottery breaking: a dull crack, then shards ringing and rattling down for a second."""
    rng = random.Random(801)
    n = int(1.2 * RATE)
    out = [0.0] * n
    crack = one_pole_lowpass([rng.uniform(-1, 1) for _ in range(int(0.08 * RATE))], 3000)
    for i, s in enumerate(crack):
        out[i] += 1.2 * s * math.exp(-i / RATE / 0.02)
    for _ in range(40):
        onset = int(rng.uniform(0.0, 0.9) ** 1.6 * RATE)
        hz = rng.uniform(2200, 6500)
        gain = rng.uniform(0.2, 0.6) * (1 - onset / n)
        for i in range(int(0.06 * RATE)):
            if onset + i >= n:
                break
            t = i / RATE
            out[onset + i] += gain * math.exp(-t / 0.012) * math.sin(2 * math.pi * hz * t)
    return fade_edges(normalised(out, 0.8))


def set_down():
    """An object set down on a shelf: a soft, low tap."""
    rng = random.Random(901)
    n = int(0.2 * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        out.append(math.exp(-t / 0.025) * (math.sin(2 * math.pi * 180 * t) + 0.4 * rng.uniform(-1, 1)))
    return fade_edges(normalised(one_pole_lowpass(out, 2000), 0.55))


def world_sounds(directory):
    write(directory, "gong.wav", gong())
    write(directory, "alarm_bell.wav", alarm_bell())
    write(directory, "creak.wav", creak(401))
    write(directory, "knock.wav", knocks(402, 4))
    write(directory, "drip.wav", drip())
    write(directory, "hum.wav", hum())
    write(directory, "drawer_open.wav", slide(501, 0.55, 1400, 0.5))
    write(directory, "drawer_close.wav", slide(502, 0.45, 1100, 0.9))
    write(directory, "drawer_locked.wav", rattle())
    write(directory, "switch.wav", click())
    write(directory, "shatter.wav", shatter())
    write(directory, "set_down.wav", set_down())
def tick(t, onset, hz, decay):
    """A short metallic tick at onset seconds."""
    d = t - onset
    return math.exp(-d / decay) * math.sin(2 * math.pi * hz * d) if d > 0 else 0.0


def door_creak(seed, length, base_hz):
    """A door's hinge: a slow, rough squeal whose pitch wanders, through a soft filter."""
    rng = random.Random(seed)
    n = int(length * RATE)
    out, phase = [], 0.0
    wobble = [rng.uniform(0.6, 1.4) for _ in range(8)]
    for i in range(n):
        u = i / n
        w = wobble[min(7, int(u * 8))]
        hz = base_hz * (0.8 + 0.4 * u) * w ** 0.3
        # Stick-slip: the hinge catches and lets go many times a second.
        phase = (phase + hz / RATE) % 1.0
        catch = 0.5 + 0.5 * math.sin(2 * math.pi * 23 * i / RATE + 3 * u)
        out.append((2 * phase - 1) * catch * math.sin(math.pi * u) ** 0.7)
    return fade_edges(normalised(one_pole_lowpass(out, 2200), 0.55))


def thud(seed, latch_at):
    """A door meeting its frame: a low knock, rattle of the panel, the latch a moment later."""
    rng = random.Random(seed)
    n = int(0.5 * RATE)
    noise = one_pole_lowpass([rng.uniform(-1, 1) for _ in range(n)], 900)
    out = []
    for i in range(n):
        t = i / RATE
        knock = math.exp(-t / 0.06) * math.sin(2 * math.pi * (60 + 20 * math.exp(-t / 0.02)) * t)
        out.append(knock + 0.5 * noise[i] * math.exp(-t / 0.05) + 0.35 * tick(t, latch_at, 2400, 0.008))
    return fade_edges(normalised(out, 0.8))


def handle():
    """A lever handle pressed and the latch drawn back."""
    n = int(0.35 * RATE)
    out = [tick(i / RATE, 0.01, 1800, 0.01) + 0.7 * tick(i / RATE, 0.2, 1300, 0.015) for i in range(n)]
    return fade_edges(normalised(out, 0.6))


def door_rattle(seed):
    """A locked door tried: the latch knocks in its keep three times."""
    rng = random.Random(seed)
    n = int(0.45 * RATE)
    noise = one_pole_lowpass([rng.uniform(-1, 1) for _ in range(n)], 1500)
    out = []
    for i in range(n):
        t = i / RATE
        s = sum(tick(t, onset, 700 + 150 * k, 0.02) for k, onset in enumerate((0.0, 0.12, 0.25)))
        hits = sum(math.exp(-(t - onset) / 0.015) for onset in (0.0, 0.12, 0.25) if t > onset)
        out.append(s + 0.6 * noise[i] * hits)
    return fade_edges(normalised(out, 0.7))


def unlock():
    """A key turning in a lock: two clicks, the second heavier."""
    n = int(0.4 * RATE)
    out = [0.6 * tick(i / RATE, 0.02, 3000, 0.006) + tick(i / RATE, 0.22, 1600, 0.02) for i in range(n)]
    return fade_edges(normalised(out, 0.65))


def pickup(seed):
    """An item taken: a short rustle with a small bright ring."""
    rng = random.Random(seed)
    n = int(0.3 * RATE)
    noise = one_pole_lowpass([rng.uniform(-1, 1) for _ in range(n)], 3000)
    out = []
    for i in range(n):
        t = i / RATE
        out.append(0.5 * noise[i] * math.exp(-t / 0.05) + 0.4 * tick(t, 0.03, 2600, 0.08))
    return fade_edges(normalised(out, 0.55))


def garage_roll(seed):
    """A garage door rolling on its rails: rumble with a steady tick of the rollers."""
    rng = random.Random(seed)
    n = int(2.5 * RATE)
    rumble = one_pole_lowpass(one_pole_lowpass([rng.uniform(-1, 1) for _ in range(n)], 180), 240)
    out = []
    for i in range(n):
        t = i / RATE
        u = i / n
        ticks = tick(t % 0.18, 0.0, 900, 0.01)
        out.append((rumble[i] * 4 + 0.25 * ticks) * min(1.0, u / 0.08) * min(1.0, (1 - u) / 0.1))
    return fade_edges(normalised(out, 0.7))


def shriek(seed, length, start_hz, end_hz, peak):
    """A ghost's scream: a wavering tone that glides, with a whispered hiss under it."""
    rng = random.Random(seed)
    n = int(length * RATE)
    hiss = one_pole_lowpass([rng.uniform(-1, 1) for _ in range(n)], 4000)
    out, phase = [], 0.0
    for i in range(n):
        u = i / n
        hz = start_hz * (end_hz / start_hz) ** u * (1 + 0.05 * math.sin(2 * math.pi * 7 * i / RATE))
        phase = (phase + hz / RATE) % 1.0
        envelope = min(1.0, u / 0.05) * (1 - u) ** 0.8
        out.append(envelope * (math.sin(2 * math.pi * phase) + 0.35 * math.sin(6 * math.pi * phase) + 0.5 * hiss[i]))
    return fade_edges(normalised(out, peak))


def looped_noise(seed, length, cutoff_hz, pulse_hz, peak):
    """A breathing or shuffling loop: filtered noise swelling at a steady pulse that fits the
    length a whole number of times, so the loop has no seam."""
    rng = random.Random(seed)
    n = int(length * RATE)
    noise = one_pole_lowpass(one_pole_lowpass([rng.uniform(-1, 1) for _ in range(n)], cutoff_hz), cutoff_hz)
    pulses = max(1, round(pulse_hz * length))
    out = [noise[i] * (0.55 + 0.45 * math.sin(2 * math.pi * pulses * i / n) ** 2) for i in range(n)]
    return fade_edges(normalised(out, peak), 0.01)


def gunshot(seed):
    """A pistol crack: a sharp noise burst with a low boom that rings out."""
    rng = random.Random(seed)
    n = int(0.45 * RATE)
    noise = [rng.uniform(-1, 1) for _ in range(n)]
    low = one_pole_lowpass(noise, 300 + 80 * rng.random())
    out = []
    for i in range(n):
        t = i / RATE
        out.append(noise[i] * math.exp(-t / 0.012) + 3.0 * low[i] * math.exp(-t / 0.09))
    return fade_edges(normalised(out, 0.9), 0.001)


def metal_clicks(seed, clicks):
    """Metal clicks at the given times (seconds), each a tiny ringing tick."""
    rng = random.Random(seed)
    n = int((max(clicks) + 0.08) * RATE)
    out = [0.0] * n
    for onset in clicks:
        hz = 2400 + 800 * rng.random()
        for i in range(int(0.05 * RATE)):
            t = i / RATE
            k = int(onset * RATE) + i
            if k < n:
                out[k] += math.exp(-t / 0.006) * (math.sin(2 * math.pi * hz * t) + 0.4 * rng.uniform(-1, 1))
    return fade_edges(normalised(out, 0.6), 0.001)


def thunder():
    """A crack that rolls off into a long low rumble with a few swells."""
    rng = random.Random(700)
    length = 3.2
    n = int(length * RATE)
    noise = [rng.uniform(-1, 1) for _ in range(n)]
    crack = one_pole_lowpass(noise, 1800)
    rumble = one_pole_lowpass(one_pole_lowpass(noise, 90), 120)
    swells = [(0.25, 1.0), (0.9, 0.7), (1.7, 0.45)]
    out = []
    for i in range(n):
        t = i / RATE
        roll = sum(g * math.exp(-((t - at) / 0.35) ** 2) for at, g in swells) + math.exp(-t / 1.2) * 0.5
        out.append(crack[i] * math.exp(-t / 0.08) * 0.6 + rumble[i] * roll * 6)
    return fade_edges(normalised(out, 0.9), 0.02)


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
    world_sounds(directory)
    for k, (start, end) in enumerate(((520, 880), (700, 420), (460, 990)), start=1):
        write(directory, f"ghost_view_{k}.wav", shriek(400 + k, 1.1, start, end, 0.8))
    for k, (start, end) in enumerate(((900, 300), (1100, 500), (800, 260), (1000, 380)), start=1):
        write(directory, f"ghost_attack_{k}.wav", shriek(410 + k, 0.6, start, end, 0.9))
    write(directory, "ghost_end.wav", shriek(420, 2.4, 380, 120, 0.8))
    write(directory, "ghost_walk.wav", looped_noise(430, 2.0, 700, 0.5, 0.35))
    write(directory, "ghost_run.wav", looped_noise(431, 1.0, 1200, 3, 0.5))
    write(directory, "enemy_idle.wav", looped_noise(500, 3.0, 260, 0.67, 0.4))
    write(directory, "enemy_walk.wav", looped_noise(501, 1.2, 900, 2.5, 0.45))
    for k, (start, end) in enumerate(((150, 95), (170, 100), (135, 80)), start=1):
        write(directory, f"enemy_attack_{k}.wav", voice(510 + k, 0.5, start, end, 0.8, 0.85))
    for k, (start, end) in enumerate(((230, 160), (260, 140)), start=1):
        write(directory, f"enemy_damage_{k}.wav", voice(520 + k, 0.3, start, end, 0.6, 0.8))
    write(directory, "enemy_death.wav", voice(530, 1.3, 160, 55, 0.9, 0.85))
    for k in range(1, 4):
        write(directory, f"gun_shot_{k}.wav", gunshot(600 + k))
    write(directory, "gun_empty.wav", metal_clicks(610, [0.0]))
    write(directory, "gun_reload.wav", metal_clicks(611, [0.0, 0.18, 0.42]))
    for k, base in enumerate((310, 240), start=1):
        write(directory, f"door_open_{k}.wav", door_creak(400 + k, 0.9, base))
    for k, latch in enumerate((0.05, 0.08), start=1):
        write(directory, f"door_close_{k}.wav", thud(410 + k, latch))
    write(directory, "door_handle.wav", handle())
    write(directory, "door_locked.wav", door_rattle(420))
    write(directory, "door_unlock.wav", unlock())
    write(directory, "item_pickup.wav", pickup(430))
    write(directory, "garage_door.wav", garage_roll(440))
    write(directory, "thunder.wav", thunder())


if __name__ == "__main__":
    main()
