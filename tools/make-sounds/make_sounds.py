#!/usr/bin/env python3
"""Writes the game's sound set as 16-bit mono WAV files: one short effect per sound kind, shaped from tones and
noise, and two background music loops. Deterministic: the same files every run.

usage: make_sounds.py [output-dir]   (default: assets/Sounds next to this tool's repository root)
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def envelope(i, n, attack=0.01, release=0.3):
    t = i / RATE
    length = n / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (length - t) / (release * length)) if release > 0 else 1.0
    return max(0.0, min(a, r))


def tone(freq_from, freq_to, seconds, wave_kind="sine", volume=0.5, attack=0.01, release=0.3):
    n = int(seconds * RATE)
    out, phase = [], 0.0
    for i in range(n):
        f = freq_from + (freq_to - freq_from) * i / max(n - 1, 1)
        phase += 2 * math.pi * f / RATE
        if wave_kind == "square":
            s = 1.0 if math.sin(phase) >= 0 else -1.0
        elif wave_kind == "triangle":
            s = 2 / math.pi * math.asin(math.sin(phase))
        else:
            s = math.sin(phase)
        out.append(s * volume * envelope(i, n, attack, release))
    return out


def noise(seconds, volume=0.5, smooth=0.0, seed=1, attack=0.002, release=0.8):
    rng = random.Random(seed)
    n = int(seconds * RATE)
    out, last = [], 0.0
    for i in range(n):
        last = last * smooth + rng.uniform(-1, 1) * (1 - smooth)
        out.append(last * volume * envelope(i, n, attack, release))
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def notes(sequence, step, kind="triangle", volume=0.35):
    return concat(*[tone(f, f, step, kind, volume, 0.005, 0.5) if f else silence(step) for f in sequence])


def music(melody, bass, step):
    lead = notes(melody, step, "triangle", 0.25)
    low = notes(bass, step * 2, "sine", 0.3)
    loop = mix(lead, low)
    return loop


C4, D4, E4, F4, G4, A4, B4, C5, D5, E5, G5 = 262, 294, 330, 349, 392, 440, 494, 523, 587, 659, 784

SOUNDS = {
    "BackgroundInGame": music([C5, E5, G5, E5, D5, G4, B4, D5, C5, E5, G5, C5, A4, C5, E5, 0] * 2,
                              [C4, G4, A4, F4, C4, G4, F4, G4], 0.25),
    "BackgroundHome": music([E4, G4, C5, G4, A4, C5, E5, C5, F4, A4, C5, A4, G4, B4, D5, 0] * 2,
                            [C4, A4, F4, G4, C4, A4, F4, G4], 0.25),
    "ClickButton": tone(1200, 900, 0.05, "square", 0.3, 0.001, 0.6),
    "CompletePurchase": notes([C5, E5, G5, C5 * 2], 0.09, "square", 0.3),
    "ClaimReward": concat(notes([G4, C5, E5], 0.07, "triangle", 0.4), tone(G5, G5, 0.3, "triangle", 0.4)),
    "WinGame": concat(notes([C5, E5, G5], 0.12, "square", 0.3), tone(C5 * 2, C5 * 2, 0.5, "square", 0.3)),
    "LoseGame": concat(notes([G4, F4, E4], 0.18, "triangle", 0.4), tone(D4, C4 - 40, 0.6, "triangle", 0.4)),
    "ShowPopupWin": tone(500, 1000, 0.2, "sine", 0.4, 0.01, 0.4),
    "ShowPopupLose": tone(500, 250, 0.25, "sine", 0.4, 0.01, 0.4),
    "ManScream": mix(tone(700, 400, 0.8, "square", 0.2, 0.05, 0.4), noise(0.8, 0.1, 0.5, seed=9)),
    "Rolling": noise(1.0, 0.35, 0.95, seed=3, attack=0.1, release=0.3),
    "FlappyBirdFly": concat(*[tone(300, 600, 0.06, "sine", 0.3, 0.002, 0.5) for _ in range(3)]),
    "FlappyBirdHit": mix(tone(300, 120, 0.15, "square", 0.3, 0.001, 0.7), noise(0.1, 0.3, 0.3, seed=4)),
    "CanonAttack": mix(tone(120, 40, 0.35, "sine", 0.6, 0.001, 0.8), noise(0.35, 0.5, 0.6, seed=5)),
    "BombExploxe": mix(tone(90, 30, 0.8, "sine", 0.6, 0.001, 0.9), noise(0.8, 0.6, 0.85, seed=6)),
    "MainFalling": tone(900, 200, 0.6, "sine", 0.35, 0.01, 0.3),
    "WaterSplash": noise(0.5, 0.45, 0.7, seed=7, attack=0.005, release=0.9),
    "TentaclesAppear": mix(tone(80, 160, 0.9, "triangle", 0.4, 0.2, 0.3), noise(0.9, 0.15, 0.9, seed=8)),
    "ThornTrap": mix(tone(2000, 1500, 0.12, "square", 0.2, 0.001, 0.8), noise(0.12, 0.4, 0.0, seed=10)),
    "RockFalling": concat(*[noise(0.12, 0.5, 0.8, seed=11 + i) for i in range(4)]),
}


def write(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "Sounds")
    os.makedirs(target, exist_ok=True)
    for name, samples in SOUNDS.items():
        write(os.path.join(target, name + ".wav"), samples)


if __name__ == "__main__":
    main()
