// A grey film made with ffmpeg for the webcam tests: `lum` is the grey of pixel (X, Y) of frame N
// (an ffmpeg geq expression), 25 frames a second, losslessly coded so that every level survives.
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Commande.h"

inline QString FilmGris(const QTemporaryDir& d, const QString& nom, const QString& taille, int secondes, const QString& lum)
{
    const QString chemin = d.path() + "/" + nom;
    const QString source = QString("color=c=gray:s=%1:r=25:d=%2,format=gray,geq=lum='%3'").arg(taille).arg(secondes).arg(lum);
    EXPECT_EQ(movanu::test::Execute("ffmpeg", {"-loglevel", "error", "-y", "-f", "lavfi", "-i", source, "-c:v", "libx264", "-qp", "0",
                                              "-pix_fmt", "yuv420p", "-bf", "0", chemin}),
        0);
    return chemin;
}
