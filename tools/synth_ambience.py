#!/usr/bin/python3
"""Synthesises the sound of each place: a looping ambience and a music loop for "Music1".

content/sounds/ambience/PLACE.ogg and content/sounds/music/PLACE.ogg for the places house, wood,
hospital, lake, school, lighthouse, menu and end; mono, 22050 Hz, Ogg Vorbis (a WAV of these
lengths would be ten times the size).

Every loop joins its end to its start without a click: tones complete whole cycles in the loop
(their frequencies are snapped to multiples of one over its length), swells and gusts are periodic
in it, noise beds are cross-faded from their overrun into their start, and single sounds (creaks,
owls, drips, thunder) that run past the end carry on at the start. The room sounds come from
synth_sounds.py. The noise is seeded per loop, so running the tool again writes the same sounds.

    /usr/bin/python3 tools/synth_ambience.py [CONTENT_DIR]     (default: content; needs python3-numpy and oggenc)
"""
import os
import subprocess
import sys
import tempfile

import numpy as np

import synth_sounds as sounds
from synth_sounds import RATE

AMBIENCE_SECONDS = 20
MUSIC_SECONDS = 24


class Loop:
    """A mono loop of a whole number of samples that sounds are mixed into."""

    def __init__(self, seconds, seed):
        self.n = int(seconds * RATE)
        self.seconds = self.n / RATE
        self.t = np.arange(self.n) / RATE
        self.rng = np.random.default_rng(seed)
        self.samples = np.zeros(self.n)

    def hz(self, f):
        """The nearest frequency that completes whole cycles in the loop."""
        return max(1, round(f * self.seconds)) / self.seconds

    def periodic(self, cycles_per_loop, depth=1.0):
        """A smooth random wobble, 0..1, that repeats once per loop: gusts, swells, moods."""
        knots = self.rng.random(cycles_per_loop)
        x = self.t / self.seconds * cycles_per_loop
        i = np.floor(x).astype(int)
        f = x - i
        f = f * f * (3 - 2 * f)
        return 1 - depth + depth * (knots[i % cycles_per_loop] * (1 - f) + knots[(i + 1) % cycles_per_loop] * f)

    def noise(self, cutoff_hz, passes=2, highpass_hz=None, fade=1.0):
        """Filtered noise as long as the loop; its overrun is cross-faded into its start."""
        f = int(fade * RATE)
        raw = list(self.rng.uniform(-1, 1, self.n + f))
        y = raw
        for _ in range(passes):
            y = sounds.one_pole_lowpass(y, cutoff_hz)
        y = np.array(y)
        if highpass_hz:
            y = y - np.array(sounds.one_pole_lowpass(list(y), highpass_hz))
        # The same loudness whatever the filter, so that the gains mix by ear.
        y *= 0.25 / (np.sqrt(np.mean(y * y)) or 1)
        w = np.sin(np.linspace(0, np.pi / 2, f))
        out = y[:self.n].copy()
        out[:f] = y[:f] * w + y[self.n:self.n + f] * np.cos(np.linspace(0, np.pi / 2, f))
        return out

    def tone(self, f, phase=0.0):
        return np.sin(2 * np.pi * self.hz(f) * self.t + phase)

    def add(self, signal, gain=1.0):
        self.samples += gain * np.asarray(signal)

    def place(self, sound, at_seconds, gain=1.0):
        """A single sound from at_seconds on; what runs past the end carries on at the start."""
        s = np.asarray(sound, dtype=float) * gain
        start = int(at_seconds * RATE) % self.n
        idx = (start + np.arange(len(s))) % self.n
        np.add.at(self.samples, idx, s)

    def scatter(self, make, count, gain, spread=0.25):
        """count sounds spaced about evenly over the loop, each made by make(k)."""
        for k in range(count):
            at = (k + 0.5 + spread * self.rng.uniform(-1, 1)) * self.seconds / count
            self.place(make(k), at, gain * (0.7 + 0.3 * self.rng.random()))

    def finished(self, peak):
        return self.samples / (np.abs(self.samples).max() or 1) * peak


# --- ambience ---------------------------------------------------------------------------------

