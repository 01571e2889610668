#pragma once

// The production report's filters: the branch drop-down and the two date buttons.

#include "core/page_fwd.h"
#include "features/reports/models/branch_option.h"
#include "kit/widgets/widget_fwd.h"

#include <QDate>
#include <QFrame>
#include <QList>
#include <QString>

#include <optional>

namespace kavsar::reports {

// A rounded box with a home icon and a drop-down of "all" and the branches; it tells the
// branch the user chose, none for "all".
class ProductionBranchFilter : public QFrame {
    Q_OBJECT

public:
    // `tr` must outlive the filter.
    explicit ProductionBranchFilter(const Tr& tr, QWidget* parent = nullptr);

    // Shows `options` after "all" with `selected` chosen, without telling a choice.
    void setBranches(const std::optional<QString>& selected, const QList<BranchOption>& options);

Q_SIGNALS:
    void branchChosen(std::optional<QString> branchId);

private:
    const Tr& m_tr;
    QComboBox* m_box;
};

// A rounded box holding a text button.
class DateButton : public QFrame {
    Q_OBJECT

public:
    DateButton(const QString& objectName, QWidget* parent);
    void setText(const QString& text);
    QPushButton* button() const { return m_button; }

Q_SIGNALS:
    void tapped();

private:
    QPushButton* m_button;
};

// Two date buttons of equal width: each shows its date as "yyyy-MM-dd", or its hint while
// no date is set, and asks for a date when tapped.
class ProductionDateFilter : public QWidget {
    Q_OBJECT

public:
    // `tr` must outlive the filter.
    explicit ProductionDateFilter(const Tr& tr, QWidget* parent = nullptr);

    void setDates(const std::optional<QDate>& start, const std::optional<QDate>& end);

Q_SIGNALS:
    void startTapped();
    void endTapped();

private:
    const Tr& m_tr;
    DateButton* m_start;
    DateButton* m_end;
};

}  // namespace kavsar::reports
