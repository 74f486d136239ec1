#!/usr/bin/python3
"""A ball rolling at constant speed on a board filmed at 25 degrees from its normal.

plan_incline.py DOSSIER
    writes DOSSIER/plan.mp4 (640 x 480, 30 images/s, lossless H.264): a grey 1.0 x 0.5 m board on
    black, a white disc of radius 2 cm rolling away from the camera along its middle, at 0.15 m/s
    from y = 0.05 m to 0.45 m; and
    prints as shell assignments the board's corners in the film (PLAN="x1,y1,...,x4,y4": near left,
    near right, far right, far left; pixel centres at whole numbers), the disc's first place
    (CIBLE), and a scale along the near edge as a single-scale user would draw it (ECHELLE).
"""
import math
import subprocess
import sys

import numpy as np

L, H, CADENCE = 640, 480, 30
LARGEUR, HAUTEUR, RAYON, VITESSE, DEBUT = 1.0, 0.5, 0.02, 0.15, 0.05
N = int(round((0.45 - DEBUT) / VITESSE * CADENCE))

# The camera: 1.6 m from the board's centre, its axis 25 degrees from the board's normal, turned
# about the board's x axis (the far edge shrinks), focal length 800 pixels.
angle = math.radians(25)
centre = np.array([LARGEUR / 2, HAUTEUR / 2, 0.0])
camera = centre + 1.6 * np.array([0.0, -math.sin(angle), math.cos(angle)])
avant = (centre - camera) / np.linalg.norm(centre - camera)
droite = np.array([1.0, 0.0, 0.0])
bas = np.cross(avant, droite)
K = np.array([[800.0, 0, (L - 1) / 2], [0, 800.0, (H - 1) / 2], [0, 0, 1]])
R = np.vstack([droite, bas, avant])
t = -R @ camera
# Board plane (z = 0) to film pixels, and back.
vers_film = K @ np.column_stack([R[:, 0], R[:, 1], t])
vers_plan = np.linalg.inv(vers_film)


def film(x, y):
    u = vers_film @ np.array([x, y, 1.0])
    return u[0] / u[2], u[1] / u[2]


def main(dossier):
    yy, xx = np.mgrid[0:H, 0:L].astype(np.float64)
    p = np.tensordot(vers_plan, np.stack([xx, yy, np.ones_like(xx)]), axes=1)
    px, py = p[0] / p[2], p[1] / p[2]
    fond = np.where((px >= 0) & (px <= LARGEUR) & (py >= 0) & (py <= HAUTEUR), 120.0, 0.0)
    ff = subprocess.Popen(["ffmpeg", "-loglevel", "error", "-y", "-f", "rawvideo", "-pix_fmt", "gray", "-s", f"{L}x{H}",
                           "-r", str(CADENCE), "-i", "-", "-c:v", "libx264", "-qp", "0", "-pix_fmt", "yuv444p",
                           f"{dossier}/plan.mp4"], stdin=subprocess.PIPE)
    k = 4  # samples a pixel side, for the disc's edge
    for n in range(N):
        bx, by = LARGEUR / 2, DEBUT + VITESSE * n / CADENCE
        image = fond.copy()
        cx, cy = film(bx, by)
        x0, x1, y0, y1 = int(cx) - 25, int(cx) + 26, int(cy) - 25, int(cy) + 26
        sy, sx = np.mgrid[y0:y1:1 / k, x0:x1:1 / k]
        sx, sy = sx + (0.5 / k - 0.5), sy + (0.5 / k - 0.5)
        q = np.tensordot(vers_plan, np.stack([sx, sy, np.ones_like(sx)]), axes=1)
        dans = ((q[0] / q[2] - bx) ** 2 + (q[1] / q[2] - by) ** 2 <= RAYON ** 2).astype(np.float64)
        part = dans.reshape(y1 - y0, k, x1 - x0, k).mean(axis=(1, 3))
        image[y0:y1, x0:x1] = image[y0:y1, x0:x1] * (1 - part) + 230 * part
        ff.stdin.write(np.round(image).astype(np.uint8).tobytes())
    ff.stdin.close()
    assert ff.wait() == 0
    coins = [film(0, 0), film(LARGEUR, 0), film(LARGEUR, HAUTEUR), film(0, HAUTEUR)]
    print('PLAN="%s"' % ",".join(f"{x:.3f},{y:.3f}" for x, y in coins))
    cx, cy = film(LARGEUR / 2, DEBUT)
    print(f'CIBLE="{round(cx)},{round(cy)}"')
    # A single scale as a user would draw it: the board's left edge, its height.
    a, b = coins[0], coins[3]
    print(f'ECHELLE="{a[0]:.1f},{a[1]:.1f},{b[0]:.1f},{b[1]:.1f},{HAUTEUR}" ORIGINE="{round(a[0])},{round(a[1])}"')


if __name__ == "__main__":
    main(sys.argv[1])
