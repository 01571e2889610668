#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QColor>
#include <QString>
#include <QWidget>

namespace kavsar {
class NumberFormatStore;
}  // namespace kavsar

namespace kavsar::reports {

// actual ÷ planned when planned is not 0 and the quotient is finite; otherwise 0.
double timelineRatio(double actual, double planned);
// The grade of a result against its plan: red, orange, blue or green by quarters of the plan.
QColor getStatusColor(double actual, double planned);
// The face of that grade, an icon name.
QString getStatusIcon(double actual, double planned);

// The advice panel ("Bizning tavsiya") of the plan-versus-fact page: three steps on a
// vertical timeline telling how the sales sum, the number of sales and the average check came
// out against the plan, each with a face that grades it.
class TimelineScreen : public QWidget {
    Q_OBJECT

public:
    static constexpr int kTypewriterStep = 50;

    TimelineScreen(double plannedSum, double actualSum, int plannedCount, int actualCount, double plannedAverage,
                   double actualAverage, const NumberFormatStore& formats, const Tr& tr, QWidget* parent = nullptr);

    // The three sentences, as written out in full.
    QString sentence(int step) const { return m_sentences[step]; }
    // What the step's tile shows now (the first one grows as it is written out).
    QString shownSentence(int step) const;
    QColor stepColor(int step) const { return m_colors[step]; }
    QString stepIcon(int step) const { return m_icons[step]; }
    bool stepVisible(int step) const { return m_visible[step]; }

private:
    void triggerAnimations();
    void revealStep(int step);

    QString m_sentences[3];
    QColor m_colors[3];
    QString m_icons[3];
    bool m_visible[3] = {false, false, false};
    QWidget* m_steps[3] = {};
    QLabel* m_tiles[3] = {};
    bool m_typedAll = false;
};

}  // namespace kavsar::reports
