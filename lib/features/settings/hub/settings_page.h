#pragma once

#include "core/api_client/load_guards.h"
#include "features/settings/branches/branch_records.h"
#include "features/settings/hub/settings_context.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

namespace kavsar::settings {

class BranchService;
class CurrencyService;
class SettingsStack;

// The settings hub behind "/settings": eight numbered cards, each opening one area of
// settings over the hub.
class SettingsPage : public QWidget {
    Q_OBJECT

public:
    static constexpr int kTwoColumnsFrom = 760;

    SettingsPage(SettingsContext context, QString businessId, QWidget* parent = nullptr);
    ~SettingsPage() override;

    bool loading() const { return m_loading; }
    const QList<Branch>& branches() const { return m_branches; }
    const std::optional<QString>& userId() const { return m_userId; }
    int columnCount() const { return m_columnCount; }
    SettingsStack& stack() const { return *m_stack; }

    QCoro::Task<void> loadSettingsData();
    // Card `number` (1 to 8) as a click runs it.
    void openCard(int number);

Q_SIGNALS:
    void settingsLoaded();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    void arrange();
    void openByName(const QString& pageName, const QString& titleKey);

    SettingsContext m_context;
    QString m_businessId;
    std::unique_ptr<BranchService> m_branchService;
    std::unique_ptr<CurrencyService> m_currencyService;
    bool m_loading = true;
    QList<Branch> m_branches;
    std::optional<QString> m_userId;
    LatestLoad m_loads;
    SettingsStack* m_stack;
    QStackedWidget* m_hubBody;
    QWidget* m_grid;
    QGridLayout* m_gridLayout;
    QList<QWidget*> m_cards;
    int m_columnCount = 0;
};

}  // namespace kavsar::settings
