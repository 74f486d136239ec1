#!/usr/bin/python3
# Recordings as a class makes them, with their pitch known exactly:
#   sons_reels.py fabrique DIR   a sung vowel at 120 Hz with a 2 % vibrato at 5.5 Hz (8-bit), a
#                                plucked string at 110 Hz whose second harmonic is stronger than its
#                                fundamental, decaying into the noise, a 440 Hz fork with 50 Hz hum and
#                                noise 15 dB below it (24-bit stereo), a glide f = 200 + 300 t Hz
#   sons_reels.py vibrato FILE   fits a sine to the "t f" rows of a text table: mean, depth, rate
#   sons_reels.py droite FILE    fits a line: slope, intercept
import os
import sys
import wave

import numpy as np


def ecrit(nom, x, fe, bits, voies=1):
    x = np.clip(x, -1, 1)
    if voies > 1:
        x = np.repeat(x[:, None], voies, axis=1).reshape(-1)
    if bits == 8:
        octets = np.round(x * 127 + 128).astype(np.uint8).tobytes()
    elif bits == 16:
        octets = np.round(x * 32767).astype('<i2').tobytes()
    else:
        v = np.round(x * 8388607).astype('<i4').view(np.uint8).reshape(-1, 4)[:, :3]
        octets = v.tobytes()
    w = wave.open(nom, 'wb')
    w.setnchannels(voies)
    w.setsampwidth(bits // 8)
    w.setframerate(fe)
    w.writeframes(octets)
    w.close()


def fabrique(d):
    alea = np.random.default_rng(2026)
    # The vowel: harmonics of f(t) = 120 (1 + 0.02 sin 2π 5.5 t) weighted by formants at 700, 1220
    # and 2600 Hz, so that the sixth is ten times the fundamental.
    fe = 22050
    t = np.arange(2 * fe) / fe
    phase = 2 * np.pi * np.cumsum(120 * (1 + 0.02 * np.sin(2 * np.pi * 5.5 * t))) / fe
    x = np.zeros_like(t)
    for k in range(1, 40):
        if 120 * k > fe / 2 - 500:
            break
        a = sum(1 / (1 + ((120 * k - f) / b) ** 2) for f, b in ((700, 110), (1220, 120), (2600, 160)))
        x += a / k ** 0.5 * np.sin(k * phase)
    x *= 0.8 / np.max(np.abs(x))
    ecrit(os.path.join(d, 'voyelle.wav'), x + alea.normal(0, 0.004, len(x)), fe, 8)
    # The string: each harmonic dies away faster than the one below.
    fe = 44100
    t = np.arange(3 * fe) / fe
    x = np.zeros_like(t)
    for k, a in enumerate((0.5, 1.0, 0.6, 0.4, 0.3, 0.2, 0.15, 0.1), start=1):
        x += a * np.exp(-t * (0.8 + 0.6 * k)) * np.sin(2 * np.pi * 110 * k * t + k)
    x *= 0.9 / np.max(np.abs(x))
    ecrit(os.path.join(d, 'corde.wav'), x + alea.normal(0, 0.0005, len(x)), fe, 16)
    # The fork.
    t = np.arange(2 * fe) / fe
    ton = 0.5 * np.sin(2 * np.pi * 440 * t)
    bruit = alea.normal(0, np.sqrt(np.mean(ton ** 2)) / 10 ** (15 / 20), len(t))
    ecrit(os.path.join(d, 'diapason.wav'), ton + 0.17 * np.sin(2 * np.pi * 50 * t + 0.3) + bruit, fe, 24, 2)
    # The glide.
    ecrit(os.path.join(d, 'glissando.wav'), 0.6 * np.sin(2 * np.pi * (200 * t + 150 * t ** 2)), fe, 16)


def lignes(fichier):
    rangs = [l.replace(',', '.').split('\t') for l in open(fichier, encoding='utf-8').read().splitlines()[2:] if l]
    return np.array([float(r[0]) for r in rangs]), np.array([float(r[1]) for r in rangs])


def vibrato(fichier):
    t, f = lignes(fichier)
    meilleur = None
    for fv in np.arange(3, 9, 0.001):
        a = np.column_stack([np.ones_like(t), np.sin(2 * np.pi * fv * t), np.cos(2 * np.pi * fv * t)])
        c = np.linalg.lstsq(a, f, rcond=None)[0]
        r = np.sum((a @ c - f) ** 2)
        if meilleur is None or r < meilleur[0]:
            meilleur = (r, fv, c)
    _, fv, c = meilleur
    print(f'{c[0]:.5f} {np.hypot(c[1], c[2]):.5f} {fv:.4f}')


def droite(fichier):
    t, f = lignes(fichier)
    pente, origine = np.polyfit(t, f, 1)
    print(f'{pente:.5f} {origine:.5f}')


{'fabrique': fabrique, 'vibrato': vibrato, 'droite': droite}[sys.argv[1]](sys.argv[2])
