#pragma once

// The pieces of the usage health page: today's plan against fact, the score gauge, the hint,
// the two "today" tiles, one tile per area of use, the next steps and the failed load.

#include "core/page_fwd.h"
#include "kit/widgets/card_parts.h"
#include "kit/widgets/staged_fade_card.h"
#include "kit/widgets/widget_fwd.h"

#include <QFrame>
#include <QList>
#include <QString>

#include <functional>

class QDateTime;

namespace kavsar {
class NumberFormatStore;
}  // namespace kavsar

namespace kavsar::usage_health {

struct BusinessUsageHealthDto;
struct DailyKpiDto;

// The shared card look: white, corner radius 14, a thin light grey border and a light
// shadow 4 units below with blur 8.
void appCardDecoration(QFrame& card);

// a ÷ b limited to 0..1; 0 when b is 0 or the quotient is not finite.
double _safeRatio(double a, double b);
// The percentage limited to 0..100; 0 when it is not finite.
double _safePct(double percentage);

// The key of the hint text that a score (0..100) earns.
QString hintKeyOf(double scorePercent);

// The bar of the cards, as the other figure cards draw it.
using UsageBar = RatioBar;

// One day's sales plan against fact. Its parts fade in in this order: the heading, the plan panel,
// the fact panel and the average-check panels.
class UsageDailyKpiCard : public StagedFadeCard {
    Q_OBJECT

public:
    UsageDailyKpiCard(const DailyKpiDto& kpi, const NumberFormatStore& formats, const Tr& tr,
                      QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Today's figures of the plan (one card per entry dated today), or a card that asks for a plan.
class UsageDailyKpiSection : public QWidget {
    Q_OBJECT

public:
    UsageDailyKpiSection(bool hasPlan, const QList<DailyKpiDto>& kpis, const QDateTime& now,
                         std::function<void()> createPlan, const NumberFormatStore& formats, const Tr& tr,
                         QWidget* parent = nullptr);
};

// The score out of ten on a gauge from 0 to 100.
class UsageScoreCard : public QWidget {
    Q_OBJECT

public:
    UsageScoreCard(double percentage, int completed, int total, const Tr& tr, QWidget* parent = nullptr);

    double percent() const { return m_percent; }
    // "40%" and "4 / 12", as the gauge's centre writes them.
    QString percentText() const;
    QString countText() const;
    double needleValue() const { return m_entrance.needle(); }
    double gaugeOpacity() const { return m_entrance.opacity(); }
    QSize sizeHint() const override { return {360, 300}; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    double m_percent;
    int m_completed;
    int m_total;
    const Tr& m_tr;
    GaugeEntrance m_entrance;
};

class UsageHintCard : public QFrame {
    Q_OBJECT

public:
    UsageHintCard(double scorePercent, const Tr& tr, QWidget* parent = nullptr);
};

// Sales today and expenses today, side by side from 560 units of width, else one above the other.
class UsageTodayChips : public QFrame {
    Q_OBJECT

public:
    static constexpr int kPadding = 12;
    static constexpr int kSideBySideWidth = 560;

    UsageTodayChips(const BusinessUsageHealthDto& health, const Tr& tr, QWidget* parent = nullptr);
    bool sideBySide() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QBoxLayout* m_row;
};

// One area of use: done or not, and a "Fix" button when there is something to fix.
class UsageBoolTile : public QFrame {
    Q_OBJECT

public:
    UsageBoolTile(const QString& titleKey, const QString& descriptionKey, bool done, const QString& icon,
                  std::function<void()> fix, const Tr& tr, QWidget* parent = nullptr);

    bool done() const { return m_done; }
    QPushButton* fixButton() const { return m_fix; }

private:
    bool m_done;
    QPushButton* m_fix = nullptr;
};

// The next steps: one line for every area of use not done yet.
class UsageActionTips : public QFrame {
    Q_OBJECT

public:
    UsageActionTips(const BusinessUsageHealthDto& health, const Tr& tr, QWidget* parent = nullptr);

    // The keys of the lines shown, in order; empty when everything is done.
    const QStringList& lineKeys() const { return m_lines; }

private:
    QStringList m_lines;
};

// A failed load with a retry button.
class UsageErrorView : public QWidget {
    Q_OBJECT

public:
    UsageErrorView(std::function<QString()> message, std::function<void()> retry, const Tr& tr,
                   QWidget* parent = nullptr);

    QString message() const;

private:
    QLabel* m_message;
};

}  // namespace kavsar::usage_health
