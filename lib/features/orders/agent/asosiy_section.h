#pragma once

// The main tab of the sales agent's home and its parts.

#include "core/page_fwd.h"
#include "features/orders/agent/agent_figures.h"
#include "kit/widgets/widget_fwd.h"
#include "shell/frame/menu_action_runner.h"
#include "shell/menus/service/menu_category.h"

#include <QColor>
#include <QCoroTask>
#include <QFrame>
#include <QList>
#include <QWidget>

#include <exception>
#include <functional>

namespace kavsar::orders {

// A figure's card: the palest tint of its accent behind, a bar of the accent along the left
// edge, and the icon, caption and value one under the other.
class AccentCard : public QFrame {
    Q_OBJECT

public:
    AccentCard(const QColor& background, const QString& icon, const QColor& accent, QLabel* caption, QLabel* value,
               QWidget* parent = nullptr);

    QColor background() const { return m_background; }
    QColor accent() const { return m_accent; }
    QString iconName() const { return m_icon; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_background;
    QColor m_accent;
    QString m_icon;
};

// Today's three sales figures side by side.
class StatSummaryRow : public QWidget {
    Q_OBJECT

public:
    StatSummaryRow(const Tr& tr, qint64 tradeCount, double totalSum, double avgCheck, QWidget* parent = nullptr);
};

// Today's orders counted by status, one card per status in the server's order, on a strip that
// scrolls sideways.
class WaitingStatusGrid : public QWidget {
    Q_OBJECT

public:
    WaitingStatusGrid(const Tr& tr, QList<QPair<QString, qint64>> counts, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitCards();

    QList<AccentCard*> m_cards;
};

// The signed-in user's menu of the main window, as the home's work zone: a busy ring until
// the menu is read (and when it cannot be), then its groups on one card.
class DashboardGridMenu : public QWidget {
    Q_OBJECT

public:
    DashboardGridMenu(ApiClient& client, const Tr& tr, QList<QColor> colours, MenuActionRunner runAction,
                      QWidget* parent = nullptr);

    bool isLoaded() const { return m_loaded; }

Q_SIGNALS:
    void loaded();

private:
    QCoro::Task<void> load();
    void render();

    ApiClient& m_client;
    const Tr& m_tr;
    QList<QColor> m_colours;
    MenuActionRunner m_runAction;
    QVBoxLayout* m_column;
    QList<MenuCategory> m_menu;  // titles as the menu gives them, translated when drawn
    bool m_loaded = false;
};

// The main tab: a greeting, the attendance switch, today's sales (for the roles that sell),
// today's orders by status (or, when the figures could not be read, the failure with a retry)
// and the work zone's menu. It is built anew with every change of the
// home's figures; the permission codes are read again each time.
class AsosiySection : public QWidget {
    Q_OBJECT

public:
    AsosiySection(QString name, ApiClient& client, const Tr& tr, const AgentFigures& figures,
                  MenuActionRunner runAction, QWidget* parent = nullptr);
    // The same where the figures could not be read: the failure and `retry` in their place,
    // never zeros as the agent's day.
    AsosiySection(QString name, ApiClient& client, const Tr& tr, std::exception_ptr figuresFailure,
                  std::function<void()> retry, MenuActionRunner runAction, QWidget* parent = nullptr);

    // The eleven pale colours the work zone's groups take in turn.
    static const QList<QColor>& menuColours();
    // Whether the permission codes allow today's sales to be shown.
    static bool showsSales(const QStringList& permissions);
    bool permissionsRead() const { return m_permissionsRead; }

private:
    AsosiySection(QString name, ApiClient& client, const Tr& tr, const AgentFigures* figures,
                  std::exception_ptr figuresFailure, std::function<void()> retry, MenuActionRunner runAction,
                  QWidget* parent);
    QCoro::Task<void> showSalesFor(qint64 tradeCount, double totalSum, double avgCheck);

    ApiClient& m_client;
    const Tr& m_tr;
    QVBoxLayout* m_sales;
    bool m_permissionsRead = false;
};

}  // namespace kavsar::orders
