#pragma once

#include "features/tasks/detail/attachment_store.h"
#include "kit/widgets/widget_fwd.h"

#include <boost/json/object.hpp>

#include <QColor>
#include <QFrame>
#include <QList>
#include <QString>
#include <QWidget>

#include <boost/json/fwd.hpp>

#include <functional>
#include <memory>
#include <optional>

class QSlider;
class QTimer;

namespace kavsar {
class Tr;
}

namespace kavsar::tasks {

// --- what the views show, apart from drawing them --------------------------------------

// A number as the answer wrote it: an integer as its digits, a decimal in its shortest form
// with at least one decimal (1500.0, 0.5); 0 for none or another kind.
QString plainNumberText(const boost::json::value* number);
// "1d 2h 3m 4s" for a duration in milliseconds, its units in the interface language ("1д 2ч 3м
// 4с"); 0d 0h 0m 0s for none left.
QString formatRemaining(qint64 milliseconds, const Tr& tr);
// The translation key and the colour of a goal's "type"; an unknown type is its own text in grey.
struct GoalKind {
    QString text;
    bool isKey = false;
    QColor color;
};
GoalKind goalKind(const QString& type);
// The importance the sheet colours its ribbon by: HIGH, MEDIUM, LOW, else NONE.
QString importanceLevel(const QString& importance);
// The first 50 UTF-16 units and "...", and whether it was cut.
std::pair<QString, bool> shortDescription(const QString& description);
// The dashes of a bar `width` wide at `value` (1 = full): start, end, and whether in full colour.
struct Dash {
    double start;
    double end;
    bool full;
};
QList<Dash> dashesOf(double width, double value);
// The name an attached file's line shows and whether it plays inline.
bool isAudioName(const QString& fileName);
// Minutes within the hour and seconds within the minute, two digits each: "03:07".
QString formatPlayTime(qint64 milliseconds);

// --- the views ---------------------------------------------------------------------------

// A bar of short dashes, the dashes up to `value` in `color` and the rest in its 20% shade.
class DashedLinearProgressIndicator : public QWidget {
    Q_OBJECT

public:
    DashedLinearProgressIndicator(double value, QColor color, QWidget* parent = nullptr);
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_value;
    QColor m_color;
};

// A ring filled to `percent` / 100 with the percent written in its centre.
class CompletionRing : public QWidget {
    Q_OBJECT

public:
    explicit CompletionRing(double percent, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_percent;
};

// The task's start and end dates and the time left until its end, counted down every second
// while shown. `now` gives epoch milliseconds.
class TaskDateCountdownWidget : public QWidget {
    Q_OBJECT

public:
    TaskDateCountdownWidget(qint64 startDate, std::optional<qint64> endDate, const Tr& tr,
                            std::function<qint64()> now = {}, QWidget* parent = nullptr);

private:
    void tick();

    const Tr& m_tr;
    std::optional<qint64> m_endDate;
    std::function<qint64()> m_now;
    QLabel* m_remaining;
    QTimer* m_timer;
};

// The goals' completion as cards, two to a row; an odd last card takes the whole row.
class TaskCompletionChartGrid : public QWidget {
    Q_OBJECT

public:
    TaskCompletionChartGrid(const boost::json::array& goals, const Tr& tr, QWidget* parent = nullptr);
};

// One audio file of the task, played in place. The first press saves its bytes into the
// attachment store (once per name; a different file of that name is never played instead) and
// plays the saved file; a press while it plays pauses it, the next goes on from there. The
// position, a slider that moves within the note, and the note's length come from the player.
class AudioFilePlayerWidget : public QFrame {
    Q_OBJECT

public:
    AudioFilePlayerWidget(boost::json::object entry, AttachmentStore store, const Tr& tr,
                          QWidget* parent = nullptr);
    ~AudioFilePlayerWidget() override;

    bool isPlaying() const { return m_playing; }
    const QString& savedPath() const { return m_path; }
    void press();

private:
    bool ensurePlayer();
    void prepare();
    void showError(const QString& reason);
    void showState();
    void showPosition();
    void seek(int seconds);

    boost::json::object m_entry;
    AttachmentStore m_store;
    const Tr& m_tr;
    std::unique_ptr<AudioPlayer> m_player;
    QString m_path;
    QString m_errorReason;
    bool m_playing = false;
    qint64 m_duration = 0;
    qint64 m_at = 0;
    QToolButton* m_button;
    QLabel* m_position;
    QSlider* m_slider;
    QLabel* m_length;
    QLabel* m_error;
};

}  // namespace kavsar::tasks
