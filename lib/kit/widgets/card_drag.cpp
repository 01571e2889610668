#include "kit/widgets/card_drag.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

namespace kavsar {

namespace {
constexpr qreal kHeldCardOpacity = 0.35;
}

CardDrag::CardDrag(QWidget* host, Settings settings, TargetAt targetAt, Takes takes, Highlight highlight,
                   Dropped dropped)
    : QObject(host),
      m_host(host),
      m_settings(std::move(settings)),
      m_targetAt(std::move(targetAt)),
      m_takes(std::move(takes)),
      m_highlight(std::move(highlight)),
      m_dropped(std::move(dropped)),
      m_hold(new QTimer(this)) {
    m_hold->setSingleShot(true);
    connect(m_hold, &QTimer::timeout, this, [this] {
        if (!m_card || m_moving)
            return;
        lift();
        follow(m_lastAt);
    });
}

void CardDrag::watch(QWidget* card, int number) {
    m_numberOf.insert(card, number);
    watchPiece(card, card);
}

void CardDrag::watchPiece(QWidget* card, QWidget* piece) {
    // A press on one of the card's buttons is the button's, not the start of a drag.
    if (qobject_cast<QAbstractButton*>(piece))
        return;
    piece->installEventFilter(this);
    m_cardOf.insert(piece, card);
    // Cards are made anew and deleted later; a deleted piece is never looked up again.
    connect(piece, &QObject::destroyed, this, [this](QObject* gone) {
        m_cardOf.remove(gone);
        m_numberOf.remove(static_cast<QWidget*>(gone));
    });
    for (QWidget* child : piece->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        watchPiece(card, child);
}

void CardDrag::forget() {
    for (auto piece = m_cardOf.cbegin(); piece != m_cardOf.cend(); ++piece) {
        piece.key()->removeEventFilter(this);
        disconnect(piece.key(), &QObject::destroyed, this, nullptr);
    }
    m_cardOf.clear();
    m_numberOf.clear();
}

bool CardDrag::eventFilter(QObject* watched, QEvent* event) {
    QWidget* card = m_cardOf.value(watched);
    if (!card)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        finish(QPoint(), false);
        m_card = card;
        m_number = m_numberOf.value(card, -1);
        m_pressedAt = mouse->globalPosition().toPoint();
        m_lastAt = m_pressedAt;
        m_grabbedAt = card->mapFromGlobal(m_pressedAt);
        if (m_settings.holdToLift > 0)
            m_hold->start(m_settings.holdToLift);
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (m_card != card || !(mouse->buttons() & Qt::LeftButton))
            break;
        m_lastAt = mouse->globalPosition().toPoint();
        if (!m_moving) {
            // Held to lift: the card waits for the hold, wherever the pointer goes meanwhile.
            if (m_settings.holdToLift > 0 ||
                (m_lastAt - m_pressedAt).manhattanLength() < QApplication::startDragDistance())
                return true;
            lift();
        }
        follow(m_lastAt);
        if (m_moved)
            m_moved(m_lastAt);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (m_card != card || mouse->button() != Qt::LeftButton)
            break;
        const bool tapped = !m_moving;
        const int number = m_number;
        finish(mouse->globalPosition().toPoint(), m_moving);
        if (tapped && m_tapped)
            m_tapped(number);
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void CardDrag::lift() {
    m_moving = true;
    QPixmap picture = m_picture ? m_picture(m_number, m_card) : m_card->grab();
    const int shownWidth = qMax(1, m_card->width());
    if (m_lifted)
        m_lifted(m_number, m_card, true);
    auto* effect = new QGraphicsOpacityEffect(m_card);
    effect->setOpacity(kHeldCardOpacity);
    m_card->setGraphicsEffect(effect);
    if (!picture.isNull() && picture.width() != m_settings.ghostWidth)
        picture = picture.scaledToWidth(m_settings.ghostWidth, Qt::SmoothTransformation);
    // The picture keeps the point where the card was taken under the pointer.
    m_grabbedAt = m_grabbedAt * m_settings.ghostWidth / shownWidth;
    m_ghost = new QLabel(m_host);
    m_ghost->setObjectName(m_settings.ghostName);
    m_ghost->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_ghost->setPixmap(picture);
    m_ghost->adjustSize();
    m_ghost->raise();
    m_ghost->show();
}

void CardDrag::follow(const QPoint& globalPos) {
    if (m_ghost)
        m_ghost->move(m_host->mapFromGlobal(globalPos) - m_grabbedAt);
    const QString target = m_targetAt(globalPos);
    m_highlight(!target.isEmpty() && m_takes(m_number, target) ? target : QString());
}

void CardDrag::finish(const QPoint& globalPos, bool drop) {
    m_hold->stop();
    if (!m_card && !m_ghost)
        return;
    const int number = m_number;
    if (m_card) {
        m_card->setGraphicsEffect(nullptr);
        if (m_moving && m_lifted)
            m_lifted(number, m_card, false);
    }
    delete m_ghost;
    m_ghost = nullptr;
    m_card = nullptr;
    m_number = -1;
    m_moving = false;
    m_highlight(QString());
    const QString target = drop ? m_targetAt(globalPos) : QString();
    // Told before anything waiting for the release is shown, while `number` still names
    // the card that was dropped.
    if (!target.isEmpty() && m_takes(number, target))
        m_dropped(number, target);
    Q_EMIT released();
}

}  // namespace kavsar
