"""Synthesises the game's music and sound effects into assets/audio/ as WAV files.

Everything here is made from sine, triangle and square waves, filtered noise and
envelopes, with a fixed random seed, so the same script always writes the same
files. Run it again after changing a sound: scripts/make-audio
"""
import io
import math
import random
import struct
import wave

RATE = 22050
SEED = 20240601
rng = random.Random(SEED)


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix_into(buf, src, at, gain=1.0):
    start = int(at * RATE)
    if start + len(src) > len(buf):
        buf.extend([0.0] * (start + len(src) - len(buf)))
    for i, s in enumerate(src):
        buf[start + i] += s * gain


def envelope(n, attack, decay, sustain, release):
    a, d, r = int(attack * RATE), int(decay * RATE), int(release * RATE)
    out = []
    for i in range(n):
        if i < a:
            e = i / max(a, 1)
        elif i < a + d:
            e = 1 - (1 - sustain) * (i - a) / max(d, 1)
        else:
            e = sustain
        if i > n - r:
            e *= max(0.0, (n - i) / max(r, 1))
        out.append(e)
    return out


def tone(freq, seconds, shape="sine", attack=0.005, decay=0.08, sustain=0.6, release=0.05, slide=1.0):
    n = int(seconds * RATE)
    env = envelope(n, attack, decay, sustain, release)
    out, phase = [], 0.0
    for i in range(n):
        f = freq * (slide ** (i / max(n, 1)))
        phase += f / RATE
        p = phase % 1.0
        if shape == "sine":
            v = math.sin(2 * math.pi * p)
        elif shape == "triangle":
            v = 4 * abs(p - 0.5) - 1
        elif shape == "square":
            v = 0.6 if p < 0.5 else -0.6
        else:  # a soft saw
            v = 2 * p - 1
        out.append(v * env[i])
    return out


def noise(seconds, attack=0.002, decay=0.05, sustain=0.0, release=0.02, lowpass=0.3):
    n = int(seconds * RATE)
    env = envelope(n, attack, decay, sustain, release)
    out, y = [], 0.0
    for i in range(n):
        y += lowpass * ((rng.random() * 2 - 1) - y)
        out.append(y * env[i])
    return out


def note(name):
    # "A4" style names to Hz.
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semis + 12 * (octave - 4)) / 12)


def kick():
    return [s * 1.2 for s in tone(120, 0.25, "sine", 0.001, 0.15, 0.0, 0.05, slide=0.35)]


def hat():
    return noise(0.06, 0.001, 0.04, 0.0, 0.01, lowpass=0.9)


def snare():
    a = noise(0.18, 0.001, 0.12, 0.0, 0.03, lowpass=0.6)
    b = tone(190, 0.18, "triangle", 0.001, 0.08, 0.0, 0.03)
    return [x * 0.8 + y * 0.4 for x, y in zip(a, b)]


def song(chords, melody, bpm, bars, lead="triangle", drums=True):
    beat = 60.0 / bpm
    buf = silence(bars * 4 * beat)
    for bar in range(bars):
        chord = chords[bar % len(chords)]
        t0 = bar * 4 * beat
        # Bass on each beat, the chord's root an octave down.
        for b in range(4):
            mix_into(buf, tone(note(chord[0]) / 2, beat * 0.9, "sine", 0.005, 0.1, 0.7, 0.05), t0 + b * beat, 0.35)
        # A gentle arpeggio in eighths.
        for e in range(8):
            f = note(chord[e % len(chord)]) * (2 if e % 4 == 3 else 1)
            mix_into(buf, tone(f, beat * 0.45, "sine", 0.005, 0.1, 0.3, 0.1), t0 + e * beat / 2, 0.12)
        if drums:
            for b in range(4):
                mix_into(buf, kick() if b % 2 == 0 else snare(), t0 + b * beat, 0.35 if b % 2 == 0 else 0.2)
                mix_into(buf, hat(), t0 + b * beat + beat / 2, 0.12)
    # The tune over the chords: (beat offset, note or None, length in beats).
    t = 0.0
    total = bars * 4
    while t < total:
        for start, pitch, length in melody:
            at = t + start
            if at >= total:
                break
            if pitch:
                mix_into(buf, tone(note(pitch), length * beat * 0.95, lead, 0.01, 0.1, 0.5, 0.08), at * beat, 0.22)
        t += 16
    return buf


def wav(samples, peak=0.8):
    """16-bit mono WAV bytes, scaled so the loudest sample reaches `peak`."""
    top = max(1e-9, max(abs(s) for s in samples))
    k = peak / top
    data = io.BytesIO()
    with wave.open(data, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * k)) * 32767)) for s in samples))
    return data.getvalue()