def wind(loop, strength, gusts, cutoff=420):
    """A moaning wind: low noise swelling in gusts, with a faint whistle that wanders in pitch."""
    gust = loop.periodic(gusts, 0.8) ** 1.5
    body = loop.noise(cutoff) * gust
    whistle_hz = loop.hz(310 + 60 * loop.rng.random())
    # The whistle's pitch drifts twice a loop; the drift is periodic, so the phase ends whole.
    phase = 2 * np.pi * whistle_hz * loop.t + 4 * np.sin(2 * np.pi * 2 * loop.t / loop.seconds)
    whistle = np.sin(phase) * gust ** 2 * 0.08
    loop.add(body + whistle, strength)


def rain(loop, strength, drops):
    """Rain on leaves: hiss of fine drops and louder single patters."""
    hiss = loop.noise(3000, passes=2, highpass_hz=700)
    loop.add(hiss * loop.periodic(3, 0.3), strength * 0.5)
    click = np.exp(-np.arange(int(0.012 * RATE)) / (0.002 * RATE))
    for _ in range(drops):
        loop.place(click * loop.rng.uniform(-1, 1, len(click)), loop.rng.random() * loop.seconds,
                   strength * 1.5 * loop.rng.random())


def owl(loop, seed):
    """A tawny owl: a hoot, a pause, a long wavering hoo-hoo-hoooo."""
    rng = np.random.default_rng(seed)
    base = 360 + 40 * rng.random()
    out = np.zeros(int(2.6 * RATE))
    for onset, length, fall in ((0.0, 0.35, 0.94), (1.0, 0.18, 0.97), (1.3, 0.9, 0.9)):
        n = int(length * RATE)
        u = np.arange(n) / n
        hz = base * fall ** u * (1 + 0.015 * np.sin(2 * np.pi * 9 * u * length))
        phase = 2 * np.pi * np.cumsum(hz) / RATE
        env = np.sin(np.pi * u) ** 0.6
        start = int(onset * RATE)
        out[start:start + n] += env * (np.sin(phase) + 0.2 * np.sin(2 * phase))
    return sounds.one_pole_lowpass(list(out), 1500)


def lapping(loop, strength, waves):
    """Water slapping the shore: low noise bursts at each wave, with a trickle after."""
    swell = loop.periodic(waves, 1.0) ** 3
    loop.add(loop.noise(350) * (0.25 + swell), strength)
    loop.add(loop.noise(2400, passes=1, highpass_hz=500) * swell ** 2, strength * 0.3)


def surf(loop, strength, waves):
    """Storm surf on rocks: a roar that builds to each breaker and seethes away."""
    phase = (loop.t / loop.seconds * waves) % 1.0
    breaker = np.where(phase < 0.15, phase / 0.15, np.exp(-(phase - 0.15) / 0.35))
    loop.add(loop.noise(600) * (0.35 + breaker), strength)
    loop.add(loop.noise(3500, passes=1, highpass_hz=700) * breaker ** 2, strength * 0.4)


def clock(loop, strength):
    """A wall clock: tick and tock a second apart, tock a little lower."""
    t = np.arange(int(0.08 * RATE)) / RATE
    for k in range(int(loop.seconds)):
        hz = 2300 if k % 2 == 0 else 1900
        tick = np.array([sounds.tick(x, 0.0, hz, 0.006) + 0.5 * sounds.tick(x, 0.0, hz * 1.51, 0.004) for x in t])
        loop.place(tick, k + 0.05, strength)


def room_tone(loop, strength):
    """The low rumble of an empty building."""
    loop.add(loop.noise(120), strength)


def creaks(loop, count, gain, first_seed):
    loop.scatter(lambda k: sounds.creak(first_seed + k), count, gain)


def ambience_house(loop):
    room_tone(loop, 0.25)
    wind(loop, 0.55, 4)
    creaks(loop, 3, 0.5, 900)
    loop.place(sounds.knocks(910, 2), loop.seconds * 0.62, 0.2)


def ambience_wood(loop):
    wind(loop, 0.35, 3, cutoff=700)
    rain(loop, 0.35, 500)
    loop.scatter(lambda k: owl(loop, 920 + k), 2, 0.45, spread=0.1)


