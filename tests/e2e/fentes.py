#!/usr/bin/python3
"""A photographed double-slit pattern with known light, and the truth of a profile on it.

fentes.py images DOSSIER
    franges.jpg    the pattern as a camera gives it: red laser light, tilted 3 degrees, vignetting,
                   noise, coded with gamma 2.2 and clipped (the centre at 1.64 times full scale),
                   JPEG quality 92 with 4:2:0 chroma;
    lin16.raw      the same light, linear, 16 bits a channel (RGB, big-endian), for ImageMagick;
    gris16.raw     its red channel alone, 16-bit grey;
    vrai.npy       the light before coding (red channel, 1 = full scale).
fentes.py verite DOSSIER Y M
    one line per column x of the horizontal profile at row Y averaged over 2M+1 rows: whether any
    sample of the band is truly clipped, and the profile of the 16-bit twin as ImageJ computes it
    (mean over the rows of (R+G+B)/3, over full scale): "x sature I_rvb16 I_gris16".
"""
import sys

import numpy as np
from PIL import Image

L, H = 1600, 1000
VERT, BLEU = 0.08, 0.05  # the other channels' share of the light


def lumiere():
    y, x = np.mgrid[0:H, 0:L].astype(np.float64)
    cx, cy = L / 2 + 0.3, H / 2 - 0.2
    a = np.radians(3.0)
    u = (x - cx) * np.cos(a) + (y - cy) * np.sin(a)
    interfrange, largeur = 40.0, 400.0
    enveloppe = np.sinc(u / largeur) ** 2
    franges = np.cos(np.pi * u / interfrange) ** 2
    r2 = ((x - cx) ** 2 + (y - cy) ** 2) / (cx ** 2 + cy ** 2)
    vignettage = 1 - 0.3 * r2
    rng = np.random.default_rng(38)
    i = 1.64 * enveloppe * franges * vignettage + 0.01 + rng.normal(0, 0.004, (H, L))
    return np.maximum(i, 0)


def images(dossier):
    i = lumiere()
    rvb = np.stack([i, VERT * i, BLEU * i], axis=-1)
    code = np.round(255 * np.clip(rvb, 0, 1) ** (1 / 2.2)).astype(np.uint8)
    Image.fromarray(code, "RGB").save(f"{dossier}/franges.jpg", quality=92, subsampling=2)
    lin = np.round(65535 * np.clip(rvb, 0, 1)).astype(">u2")
    lin.tofile(f"{dossier}/lin16.raw")
    lin[:, :, 0].copy().tofile(f"{dossier}/gris16.raw")
    np.save(f"{dossier}/vrai.npy", i)


def verite(dossier, y, m):
    i = np.load(f"{dossier}/vrai.npy")
    bande = i[y - m:y + m + 1, :]
    sature = (bande >= 1).any(axis=0)
    lin = np.round(65535 * np.clip(np.stack([bande, VERT * bande, BLEU * bande], axis=-1), 0, 1))
    rvb16 = lin.sum(axis=2).mean(axis=0) / 3 / 65535
    gris16 = lin[:, :, 0].mean(axis=0) / 65535
    for x in range(L):
        print(x, int(sature[x]), repr(float(rvb16[x])), repr(float(gris16[x])))


if __name__ == "__main__":
    if sys.argv[1] == "images":
        images(sys.argv[2])
    else:
        verite(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
