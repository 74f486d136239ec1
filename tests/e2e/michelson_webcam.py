#!/usr/bin/python3
"""Michelson rings as a webcam films them, with the true phase of every frame.

michelson_webcam.py derive FILM.avi VRAI.txt
    640 x 480 at 30 images/s, 17 s: still, 12.5 fringes forward, still, 4.25 back, still; the
    camera's automatic gain drifting 30 % over the film, noise of sigma 4, a 7 Hz vibration of 0.1
    fringe; MJPEG as webcams send it.
michelson_webcam.py rapide FILM.avi VRAI.txt
    The same rings at 15 images/s with a passage too fast for that rate (up to 0.6 fringe a frame).
michelson_webcam.py fenetre FILM.avi VRAI.txt
    For the window, which plays the film as its webcam from the moment it connects and needs time
    to be set up: 30 s at 30 images/s, the rings still for 13 s, then 12.5 fringes forward and 4.25
    back with the vibration, still again from 25 s; the gain drifting all along; a magenta border
    shows where the picture lies on the screen.
michelson_webcam.py fenetre-rapide FILM.avi VRAI.txt
    The same, the rings still for 13 s then 10 fringes in 1.2 s (up to 0.44 fringe a frame), still
    again from 14.2 s: a passage too fast to count.

The two points to read: (470, 240) and (320, 78), on rings 60 degrees apart. VRAI.txt: a line per
frame, "t phase" with the phase in fringes (positive forward).
"""
import math
import subprocess
import sys

import numpy as np

L, H = 640, 480
POINTS = ((470, 240), (320, 78))
RHO = 150.0  # ring radius of one fringe: psi = (r / RHO)^2


def rampe(t, debut, duree, fringes):
    """Fringes travelled by a smooth start and stop over [debut, debut + duree]."""
    u = min(max((t - debut) / duree, 0.0), 1.0)
    return fringes * (1 - math.cos(math.pi * u)) / 2


def phase_derive(t):
    return rampe(t, 1, 10, 12.5) - rampe(t, 12, 4, 4.25) + 0.1 * math.sin(2 * math.pi * 7 * t)


def phase_rapide(t):
    # 1 s still, then a passage whose speed climbs to 9 fringes a second (0.6 a frame) and back.
    return rampe(t, 1, 2.5, 11.25) + 0.1 * math.sin(2 * math.pi * 3 * t)


def phase_fenetre(t):
    vibration = 0.1 * math.sin(2 * math.pi * 7 * t) * math.sin(math.pi * min(max((t - 13) / 12, 0.0), 1.0)) ** 2
    return rampe(t, 13, 8, 12.5) - rampe(t, 22, 3, 4.25) + vibration


def phase_fenetre_rapide(t):
    return rampe(t, 13, 1.2, 10)


def film(chemin, vrai, cadence, duree, phase, derive, bord=False):
    y, x = np.mgrid[0:H, 0:L].astype(np.float64)
    psi = ((x - L / 2) ** 2 + (y - H / 2) ** 2) / RHO ** 2
    rng = np.random.default_rng(38)
    n = int(round(duree * cadence))
    ff = subprocess.Popen(["ffmpeg", "-loglevel", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgb24" if bord else "gray",
                           "-s", f"{L}x{H}", "-r", str(cadence), "-i", "-", "-c:v", "mjpeg", "-q:v", "4", "-pix_fmt",
                           "yuvj444p" if bord else "yuvj422p", chemin], stdin=subprocess.PIPE)
    cadre = (x < 4) | (y < 4) | (x >= L - 4) | (y >= H - 4)
    with open(vrai, "w") as v:
        for k in range(n):
            t = k / cadence
            p = phase(t)
            g = 1 + derive * t / duree
            i = g * (110 + 80 * np.cos(2 * np.pi * (psi - p))) + rng.normal(0, 4, (H, L))
            octets = np.clip(np.round(i), 0, 255).astype(np.uint8)
            if bord:
                octets = np.stack([octets] * 3, axis=-1)
                octets[cadre] = (255, 0, 255)
            ff.stdin.write(octets.tobytes())
            v.write(f"{t!r} {p!r}\n")
    ff.stdin.close()
    assert ff.wait() == 0


if __name__ == "__main__":
    if sys.argv[1] == "derive":
        film(sys.argv[2], sys.argv[3], 30, 17, phase_derive, 0.3)
    elif sys.argv[1] == "rapide":
        film(sys.argv[2], sys.argv[3], 15, 5, phase_rapide, 0.3)
    elif sys.argv[1] == "fenetre":
        film(sys.argv[2], sys.argv[3], 30, 30, phase_fenetre, 0.3, bord=True)
    else:
        film(sys.argv[2], sys.argv[3], 30, 20, phase_fenetre_rapide, 0.3, bord=True)
