#include "features/stock_pages/widgets/sliced_rows.h"

#include <QElapsedTimer>
#include <QTimer>

#include <utility>

namespace kavsar::stock_pages {

namespace {

// How long one turn of the event loop makes rows; what it made is laid out and painted after
// it, so the window answers in between.
constexpr qint64 kRowTurnNs = 6'000'000;

}  // namespace

SlicedRows::SlicedRows(QObject* parent) : QObject(parent), m_next(new QTimer(this)) {
    m_next->setSingleShot(true);
    // Not at once: the rows of one turn are painted before the next are made.
    m_next->setInterval(2);
    connect(m_next, &QTimer::timeout, this, [this] { makeSome(); });
}

void SlicedRows::start(qsizetype count, MakeRow make, std::function<void()> finished) {
    m_next->stop();
    m_make = std::move(make);
    m_finished = std::move(finished);
    m_count = count;
    m_made = 0;
    makeSome();
}

void SlicedRows::stop() {
    m_next->stop();
    m_make = nullptr;
    m_finished = nullptr;
    m_count = m_made = 0;
}

void SlicedRows::makeSome() {
    QElapsedTimer spent;
    spent.start();
    // At least one row a turn, however slow rows are to make.
    while (making()) {
        m_make(m_made++);
        if (spent.nsecsElapsed() >= kRowTurnNs)
            break;
    }
    if (making()) {
        m_next->start();
        return;
    }
    // What runs last may start the rows again.
    if (const std::function<void()> finished = std::exchange(m_finished, nullptr))
        finished();
}

}  // namespace kavsar::stock_pages
