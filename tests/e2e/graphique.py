#!/usr/bin/python3
"""Draws a graph with matplotlib, as users' graphs are drawn, and prints where its axes lie.

graphique.py lineaire|loglog|pieges FICHIER.png

Prints, as shell assignments, the pixels (column, row from the top) of the calibration points
computed from the plotting transform: ORIGINE="px,py,x0,y0", AXE_X="px,py,value",
AXE_Y="px,py,value", DEPART="px,py" (a pixel at the middle of the blue curve), and the axis ranges
XMIN XMAX YMIN YMAX. The blue curve is the one to extract: y = 2 sin x + 0.5 x on linear axes,
y = 3 x^1.5 on log-log axes; a red curve crosses it, over a grid. "pieges" sets the traps of
printed graphs in the curve's own colour: y = sin x + 0.3 x with a gap in its ink from 4 to 4.3, a
data cross just off the curve in that gap, a dashed line of the same colour crossing it, a legend
drawn over it, and its ink ending at x = 9 short of the frame. "croisees": two curves of one
colour crossing four times, once at a shallow angle: y = sin x + 0.3 x (DEPART) and
y = 0.5 sin(0.7 x + 1) + 0.3 x + 0.1 (DEPART2).
"""
import math
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

genre, fichier = sys.argv[1], sys.argv[2]
fig, ax = plt.subplots(figsize=(8, 6), dpi=100)
if genre == "lineaire":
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


def pixel(p):
    dx, dy = ax.transData.transform(p)
    return math.floor(dx), math.floor(hauteur - dy)


o, px, py, d = pixel(origine), pixel(fin_x), pixel(fin_y), pixel(depart)
print(f'ORIGINE="{o[0]},{o[1]},{origine[0]},{origine[1]}"')
print(f'AXE_X="{px[0]},{px[1]},{fin_x[0]}"')
print(f'AXE_Y="{py[0]},{py[1]},{fin_y[1]}"')
print(f'DEPART="{d[0]},{d[1]}"')
if genre == "croisees":
    d2 = pixel(depart2)
    print(f'DEPART2="{d2[0]},{d2[1]}"')
x0, x1 = ax.get_xlim()
y0, y1 = ax.get_ylim()
print(f"XMIN={x0} XMAX={x1} YMIN={y0} YMAX={y1}")
