#pragma once

// A long list's rows made a few at a time, so that no turn of the event loop holds the window
// for all of them: each turn makes rows for a few milliseconds, then the window lays out and
// paints them before the next turn makes more.

#include <QObject>

#include <functional>

class QTimer;

namespace kavsar::stock_pages {

class SlicedRows : public QObject {
public:
    // Makes row `index` and puts it in its place, shown.
    using MakeRow = std::function<void(qsizetype index)>;

    explicit SlicedRows(QObject* parent);

    // Drops the rows still to be made and makes `count` new ones with `make`: the first at
    // once, in this turn's share of time, the rest in the turns after it; `finished` runs
    // after the last.
    void start(qsizetype count, MakeRow make, std::function<void()> finished = {});
    void stop();

    bool making() const { return m_made < m_count; }

private:
    void makeSome();

    QTimer* m_next;
    MakeRow m_make;
    std::function<void()> m_finished;
    qsizetype m_count = 0;
    qsizetype m_made = 0;
};

}  // namespace kavsar::stock_pages
