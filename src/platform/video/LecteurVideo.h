// The media player the video window drives: open, play, stop, step, seek, position and length in
// milliseconds or frames, and one completion notification per command that asks for it, always
// delivered later through the event loop.
#pragma once

#include <QObject>
#include <QRect>
#include <memory>

#include "video/ModeleVideo.h"
#include "video/SourceImages.h"

class QTimer;

namespace movanu::plateforme {

class LecteurVideo : public QObject {
    Q_OBJECT
public:
    // `source`: the decoder (a real one, or a fake in tests).
    explicit LecteurVideo(std::unique_ptr<SourceImages> source, QObject* parent = nullptr);
    ~LecteurVideo() override;

    bool Open(const QString& chemin, QString* erreur = nullptr);
    void Close();
    bool ouvert() const;

    // Each command notifies once when `Notify` is set (the switch is consumed by the command).
    bool Notify = false;
    void Play();
    void Stop();
    void Step(); // one frame forward
    void Back(); // one frame back
    void Previous(); // to the start
    void Next(); // to the end
    void setPosition(std::int64_t position);

    std::int64_t Position() const;
    std::int64_t Length() const;
    FormatTemps TimeFormat = FormatTemps::Millisecondes; // Millisecondes or Images
    QRect DisplayRect() const;

    int imageCourante() const { return image_; }
    // The time of the frame on display, in seconds, exactly as the film gives it.
    double tempsImage() const { return ouvert() ? source_->tempsImage(image_) / 1000 : 0; }
    std::shared_ptr<const ImageRvb> Image();
    const InfosVideo& infos() const { return source_->infos(); }
    SourceImages& source() { return *source_; }

signals:
    // The command that asked for it completed.
    void notification();
    // The frame on display changed (also while playing).
    void imageChangee();

private:
    void montre(int n);
    void termine();
    void suivanteEnLecture();

    std::unique_ptr<SourceImages> source_;
    int image_ = 0;
    QTimer* lecture_ = nullptr;
    bool notifierFinLecture_ = false;
};

} // namespace movanu::plateforme
