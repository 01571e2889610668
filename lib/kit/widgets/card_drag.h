#pragma once

// Moving cards between the columns of a board, inside the widget: the card stays in place,
// faded, while a picture of it follows the pointer, and the target under the pointer lights
// up when it takes the card. No system drag and no nested event loop, so an answer that
// arrives meanwhile cannot pull the card away from under the pointer.

#include "kit/widgets/widget_fwd.h"

#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <functional>

class QTimer;

namespace kavsar {

class CardDrag : public QObject {
    Q_OBJECT

public:
    struct Settings {
        QString ghostName;  // object name of the picture that follows the pointer
        int ghostWidth = 300;
        // Lifted by holding the press this long; 0: by moving it the drag distance.
        int holdToLift = 0;
    };
    // Each watched card carries a number its board gives it (an index into its data).
    using TargetAt = std::function<QString(const QPoint& globalPos)>;
    using Takes = std::function<bool(int card, const QString& target)>;
    using Highlight = std::function<void(const QString& target)>;  // empty: none lit
    // Called while the mouse event is still being delivered to the card: what redraws the
    // board must wait for the next turn of the event loop.
    using Dropped = std::function<void(int card, const QString& target)>;
    // What follows the pointer; by default the card itself as shown.
    using Picture = std::function<QPixmap(int card, QWidget* shown)>;
    // The card in place while it is held (true) and once it is let go (false).
    using Lifted = std::function<void(int card, QWidget* shown, bool lifted)>;
    // A card let go before it was lifted: pressed and released in place, a tap. Called, like
    // Dropped, while the mouse event is still being delivered.
    using Tapped = std::function<void(int card)>;
    // The lifted card was carried to `globalPos`.
    using Moved = std::function<void(const QPoint& globalPos)>;

    // The picture is a child of `host`, which also owns this.
    CardDrag(QWidget* host, Settings settings, TargetAt targetAt, Takes takes, Highlight highlight, Dropped dropped);

    void setPicture(Picture picture) { m_picture = std::move(picture); }
    void setLifted(Lifted lifted) { m_lifted = std::move(lifted); }
    void setTapped(Tapped tapped) { m_tapped = std::move(tapped); }
    void setMoved(Moved moved) { m_moved = std::move(moved); }
    // Makes `card` and everything in it but its buttons a handle of the card.
    void watch(QWidget* card, int number);
    // Forgets the watched cards, before they are made anew.
    void forget();
    // A card is pressed or held.
    bool holding() const { return !m_card.isNull(); }

Q_SIGNALS:
    // The held card was let go (dropped or not); what waited for it may be shown now.
    void released();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchPiece(QWidget* card, QWidget* piece);
    void lift();
    void follow(const QPoint& globalPos);
    void finish(const QPoint& globalPos, bool drop);

    QWidget* m_host;
    Settings m_settings;
    TargetAt m_targetAt;
    Takes m_takes;
    Highlight m_highlight;
    Dropped m_dropped;
    Picture m_picture;
    Lifted m_lifted;
    Tapped m_tapped;
    Moved m_moved;
    QMap<QWidget*, int> m_numberOf;     // card to its number
    QMap<QObject*, QWidget*> m_cardOf;  // every watched piece to its card
    QTimer* m_hold;
    QPointer<QWidget> m_card;
    int m_number = -1;
    QPoint m_pressedAt;
    QPoint m_grabbedAt;  // where the card was taken, from its top left
    QPoint m_lastAt;
    bool m_moving = false;
    QLabel* m_ghost = nullptr;
};

}  // namespace kavsar
