#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QStackedWidget>
#include <QString>
#include <QWidget>

#include <boost/json/object.hpp>

#include <functional>

namespace kavsar {
class ImageSource;
}  // namespace kavsar

namespace kavsar::audit {

// The verdict's translation key for the answers given: "result_high_potential" when yes
// outnumbers both others, "result_low_performance" when no does, else "result_needs_clarity".
QString verdictKey(int yes, int no, int average);

// One block of a recommendation: plain text, or a highlighted box of a kind ("m", "f", "y", "o").
struct RecommendationBlock {
    QString text;
    QString kind;  // empty for plain text

    bool operator==(const RecommendationBlock&) const = default;
};
// A recommendation split at its "<m>…</m>", "<f>…</f>", "<y>…</y>" and "<o>…</o>" pairs.
QList<RecommendationBlock> recommendationBlocks(const QString& text);

// What the card audit needs of the application.
struct CardAuditServices {
    const Tr& tr;
    ImageSource* pictures = nullptr;
    std::function<void(QWidget* context, const QString& categoryId)> showAuthDialog;
    std::function<void()> goBack;
};

// Three rings: the share of "no", "yes" and "don't know" answers.
class BusinessStatusSummaryCard : public QWidget {
    Q_OBJECT

public:
    BusinessStatusSummaryCard(int yes, int no, int average, int all, const Tr& tr, QWidget* parent = nullptr);

    // The shares in percent, in the order shown (no, yes, average); 0 when nothing was answered.
    QList<double> shares() const { return m_shares; }

private:
    QList<double> m_shares;
};

// The result of the card audit: the verdict, the shares, and per answered question the
// recommendation of the option matching the answer exactly.
class ResultPage : public QWidget {
    Q_OBJECT

public:
    ResultPage(QMap<int, QString> answers, QList<boost::json::object> questions, QString categoryId,
               CardAuditServices services, QWidget* parent = nullptr);

private:
    CardAuditServices m_services;
};

// The card audit: one question per card, answered by "yes", "no" or "don't know"; after the
// last card the result takes the page's place.
class QuestionAnswerPage : public QWidget {
    Q_OBJECT

public:
    QuestionAnswerPage(QList<boost::json::object> questions, QString categoryId, CardAuditServices services,
                       QWidget* parent = nullptr);

    const QMap<int, QString>& answers() const { return m_answers; }
    int currentCard() const;

private:
    void answer(int index, const QString& value);

    QList<boost::json::object> m_questions;
    QString m_categoryId;
    CardAuditServices m_services;
    QMap<int, QString> m_answers;
    QPointer<QStackedWidget> m_cards;
    QList<QLabel*> m_dots;
};

}  // namespace kavsar::audit
