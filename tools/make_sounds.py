#!/usr/bin/python3
"""Synthesizes the game's sounds (no samples, no outside sources) and encodes them with sox:
assets/sounds/{button,spawn,collide,gameover}.ogg and title_bgm.ogg (a seamless 32 s loop).

Deterministic: fixed note lists and a seeded noise generator.
Run:  /usr/bin/python3 tools/make_sounds.py   (needs sox with OGG support: apt-get install sox libsox-fmt-all)
"""
import math, os, random, struct, subprocess, tempfile, wave

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "sounds")
SR = 22050


def midi(n):
    return 440.0 * 2 ** ((n - 69) / 12)


def _ogg_crc_table():
    t = []
    for i in range(256):
        r = i << 24
        for _ in range(8):
            r = ((r << 1) ^ 0x04C11DB7) if r & 0x80000000 else (r << 1)
        t.append(r & 0xFFFFFFFF)
    return t


_CRC = _ogg_crc_table()


def fix_serial(path, serial=0x5A41564B):
    """The encoder picks a random stream serial number; set a fixed one (and fix the
    page checksums) so that re-running the tool gives byte-identical files."""
    data = bytearray(open(path, "rb").read())
    pos = 0
    while pos + 27 <= len(data) and data[pos:pos + 4] == b"OggS":
        nseg = data[pos + 26]
        size = 27 + nseg + sum(data[pos + 27:pos + 27 + nseg])
        data[pos + 14:pos + 18] = struct.pack("<I", serial)
        data[pos + 22:pos + 26] = b"\0\0\0\0"
        crc = 0
        for b in data[pos:pos + size]:
            crc = ((crc << 8) & 0xFFFFFFFF) ^ _CRC[((crc >> 24) ^ b) & 0xFF]
        data[pos + 22:pos + 26] = struct.pack("<I", crc)
        pos += size
    open(path, "wb").write(bytes(data))


def write_ogg(name, samples, quality=3):
    peak = max(1e-9, max(abs(s) for s in samples))
    gain = 0.89 / peak
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, name + ".wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1); w.setsampwidth(2); w.setframerate(SR)
            w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s * gain)) * 32767)) for s in samples))
        out = os.path.join(OUT, name + ".ogg")
        subprocess.run(["sox", wav, "-C", str(quality), out], check=True)
        fix_serial(out)
    print(out, os.path.getsize(out), "bytes", f"{len(samples) / SR:.2f} s")


def add_note(buf, t0, freq, dur, amp, decay, harmonics=(1.0, 0.3, 0.1), attack=0.005, wrap=False):
    n0, n = int(t0 * SR), int(dur * SR)
    L = len(buf)
    for i in range(n):
        t = i / SR
        env = min(1.0, t / attack) * math.exp(-t * decay)
        if i > n - 200:
            env *= (n - i) / 200
        s = 0.0
        for h, a in enumerate(harmonics, 1):
            s += a * math.sin(2 * math.pi * freq * h * t)
        k = n0 + i
        if wrap:
            k %= L
        elif k >= L:
            break
        buf[k] += amp * env * s


def add_noise(buf, t0, dur, amp, decay, rng, hp=True, wrap=False):
    n0, n, L = int(t0 * SR), int(dur * SR), len(buf)
    prev = 0.0
    for i in range(n):
        x = rng.uniform(-1, 1)
        y = x - prev if hp else (prev * 0.8 + x * 0.2)
        prev = x if hp else y
        k = (n0 + i) % L if wrap else n0 + i
        if k >= L:
            break
        buf[k] += amp * math.exp(-i / SR * decay) * y


def button():
    b = [0.0] * int(0.06 * SR)
    add_note(b, 0, 1760, 0.06, 1.0, 70, (1.0, 0.2), attack=0.001)
    add_note(b, 0, 2640, 0.03, 0.3, 120, (1.0,), attack=0.001)
    return b


def spawn():
    b = [0.0] * int(0.25 * SR)
    phase = 0.0
    for i in range(len(b)):
        t = i / SR
        f = 420 + 700 * (t / 0.25) ** 0.6
        phase += 2 * math.pi * f / SR
        env = min(1, t / 0.01) * math.exp(-t * 14)
        b[i] = env * (math.sin(phase) + 0.25 * math.sin(2 * phase))
    return b


