#pragma once

// The salary tab of the sales agent's home and its parts.

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QColor>
#include <QCoroTask>
#include <QDateTime>
#include <QFrame>
#include <QList>
#include <QWidget>

#include <boost/json/object.hpp>

#include <functional>
#include <memory>
#include <optional>

namespace kavsar::orders {

// One salary agreement: its kind on the left, its price (a sum, or a share for a bonus) on the
// right.
class SalaryAgreementWidget : public QFrame {
    Q_OBJECT

public:
    SalaryAgreementWidget(const Tr& tr, const boost::json::object& agreement, QWidget* parent = nullptr);
};

// One salary record: the whole salary, the advances paid and what is left.
class SalaryBreakdownCard : public QFrame {
    Q_OBJECT

public:
    SalaryBreakdownCard(const Tr& tr, const boost::json::object& salary, QWidget* parent = nullptr);

private:
    void buildRow(const QString& icon, const QString& caption, const QString& value, const QColor& colour);

    const Tr& m_tr;
    QVBoxLayout* m_rows;
};

// The day the salary is paid, with the days left or gone.
class EndDateCardWidget : public QFrame {
    Q_OBJECT

public:
    EndDateCardWidget(const Tr& tr, std::optional<qint64> endDate, const QColor& background, const QColor& accent,
                      QDateTime now = QDateTime::currentDateTime(), QWidget* parent = nullptr);
};

// The salary tab: the terms of pay, the salaries with their advances, the pay date, the rules of
// the user's position and the task board. It reads the figures once, when it is made; the home
// makes it anew each time the tab is chosen.
class OylikSection : public QWidget {
    Q_OBJECT

public:
    // `taskBoard` makes the board to embed at the end; unset or giving null when this build has
    // no task board.
    OylikSection(ApiClient& client, const Tr& tr, std::function<std::unique_ptr<QWidget>()> taskBoard = {},
                 QWidget* parent = nullptr);

    bool loading() const { return m_loading; }
    const QList<boost::json::object>& agreements() const { return m_agreements; }
    const QList<boost::json::object>& salaries() const { return m_salaries; }

Q_SIGNALS:
    void loaded();
    // The rules of the user's position are asked for; the home shows them over itself.
    void rulesRequested(const QString& roleId);

private:
    QCoro::Task<void> fetchStats();
    void openRulesPage();
    void openHistoryPage();
    void rebuild();

    ApiClient& m_client;
    const Tr& m_tr;
    std::function<std::unique_ptr<QWidget>()> m_taskBoard;
    QVBoxLayout* m_column;
    QList<boost::json::object> m_agreements;
    QList<boost::json::object> m_salaries;
    bool m_loading = true;
    QString m_userId;
    std::optional<QString> m_roleId;
};

}  // namespace kavsar::orders
