#pragma once

#include "core/page_fwd.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QTimer>

class QVariantAnimation;

namespace kavsar::audit {

// Growth as the simulation shows it for a total score: profit x = score / 100, cash flow
// 0.25 x, employee efficiency 0.2 x, product control 0.15 x.
struct ProfitGrowth {
    double profit = 0;
    double cashFlow = 0;
    double employeeEfficiency = 0;
    double productControl = 0;

    static ProfitGrowth forScore(int totalScore);
    bool operator==(const ProfitGrowth&) const = default;
};

// A whole number, halves going up ("40", "-3").
QString wholePercent(double percent);
// A sum grouped by thousands as the Uzbek format writes it ("14 000 000").
QString groupedSum(double value);

// The sentence naming the growth and the income before and after, typed out a character every
// 20 ms; its parts between "__" pairs in bold blue. A change of its numbers starts it over.
class RichProfitTypewriterText : public QLabel {
    Q_OBJECT

public:
    RichProfitTypewriterText(const Tr& tr, QWidget* parent = nullptr);

    void setValues(double percent, double oldIncome, double newIncome);
    const QString& fullText() const { return m_full; }
    // The shown part as rich text (bold parts already closed are marked up).
    static QString markUp(const QString& shown);

private:
    void start();
    void reveal();

    const Tr& m_tr;
    double m_percent = 0;
    double m_oldIncome = 0;
    double m_newIncome = 0;
    QString m_full;
    qsizetype m_shown = 0;
    QTimer m_timer;
};

// The audit's result: the assistant figure and, for an income above 0, the profit ring, the
// three growth gauges and the typing sentence, all running from 0 to their values over 1 s.
class BusinessProfitSimulationCard : public QFrame {
    Q_OBJECT

public:
    BusinessProfitSimulationCard(int totalScore, double income, const Tr& tr, QWidget* parent = nullptr);

    // The values shown now.
    const ProfitGrowth& shown() const { return m_shown; }
    double newIncome() const { return m_income * m_shown.profit + m_income; }
    RichProfitTypewriterText* sentence() const { return m_sentence; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void apply(double progress);

    double m_income;
    ProfitGrowth m_target;
    ProfitGrowth m_shown;
    bool m_started = false;
    QVariantAnimation* m_run = nullptr;
    QWidget* m_charts = nullptr;
    RichProfitTypewriterText* m_sentence = nullptr;
};

}  // namespace kavsar::audit