def build(out):
    """Writes every sound into assets/audio/; returns how many."""
    rng.seed(SEED)  # the same noise on every run, however often this is called
    names = []

    def write(name, samples, peak=0.8):
        out.bytes("audio/%s.wav" % name, wav(samples, peak))
        names.append(name)

    # ---- music: loops that end where they begin ----
    write("menu_music", song([["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"]],
                             [(0, "E5", 1), (1, "G5", 1), (2, "A5", 2), (4, "G5", 1), (5, "E5", 1), (6, "D5", 2),
                              (8, "C5", 1), (9, "D5", 1), (10, "E5", 2), (12, "D5", 2), (14, None, 2)],
                             112, 4), peak=0.6)
    write("level_select_music", song([["F3", "A3", "C4"], ["G3", "B3", "D4"], ["E3", "G3", "B3"], ["A3", "C4", "E4"]],
                                     [(0, "A4", 2), (2, "C5", 2), (4, "B4", 1), (5, "G4", 1), (6, "E4", 2),
                                      (8, "F4", 2), (10, "A4", 2), (12, "G4", 4)],
                                     100, 4, lead="sine"), peak=0.6)
    write("gameplay_music", song([["D4", "F4", "A4"], ["Bb3", "D4", "F4"], ["C4", "E4", "G4"], ["A3", "C#4", "E4"]],
                                 [(0, "D5", 1), (1, "F5", 1), (2, "A5", 1), (3, "F5", 1), (4, "G5", 2), (6, "E5", 2),
                                  (8, "F5", 1), (9, "E5", 1), (10, "D5", 2), (12, "C#5", 2), (14, "E5", 2)],
                                 124, 8, lead="square"), peak=0.55)

    # ---- effects ----
    write("click", tone(1400, 0.05, "sine", 0.001, 0.03, 0.0, 0.01))
    coin = tone(note("B5"), 0.08, "square", 0.001, 0.05, 0.6, 0.01)
    mix_into(coin, tone(note("E6"), 0.3, "square", 0.001, 0.1, 0.4, 0.15), 0.07)
    write("coin", coin)
    write("kick", [a + b for a, b in zip(kick(), noise(0.25, 0.001, 0.06, 0.0, 0.02, lowpass=0.5))])
    write("punch", [a * 0.7 + b for a, b in zip(tone(90, 0.2, "sine", 0.001, 0.1, 0.0, 0.05, slide=0.5),
                                                noise(0.2, 0.001, 0.05, 0.0, 0.02, lowpass=0.4))])
    write("splash", noise(0.9, 0.01, 0.5, 0.1, 0.3, lowpass=0.25))
    write("whoosh", [s * math.sin(math.pi * i / (0.6 * RATE)) for i, s in enumerate(noise(0.6, 0.05, 0.3, 0.5, 0.2, lowpass=0.08))])
    horn = tone(note("A3"), 0.7, "saw", 0.02, 0.1, 0.8, 0.1)
    write("horn", [a + 0.7 * b for a, b in zip(horn, tone(note("C#4"), 0.7, "saw", 0.02, 0.1, 0.8, 0.1))])
    for i, (a, b) in enumerate([("C5", "E5"), ("E5", "G5"), ("G5", "C6")]):
        happy = tone(note(a), 0.15, "triangle", 0.005, 0.05, 0.6, 0.05)
        mix_into(happy, tone(note(b), 0.3, "triangle", 0.005, 0.1, 0.5, 0.15), 0.12)
        write("happy%d" % (i + 1), happy)
    for i in range(5):
        step = noise(0.12, 0.001, 0.05, 0.0, 0.02, lowpass=0.2 + 0.05 * i)
        write("hoof%d" % (i + 1), [a + b for a, b in zip(step, tone(70 + 8 * i, 0.12, "sine", 0.001, 0.06, 0.0, 0.02))])
    heal = silence(0)
    for k, n in enumerate(["C5", "E5", "G5", "C6"]):
        mix_into(heal, tone(note(n), 0.5, "sine", 0.01, 0.2, 0.3, 0.2), 0.08 * k, 0.5)
    write("heal", heal)
    write("rub", [s * (0.6 + 0.4 * math.sin(2 * math.pi * 6 * i / RATE)) for i, s in enumerate(noise(1.0, 0.05, 0.1, 0.8, 0.1, lowpass=0.5))])
    win = silence(0)
    for k, n in enumerate(["C5", "E5", "G5", "C6", "G5", "C6"]):
        mix_into(win, tone(note(n), 0.3 if k < 5 else 0.8, "square", 0.005, 0.1, 0.5, 0.1), 0.14 * k, 0.5)
    write("win", win)
    lose = silence(0)
    for k, n in enumerate(["G4", "F#4", "F4", "E4"]):
        mix_into(lose, tone(note(n), 0.35 if k < 3 else 0.9, "triangle", 0.01, 0.1, 0.6, 0.2), 0.3 * k, 0.5)
    write("lose", lose)
    write("hit", [a + b for a, b in zip(tone(300, 0.3, "square", 0.001, 0.1, 0.2, 0.1, slide=0.3),
                                         noise(0.3, 0.001, 0.1, 0.0, 0.05, lowpass=0.6))])
    write("shot", noise(0.25, 0.001, 0.08, 0.0, 0.05, lowpass=0.8))
    write("throw", [s * math.sin(math.pi * i / (0.3 * RATE)) for i, s in enumerate(noise(0.3, 0.01, 0.1, 0.5, 0.1, lowpass=0.15))])
    write("pickup", tone(note("E5"), 0.25, "sine", 0.002, 0.1, 0.3, 0.1, slide=2.0))
    # The coaster's run, looped while it rides: a rolling rumble with the rail joints
    # clacking under it, four to the second.
    rumble = [s * (0.7 + 0.3 * math.sin(2 * math.pi * 0.5 * i / RATE))
              for i, s in enumerate(noise(4.0, 0.0, 0.0, 1.0, 0.0, lowpass=0.04))]
    for k in range(16):
        mix_into(rumble, noise(0.05, 0.001, 0.03, 0.0, 0.01, lowpass=0.5), 0.25 * k, 0.35)
    write("coaster_ride", rumble, peak=0.6)
    return len(names)