def collide():
    rng = random.Random(7)
    b = [0.0] * int(0.22 * SR)
    phase = 0.0
    for i in range(len(b)):
        t = i / SR
        f = 150 * math.exp(-t * 6) + 60
        phase += 2 * math.pi * f / SR
        b[i] = math.exp(-t * 22) * math.sin(phase)
    add_noise(b, 0, 0.05, 0.35, 60, rng, hp=False)
    return b


def gameover():
    b = [0.0] * int(1.6 * SR)
    for k, (n, t) in enumerate([(76, 0.0), (72, 0.22), (69, 0.44), (64, 0.7)]):
        dur = 0.9 if k == 3 else 0.5
        add_note(b, t, midi(n), dur, 0.8, 4 if k == 3 else 7, (1.0, 0.45, 0.2, 0.1), attack=0.01)
        add_note(b, t, midi(n) * 1.004, dur, 0.3, 5, (1.0,), attack=0.02)  # slight chorus
    add_note(b, 0.7, midi(40), 0.9, 0.5, 3, (1.0, 0.3))
    return b


def title_music():
    """16 bars of 4/4 at 120 bpm (32 s): I-vi-IV-V in C major with bass, plucked
    arpeggios, a pentatonic melody and soft hats; tails wrap around so the loop is seamless."""
    beat = 0.5
    bars = 16
    L = int(bars * 4 * beat * SR)
    buf = [0.0] * L
    rng = random.Random(2024)
    chords = [(48, [60, 64, 67, 72]), (45, [57, 60, 64, 69]), (41, [53, 57, 60, 65]), (43, [55, 59, 62, 67])]
    arp = [0, 1, 2, 3, 2, 1, 2, 3]
    melody_a = [  # (beat offset in bar, midi, beats) per bar of a 4-bar phrase
        [(0, 76, 1), (1, 79, 1), (2, 76, 0.5), (2.5, 74, 0.5), (3, 72, 1)],
        [(0, 72, 1.5), (1.5, 74, 0.5), (2, 76, 2)],
        [(0, 77, 1), (1, 76, 0.5), (1.5, 74, 0.5), (2, 72, 1), (3, 69, 1)],
        [(0, 71, 1), (1, 74, 1), (2, 79, 2)],
    ]
    melody_b = [
        [(0, 79, 1), (1, 81, 0.5), (1.5, 79, 0.5), (2, 76, 1), (3, 79, 1)],
        [(0, 81, 1), (1, 79, 1), (2, 76, 1), (3, 72, 1)],
        [(0, 77, 1.5), (1.5, 76, 0.5), (2, 74, 1), (3, 72, 1)],
        [(0, 74, 2), (2, 71, 1), (3, 67, 1)],
    ]
    for bar in range(bars):
        t_bar = bar * 4 * beat
        root, notes = chords[bar % 4]
        # bass: root on 1 and 3, fifth on the "and" of 4
        add_note(buf, t_bar, midi(root - 12 + 12), 0.9, 0.55, 3.5, (1.0, 0.5, 0.25), attack=0.01, wrap=True)
        add_note(buf, t_bar + 2 * beat, midi(root), 0.9, 0.5, 3.5, (1.0, 0.5, 0.25), attack=0.01, wrap=True)
        add_note(buf, t_bar + 3.5 * beat, midi(root + 7), 0.4, 0.35, 5, (1.0, 0.5), attack=0.01, wrap=True)
        # arpeggio (from bar 2 on the full pattern; bars 0-1 lighter intro)
        for k, a in enumerate(arp):
            if bar < 2 and k % 2:
                continue
            add_note(buf, t_bar + k * beat / 2, midi(notes[a]), 0.6, 0.22, 6, (1.0, 0.35, 0.12), attack=0.003, wrap=True)
        # melody from bar 4: phrase A, B, A
        if bar >= 4:
            phrase = melody_b if 8 <= bar < 12 else melody_a
            for off, n, beats in phrase[bar % 4]:
                add_note(buf, t_bar + off * beat, midi(n), beats * beat + 0.35, 0.32, 2.5, (1.0, 0.15, 0.05), attack=0.012, wrap=True)
        # soft hats on off-beats
        if bar >= 2:
            for k in range(4):
                add_noise(buf, t_bar + (k + 0.5) * beat, 0.05, 0.06, 70, rng, wrap=True)
    return buf


def main():
    os.makedirs(OUT, exist_ok=True)
    write_ogg("button", button())
    write_ogg("spawn", spawn())
    write_ogg("collide", collide())
    write_ogg("gameover", gameover())
    write_ogg("title_bgm", title_music(), quality=2)


if __name__ == "__main__":
    main()