def ambience_hospital(loop):
    mains = np.array(sounds.hum())  # two seconds: whole cycles of 50 Hz
    loop.add(np.tile(mains, loop.n // len(mains) + 1)[:loop.n] * loop.periodic(5, 0.25), 0.45)
    # A fluorescent tube's buzz, coming and going.
    loop.add(sum(loop.tone(100 * k) / k for k in (1, 2, 3, 5)) * loop.periodic(7, 0.9) ** 4, 0.05)
    room_tone(loop, 0.2)
    loop.scatter(lambda k: sounds.drip(), 7, 0.5, spread=0.4)
    loop.place(sounds.knocks(930, 1), loop.seconds * 0.4, 0.25)


def ambience_lake(loop):
    lapping(loop, 0.6, 7)
    wind(loop, 0.35, 3, cutoff=500)
    loop.scatter(lambda k: sounds.drip(), 3, 0.15)


def ambience_school(loop):
    room_tone(loop, 0.3)
    clock(loop, 0.5)
    loop.place(sounds.knocks(940, 3), loop.seconds * 0.3, 0.35)
    loop.place(sounds.knocks(941, 2), loop.seconds * 0.78, 0.25)
    creaks(loop, 1, 0.3, 945)


def ambience_lighthouse(loop):
    surf(loop, 0.55, 3)
    wind(loop, 0.6, 5, cutoff=800)
    rain(loop, 0.3, 900)
    loop.place(sounds.thunder(), loop.seconds * 0.35, 0.9)
    # A second roll further off: the same clap with its crack muffled.
    loop.place(sounds.one_pole_lowpass(sounds.thunder(), 300), loop.seconds * 0.8, 0.5)


def ambience_menu(loop):
    room_tone(loop, 0.2)
    wind(loop, 0.3, 2)
    creaks(loop, 1, 0.25, 950)


def ambience_end(loop):
    """Dawn after the storm: a light breeze and water far off."""
    wind(loop, 0.25, 2, cutoff=300)
    lapping(loop, 0.2, 4)


# --- music ------------------------------------------------------------------------------------

def pad(loop, notes, gain, detune=0.15, harmonics=5, brightness=0.6):
    """A drone of notes (Hz): each a few soft harmonics, doubled detune Hz sharp so that it beats."""
    for hz in notes:
        for f in (hz, hz + detune):
            for h in range(1, harmonics + 1):
                loop.add(loop.tone(f * h, loop.rng.random() * 6.283), gain * brightness ** (h - 1) / len(notes))


def chimes(loop, notes, gain, decay=2.5):
    """Single struck notes (a music box, a far bell), one after another over the loop."""
    for k, hz in enumerate(notes):
        tones = [(hz, 1.0, decay), (hz * 2.01, 0.3, decay / 3), (hz * 3.02, 0.12, decay / 6)]
        at = (k + 0.3) * loop.seconds / len(notes)
        loop.place(sounds.partials(decay * 3, tones, 0.005), at, gain)


def breath(loop, gain, cutoff=300, swells=3):
    loop.add(loop.noise(cutoff) * loop.periodic(swells, 0.9), gain)


def swell(loop, cycles, depth):
    loop.samples *= loop.periodic(cycles, depth)


def note(name):
    """Equal-tempered Hz of a note name such as "D2" or "Bb3"."""
    semitones = {"C": -9, "C#": -8, "Db": -8, "D": -7, "Eb": -6, "E": -5, "F": -4, "F#": -3, "Gb": -3, "G": -2,
                 "Ab": -1, "A": 0, "Bb": 1, "B": 2}
    return 440 * 2 ** ((semitones[name[:-1]] + 12 * (int(name[-1]) - 4)) / 12)


def music_house(loop):
    """D minor, low and close: the house breathing."""
    pad(loop, [note(n) for n in ("D2", "A2", "F3")], 0.5)
    swell(loop, 3, 0.5)
    breath(loop, 0.08)


def music_wood(loop):
    """E phrygian: the flat second rubbing against the root under the trees."""
    pad(loop, [note(n) for n in ("E2", "B2", "F3")], 0.5, detune=0.25, brightness=0.45)
    swell(loop, 2, 0.6)
    breath(loop, 0.12, cutoff=500)


def music_hospital(loop):
    """A tritone on C# with a glassy high tone that trembles: cold and wrong."""
    pad(loop, [note(n) for n in ("C#2", "G2")], 0.5, brightness=0.5)
    glass = sum(loop.tone(note(n)) for n in ("G6", "C#7")) * (0.6 + 0.4 * loop.tone(6))
    loop.add(glass * loop.periodic(4, 1.0) ** 2, 0.05)
    swell(loop, 4, 0.4)


def music_lake(loop):
    """A minor with an added ninth, slow as water; a far bell now and then."""
    pad(loop, [note(n) for n in ("A1", "E2", "B2")], 0.5, detune=0.1, brightness=0.5)
    swell(loop, 2, 0.7)
    chimes(loop, [note("E4"), note("C4")], 0.12, decay=3.5)


def music_school(loop):
    """F minor under a music box that plays a few notes and stops."""
    pad(loop, [note(n) for n in ("F2", "C3", "Ab3")], 0.4, brightness=0.4)
    swell(loop, 3, 0.4)
    chimes(loop, [note(n) for n in ("C6", "Ab5", "F5", "Db6", "C6", "G5")], 0.1, decay=1.2)


def music_lighthouse(loop):
    """Bb, deep, with a pulse like a heart under the storm: the chase."""
    pad(loop, [note(n) for n in ("Bb1", "F2", "Db3")], 0.5, brightness=0.55)
    pulse = loop.tone(1.5) * 0.5 + 0.5  # 90 beats a minute
    loop.samples *= 0.6 + 0.4 * pulse ** 4
    loop.add(loop.tone(note("Bb1") / 2) * pulse ** 8, 0.35)
    breath(loop, 0.1, cutoff=250, swells=6)


def music_menu(loop):
    """G minor, soft and distant: the house from outside."""
    pad(loop, [note(n) for n in ("G2", "D3", "Bb3")], 0.4, detune=0.1, brightness=0.4)
    swell(loop, 2, 0.5)
    chimes(loop, [note("D5"), note("Bb4"), note("G4")], 0.05, decay=3.0)


def music_end(loop):
    """C with an A under it at the close: sad, but at rest."""
    pad(loop, [note(n) for n in ("C2", "G2", "E3", "A3")], 0.45, detune=0.08, brightness=0.45)
    swell(loop, 2, 0.35)
    chimes(loop, [note(n) for n in ("E5", "G5", "C5")], 0.06, decay=3.5)


PLACES = ("house", "wood", "hospital", "lake", "school", "lighthouse", "menu", "end")
AMBIENCE = dict(zip(PLACES, (ambience_house, ambience_wood, ambience_hospital, ambience_lake, ambience_school,
                             ambience_lighthouse, ambience_menu, ambience_end)))
MUSIC = dict(zip(PLACES, (music_house, music_wood, music_hospital, music_lake, music_school, music_lighthouse,
                          music_menu, music_end)))


def encode(samples, path):
    """Writes the loop as Ogg Vorbis through a 16-bit WAV (oggenc keeps the exact length)."""
    with tempfile.TemporaryDirectory() as scratch:
        sounds.write(scratch, "loop.wav", list(samples))
        subprocess.run(["oggenc", "--quiet", "-q", "1", "-o", path, os.path.join(scratch, "loop.wav")], check=True)
    print(f"{path}: {len(samples) / RATE:.1f} s, {os.path.getsize(path)} bytes")


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content"))
    for kind, makers, seconds, peak, seed in (("ambience", AMBIENCE, AMBIENCE_SECONDS, 0.7, 0),
                                              ("music", MUSIC, MUSIC_SECONDS, 0.6, 1000)):
        folder = os.path.join(content, "sounds", kind)
        os.makedirs(folder, exist_ok=True)
        for k, place in enumerate(PLACES):
            loop = Loop(seconds, seed + k)
            makers[place](loop)
            encode(loop.finished(peak), os.path.join(folder, place + ".ogg"))


if __name__ == "__main__":
    main()
