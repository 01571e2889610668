#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace kavsar {

// A vector animation file (the JSON format of designers' animation tools), drawn frame by
// frame into images. Loaded from a resource (":/..."), a file, or an asset path as the
// application names it ("assets/images/asist.json", looked up as the resource
// ":/assets/images/asist.json" first).
class VectorAnimation {
public:
    ~VectorAnimation();
    VectorAnimation(const VectorAnimation&) = delete;
    VectorAnimation& operator=(const VectorAnimation&) = delete;

    // None when the file cannot be read or is not an animation.
    static std::unique_ptr<VectorAnimation> load(const QString& path);
    // Where `path` is read from: the resource of an asset path when there is one, else `path`.
    static QString resolve(const QString& path);

    int frameCount() const;
    double frameRate() const;
    // The size the animation was drawn at.
    QSize size() const;
    // Frame `index` (taken modulo the frame count) fitted whole into `size`, aspect kept,
    // on a transparent ground.
    QImage frame(int index, QSize size) const;

private:
    struct Data;
    explicit VectorAnimation(std::unique_ptr<Data> data);

    std::unique_ptr<Data> m_data;
};

// Plays a vector animation in a loop, fitted whole into the widget, while the widget is
// shown (a hidden player draws nothing and keeps no timer running). When the file cannot be
// read it shows the still picture instead, fitted the same way.
class VectorAnimationPlayer : public QWidget {
    Q_OBJECT

public:
    explicit VectorAnimationPlayer(const QString& path, QWidget* parent = nullptr);
    ~VectorAnimationPlayer() override;

    // The picture shown when there is no animation; a default figure until set.
    void setFallback(const QPixmap& picture);
    bool hasAnimation() const { return m_animation != nullptr; }
    bool isPlaying() const { return m_timer.isActive(); }
    int currentFrame() const { return m_frame; }
    QSize sizeHint() const override;

Q_SIGNALS:
    // A new frame was put on screen.
    void frameShown(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void advance();
    void render();

    std::unique_ptr<VectorAnimation> m_animation;
    QPixmap m_fallback;
    QImage m_image;
    QTimer m_timer;
    int m_frame = 0;
};

}  // namespace kavsar
