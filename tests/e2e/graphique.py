#!/usr/bin/python3
"""Draws a graph with matplotlib, as users' graphs are drawn, and prints where its axes lie.

graphique.py lineaire|loglog|pieges|croisees|marques|photo FICHIER.png

Prints, as shell assignments, the pixels (column, row from the top) of the calibration points
computed from the plotting transform: ORIGINE="px,py,x0,y0", AXE_X="px,py,value",
AXE_Y="px,py,value", DEPART="px,py" (a pixel at the middle of the blue curve), and the axis ranges
XMIN XMAX YMIN YMAX. The blue curve is the one to extract: y = 2 sin x + 0.5 x on linear axes,
y = 3 x^1.5 on log-log axes; a red curve crosses it, over a grid. "pieges" sets the traps of
printed graphs in the curve's own colour: y = sin x + 0.3 x with a gap in its ink from 4 to 4.3, a
data cross just off the curve in that gap, a dashed line of the same colour crossing it, a legend
drawn over it, and its ink ending at x = 9 short of the frame. "croisees": two curves of one
colour crossing four times, once at a shallow angle: y = sin x + 0.3 x (DEPART) and
y = 0.5 sin(0.7 x + 1) + 0.3 x + 0.1 (DEPART2). "marques": eight red crosses with error bars of
several lengths around a black curve, with a red label and a red line; DEPART is on a cross,
MARQUES lists every cross's true centre in pixels ("px,py;px,py...", pixel centres at whole
numbers, as the program counts them). "photo": the linear graph as photographed at a slight
angle, its top 3 % narrower than its bottom, under light that falls off by a quarter; CADRE gives
the plotting frame's corners in it (bottom left, bottom right, top right, top left: pixel centres
at whole numbers) and the calibration points are moved with the picture.
"""
import math
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

genre, fichier = sys.argv[1], sys.argv[2]
fig, ax = plt.subplots(figsize=(8, 6), dpi=100)
if genre in ("lineaire", "photo"):
    xs = [i / 100 for i in range(0, 1001)]
    ax.plot(xs, [2 * math.sin(x) + 0.5 * x for x in xs], color="#1f77b4", linewidth=2)
    ax.plot(xs, [3 * math.cos(x) + 2 for x in xs], color="#d62728", linewidth=2)
    ax.set_xlim(-0.5, 10.5)
    ax.set_ylim(-2.5, 7.5)
    origine, fin_x, fin_y = (0.0, 0.0), (10.0, 0.0), (0.0, 5.0)
    depart = (5.0, 2 * math.sin(5.0) + 2.5)
elif genre == "pieges":
    f = lambda x: math.sin(x) + 0.3 * x
    xs = [i / 200 for i in range(0, 1801)]
    ax.plot(xs, [f(x) if not 4.0 < x < 4.3 else float("nan") for x in xs], color="#1f77b4", linewidth=2, label="mesures")
    ax.plot([0, 10], [3.2, 0.2], color="#1f77b4", linewidth=2, linestyle="--", label="modèle")
    ax.plot([4.15, 1.0], [f(4.15) + 0.35, f(1.0) - 0.6], color="#1f77b4", linestyle="none", marker="x", markersize=10,
            markeredgewidth=2)
    ax.legend(loc="upper left", fontsize=14)
    ax.set_xlim(-0.5, 10.5)
    ax.set_ylim(-1.5, 4.5)
    origine, fin_x, fin_y = (0.0, 0.0), (10.0, 0.0), (0.0, 4.0)
    depart = (7.0, f(7.0))
elif genre == "croisees":
    f = lambda x: math.sin(x) + 0.3 * x
    g = lambda x: 0.5 * math.sin(0.7 * x + 1) + 0.3 * x + 0.1
    xs = [i / 200 for i in range(0, 2001)]
    ax.plot(xs, [f(x) for x in xs], color="#1f77b4", linewidth=2)
    ax.plot(xs, [g(x) for x in xs], color="#1f77b4", linewidth=2)
    ax.set_xlim(-0.5, 10.5)
    ax.set_ylim(-1.5, 4.5)
    origine, fin_x, fin_y = (0.0, 0.0), (10.0, 0.0), (0.0, 4.0)
    depart = (7.0, f(7.0))
    depart2 = (4.5, g(4.5))
elif genre == "marques":
    f = lambda x: math.sin(x) + 0.3 * x
    xs = [i / 200 for i in range(0, 2001)]
    ax.plot(xs, [f(x) for x in xs], color="black", linewidth=1.5)
    mx = [0.7, 1.9, 3.1, 4.3, 5.6, 6.8, 8.1, 9.3]
    my = [f(x) + 0.3 * math.sin(3 * x) for x in mx]
    erreurs = [0.2, 0.35, 0.15, 0.4, 0.25, 0.3, 0.2, 0.45]
    ax.plot([6.5, 9.5], [-1.0, -1.0], color="red", linewidth=2)
    ax.text(0.5, 3.8, "mesures", color="red", fontsize=16)
    ax.set_xlim(-0.5, 10.5)
    ax.set_ylim(-1.5, 4.5)
    origine, fin_x, fin_y = (0.0, 0.0), (10.0, 0.0), (0.0, 4.0)
    depart = (mx[3], my[3])
else:
    xs = [10 ** (i / 200) for i in range(0, 401)]
    ax.loglog(xs, [3 * x**1.5 for x in xs], color="#1f77b4", linewidth=2)
    ax.loglog(xs, [20 * x**0.5 for x in xs], color="#ff7f0e", linewidth=2)
    ax.set_xlim(0.8, 130)
    ax.set_ylim(1, 10000)
    origine, fin_x, fin_y = (1.0, 1.0), (100.0, 1.0), (1.0, 1000.0)
    depart = (10.0, 3 * 10**1.5)
