// The time and amplitude axes drawn over a waveform plot: ticks along the bottom edge in seconds,
// the amplitude at the top, middle and bottom of the frame (with the magnification when zoomed).
#pragma once

class QPainter;
class QRect;

namespace movanu::gui {

// `debut` and `fin`: the times (s) at the frame's left and right edges; `demiEchelle`: the sample
// value at the top edge (32768 or 128 divided by the zoom); `zoom` shown when above 1.
void DessineAxesSon(QPainter& p, const QRect& cadre, double debut, double fin, double demiEchelle, double zoom);

// A round step (1, 2 or 5 times a power of ten) giving about `nombre` ticks over `etendue`.
double PasRond(double etendue, int nombre);

} // namespace movanu::gui
