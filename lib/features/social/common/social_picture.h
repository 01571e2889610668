#pragma once

// A picture of the social pages (a post's or a story's media, a customer's avatar) shown from
// the address the social network gave, through the application's shared picture cache: only
// http(s) addresses are fetched, with nothing of the session (no token, no cookie), and the
// picture is decoded at the size it is shown. While it loads, and when there is none or it
// cannot be had, the box draws the look its page gives for that.

#include <QColor>
#include <QImage>
#include <QString>
#include <QUrl>
#include <QWidget>

class QTimer;

namespace kavsar::social {

struct PictureLook {
    QColor ground;
    QString icon;  // a named icon in the middle; none when empty
    QColor iconColour;
    int iconSize = 32;
    QString letter;         // a white bold letter in the middle (an avatar's initial); none when empty
    bool spinning = false;  // a turning arc in the middle
};

class SocialPicture : public QWidget {
    Q_OBJECT

public:
    enum class State { waiting, shown, failed };

    // A side of 0 in `size` takes what the layout gives; `radius` rounds the corners (half the
    // side makes a circle). An empty address, or one that may not be fetched, is failed at once.
    SocialPicture(const QString& address, QSize size, qreal radius, PictureLook waiting, PictureLook failed,
                  QWidget* parent = nullptr);

    State state() const { return m_state; }
    const QUrl& address() const { return m_address; }
    const QImage& image() const { return m_image; }
    // A click on the picture is reported (and not passed to what holds it).
    void setClickable(bool clickable);

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QSize wantedBox() const;
    void ask();
    void settle(State state);
    void followSpinner();
    void paintLook(QPainter& painter, const PictureLook& look);

    QUrl m_address;
    bool m_fixedWidth;
    bool m_fixedHeight;
    qreal m_radius;
    PictureLook m_waiting;
    PictureLook m_failed;
    State m_state = State::waiting;
    QImage m_image;
    // The box (device pixels) the shown picture was decoded to cover.
    QSize m_box;
    bool m_clickable = false;
    QTimer* m_spin = nullptr;
    int m_angle = 0;
};

}  // namespace kavsar::social
