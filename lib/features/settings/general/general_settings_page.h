#pragma once

#include "features/settings/branches/branch_records.h"
#include "features/settings/hub/settings_context.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QIcon;

namespace kavsar::settings {

class BranchService;
class CurrencyService;
class EditDaysService;

// The general settings on one page: the language, the dollar rate, the number format, the
// edit days, the four business switches and the branches. From 820 units wide the panels
// stand in two columns, below that in one.
class GeneralSettingsPage : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWideFrom = 820;

    GeneralSettingsPage(const SettingsContext& context, BranchService& branchService, CurrencyService& currencyService,
                        QString businessId, QString userId, QList<Branch> branches,
                        std::function<QCoro::Task<void>()> onSettingsChanged, QWidget* parent = nullptr);
    ~GeneralSettingsPage() override;

    // The panels' names, column by column, top to bottom, as they stand now.
    QList<QStringList> panelColumns() const;
    const QList<Branch>& branches() const { return m_branches; }

    QCoro::Task<void> refreshBranches();

Q_SIGNALS:
    void branchesRefreshed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* surface(const QString& name, const QIcon& icon, const QString& titleKey, const QString& subtitleKey,
                     QWidget* child);
    void arrange();
    void buildBranches();

    const SettingsContext& m_context;
    BranchService& m_branchService;
    std::unique_ptr<EditDaysService> m_editDays;
    std::function<QCoro::Task<void>()> m_onSettingsChanged;
    QList<Branch> m_branches;
    QList<QWidget*> m_panels;  // in the narrow order
    QGridLayout* m_columns;
    QVBoxLayout* m_branchesBody;
    QWidget* m_branchList = nullptr;
    bool m_wide = false;
    bool m_arranged = false;
};

}  // namespace kavsar::settings