ax.grid(True, which="both", color="#b0b0b0", linewidth=0.8)
ax.set_xlabel("x")
ax.set_ylabel("y")
fig.savefig(fichier)
hauteur = fig.canvas.get_width_height()[1]
if genre == "marques":
    # The crosses and their error bars drawn here, antialiased at their exact places (eight times
    # finer, then averaged), so that their centres are known to a fraction of a pixel: Agg would
    # move each mark to a whole pixel.
    import numpy as np
    from PIL import Image, ImageDraw

    K = 8
    fond = Image.open(fichier).convert("RGB")
    calque = Image.new("L", (fond.width * K, fond.height * K), 0)
    dessin = ImageDraw.Draw(calque)
    centres = []
    for x, y, e in zip(mx, my, erreurs):
        dx, dy = ax.transData.transform((x, y))
        cx, cy = dx - 0.5, hauteur - dy - 0.5  # pixel (i, j) spans i - 0.5 .. i + 0.5
        centres.append((cx, cy))
        ux, uy = (cx + 0.5) * K, (cy + 0.5) * K
        bras, barre = 6 * K, (ax.transData.transform((x, y + e))[1] - dy) * K
        dessin.line([(ux - bras, uy - bras), (ux + bras, uy + bras)], fill=255, width=2 * K)
        dessin.line([(ux - bras, uy + bras), (ux + bras, uy - bras)], fill=255, width=2 * K)
        dessin.line([(ux, uy - barre), (ux, uy + barre)], fill=255, width=int(1.5 * K))
        for bout in (uy - barre, uy + barre):
            dessin.line([(ux - 4 * K, bout), (ux + 4 * K, bout)], fill=255, width=int(1.5 * K))
    alpha = np.asarray(calque, dtype=np.float64).reshape(fond.height, K, fond.width, K).mean(axis=(1, 3)) / 255
    rouge = np.array([214, 39, 40], dtype=np.float64)
    image = np.asarray(fond, dtype=np.float64)
    image = image * (1 - alpha[..., None]) + rouge * alpha[..., None]
    Image.fromarray(np.round(image).astype(np.uint8)).save(fichier)


def pixel(p):
    dx, dy = ax.transData.transform(p)
    return math.floor(dx), math.floor(hauteur - dy)


if genre == "photo":
    import numpy as np
    from PIL import Image

    brut = Image.open(fichier).convert("RGB")
    W, H = brut.size
    def homographie(de, vers):
        a = []
        for (x, y), (X, Y) in zip(de, vers):
            a.append([x, y, 1, 0, 0, 0, -x * X, -y * X, X])
            a.append([0, 0, 0, x, y, 1, -x * Y, -y * Y, Y])
        a = np.array(a, dtype=np.float64)
        h = np.linalg.solve(a[:, :8], a[:, 8])
        return np.append(h, 1).reshape(3, 3)
    def applique(h, x, y):
        u = h @ np.array([x, y, 1.0])
        return u[0] / u[2], u[1] / u[2]
    bords = [(0, 0), (W, 0), (W, H), (0, H)]  # pixel edges
    vise = [(0.015 * W, 0), (0.985 * W, 0), (W, H), (0, H)]
    vers_photo = homographie(bords, vise)
    vers_brut = homographie(vise, bords)
    photo = brut.transform((W, H), Image.Transform.PERSPECTIVE, tuple((vers_brut / vers_brut[2, 2]).flatten()[:8]),
                           Image.Resampling.BICUBIC, fillcolor=(255, 255, 255))
    yy, xx = np.mgrid[0:H, 0:W]
    lumiere = (0.78 + 0.22 * xx / W) * (0.9 + 0.1 * yy / H)
    photo = Image.fromarray(np.clip(np.asarray(photo, dtype=np.float64) * lumiere[..., None], 0, 255).round().astype(np.uint8))
    photo.save(fichier)
    def pixel(p):  # noqa: F811 - the data point's place in the photo, pixel centres at whole numbers
        dx, dy = ax.transData.transform(p)
        x, y = applique(vers_photo, dx, hauteur - dy)
        return math.floor(x), math.floor(y)
    coins = []
    for u, v in ((0, 0), (1, 0), (1, 1), (0, 1)):
        dx, dy = ax.transAxes.transform((u, v))
        x, y = applique(vers_photo, dx, hauteur - dy)
        coins.append(f"{x - 0.5:.3f},{y - 0.5:.3f}")
    print(f'CADRE="{",".join(coins)}"')

o, px, py, d = pixel(origine), pixel(fin_x), pixel(fin_y), pixel(depart)
print(f'ORIGINE="{o[0]},{o[1]},{origine[0]},{origine[1]}"')
print(f'AXE_X="{px[0]},{px[1]},{fin_x[0]}"')
print(f'AXE_Y="{py[0]},{py[1]},{fin_y[1]}"')
print(f'DEPART="{d[0]},{d[1]}"')
if genre == "marques":
    print(f'MARQUES="{";".join(f"{cx:.3f},{cy:.3f}" for cx, cy in centres)}"')
if genre == "croisees":
    d2 = pixel(depart2)
    print(f'DEPART2="{d2[0]},{d2[1]}"')
x0, x1 = ax.get_xlim()
y0, y1 = ax.get_ylim()
print(f"XMIN={x0} XMAX={x1} YMIN={y0} YMAX={y1}")
