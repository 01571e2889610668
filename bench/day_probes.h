#pragma once

// What the benchmarks of a working day watch in the process while the whole program runs:
// every live QObject (through Qt's object hooks, so objects nobody parents are counted too),
// the timers they hold, resident memory and open files; the HTTP requests still outstanding;
// and the statistics the figures are given as.

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QSet>
#include <QThread>
#include "resident_memory.h"
#include "support/http/request_watch.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <vector>

// Qt's table of tool hooks (QtCore exports it; the layout is versioned by its first entries).
extern Q_DECL_IMPORT quintptr qtHookData[];

namespace kavsar::bench {

// Runs the event loop as the program's own loop runs it, until `done` holds or `limit` has
// passed. Without a running loop, processEvents alone never deletes what deleteLater() left,
// so a day driven by it would pile up every page it left; the loop deletes those each turn.
template <typename Done>
void runLikeTheEventLoop(Done done, std::chrono::milliseconds limit) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < limit.count()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Every QObject made since install(), until it is destroyed; objects of every thread.
class ObjectCensus {
public:
    // Never destroyed: the hooks see objects that outlive every static of the program.
    static ObjectCensus& instance() {
        static auto* census = new ObjectCensus;
        return *census;
    }

    // False when this Qt's hook table lacks the object hooks.
    bool install() {
        if (qtHookData[kHookDataSize] <= kRemoveQObject)
            return false;
        if (qtHookData[kAddQObject] == reinterpret_cast<quintptr>(&added))
            return true;
        m_previousAdd = qtHookData[kAddQObject];
        m_previousRemove = qtHookData[kRemoveQObject];
        qtHookData[kAddQObject] = reinterpret_cast<quintptr>(&added);
        qtHookData[kRemoveQObject] = reinterpret_cast<quintptr>(&removed);
        return true;
    }

    qsizetype objects() {
        const std::lock_guard lock(m_mutex);
        return m_live.size();
    }

    // The timers the main thread's objects have registered (QTimer and startTimer alike).
    qsizetype mainThreadTimers() {
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(qApp->thread());
        if (!dispatcher)
            return 0;
        const std::lock_guard lock(m_mutex);
        qsizetype timers = 0;
        for (QObject* object : std::as_const(m_live)) {
            if (object->thread() == qApp->thread())
                timers += dispatcher->registeredTimers(object).size();
        }
        return timers;
    }

private:
    // Indices of Qt's hook table (QHooks).
    static constexpr int kHookDataSize = 1;
    static constexpr int kAddQObject = 3;
    static constexpr int kRemoveQObject = 4;
    using Hook = void (*)(QObject*);

    static void added(QObject* object) {
        ObjectCensus& census = instance();
        {
            const std::lock_guard lock(census.m_mutex);
            census.m_live.insert(object);
        }
        if (census.m_previousAdd)
            reinterpret_cast<Hook>(census.m_previousAdd)(object);
    }
    static void removed(QObject* object) {
        ObjectCensus& census = instance();
        {
            const std::lock_guard lock(census.m_mutex);
            census.m_live.remove(object);
        }
        if (census.m_previousRemove)
            reinterpret_cast<Hook>(census.m_previousRemove)(object);
    }

    std::mutex m_mutex;
    QSet<QObject*> m_live;
    quintptr m_previousAdd = 0;
    quintptr m_previousRemove = 0;
};

inline double residentMb() {
    return residentBytes() / (1024.0 * 1024.0);
}

inline qsizetype openFiles() {
    return QDir(QStringLiteral("/proc/self/fd"))
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
        .size();
}

// One look at the process.
struct ProcessSample {
    double residentMb = 0;
    // What the heap holds: the resident memory also keeps the high-water mark of the blocks
    // freed again, which a page's passing peak raises once and for all.
    double heapMb = 0;
    qsizetype objects = 0;
    qsizetype timers = 0;
    qsizetype openFiles = 0;
    qsizetype widgets = 0;

    static ProcessSample now() {
        ObjectCensus& census = ObjectCensus::instance();
        return {bench::residentMb(), heapBytes() / (1024.0 * 1024.0),  census.objects(), census.mainThreadTimers(),
                bench::openFiles(),  QApplication::allWidgets().size()};
    }
};

// The program's HTTP requests still outstanding (shared with the tests' page walks).
using RequestWatch = testing::RequestWatch;

// The value below which `fraction` of `values` lie (nearest rank); 0 for none.
inline double percentile(std::vector<double> values, double fraction) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto rank = std::size_t(std::ceil(fraction * double(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

inline double median(const std::vector<double>& values) {
    if (values.empty())
        return 0;
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t mid = sorted.size() / 2;
    return sorted.size() % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

// The least-squares slope of y over x: growth per unit of x.
inline double slope(const std::vector<double>& x, const std::vector<double>& y) {
    const std::size_t n = std::min(x.size(), y.size());
    if (n < 2)
        return 0;
    double mx = 0;
    double my = 0;
    for (std::size_t i = 0; i < n; ++i) {
        mx += x[i];
        my += y[i];
    }
    mx /= double(n);
    my /= double(n);
    double sxy = 0;
    double sxx = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sxy += (x[i] - mx) * (y[i] - my);
        sxx += (x[i] - mx) * (x[i] - mx);
    }
    return sxx > 0 ? sxy / sxx : 0;
}

}  // namespace kavsar::bench
