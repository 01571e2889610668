#pragma once

// What the low-stock and unsold-products pages share: the page's title, the branch filter
// with its busy bar, and the list area's busy ring, failure line and scrolled column.

#include "core/page_fwd.h"
#include "core/records/branch/branch_model.h"
#include "kit/style/app_colors.h"
#include "kit/widgets/widget_fwd.h"

#include <QLabel>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace kavsar {
class UserStorage;
}  // namespace kavsar

namespace kavsar::stock_pages {

class BranchSelector;

// The tints of the report cards' figure boxes.
inline const QColor kTintOrange = QColor(0xF5, 0x7C, 0x00);
inline const QColor kTintGreen = QColor(0x38, 0x8E, 0x3C);
inline const QColor kTintRed = QColor(0xD3, 0x2F, 0x2F);
inline const QColor kTintPurple = QColor(0x7B, 0x1F, 0xA2);
inline const QColor kTintBrown = QColor(0x79, 0x55, 0x48);
inline const QColor kTintAmber = QColor(0xFF, 0xA0, 0x00);

// A colour as the value of a box's "tint" property ("f57c00"), which the area's style sheet
// matches to give the box its background.
QString tintKey(const QColor& tint);

// A plain-text label of `pixels` high letters in `color`.
QLabel* reportLabel(QWidget* parent, const QString& name, const QString& text, int pixels, bool bold,
                    const QColor& color = AppColors::text, bool italic = false);

// The page's bold title in `tr`'s language.
QLabel* reportTitle(QWidget* parent, const Tr& tr, const QString& objectName, const QString& key);

// The branch filter of a report page, added to `layout` and owned by `page`: a thin busy bar
// until the user's branches are read, then the selector. The page's choice is kept here; a
// choice the user makes runs `chosen`, which is the page's to pass on to choose().
class BranchFilter : public QObject {
public:
    BranchFilter(QVBoxLayout& layout, const Tr& tr, const QString& progressName,
                 std::function<void(const std::optional<QString>&)> chosen, QWidget* page);

    // Reads the branches once; they are shown, then `shown` runs. Without them the busy bar
    // stays and the selector stays hidden.
    void read(UserStorage& storage, std::function<void()> shown = {});
    // Keeps `branchId` and shows it in the selector once the branches are there.
    void choose(const std::optional<QString>& branchId);

    const std::optional<QList<BranchModel>>& branches() const { return m_branches; }
    const std::optional<QString>& branchId() const { return m_branchId; }

private:
    QProgressBar* m_progress;
    BranchSelector* m_selector;
    std::optional<QList<BranchModel>> m_branches;
    std::optional<QString> m_branchId;
};

// The line that says why the list could not be loaded: the translated prefix and the reason,
// told again in a new language.
class FailureLine : public QLabel {
public:
    FailureLine(const Tr& tr, const QString& objectName, QWidget* parent);

    void setReason(const QString& reason);

private:
    void render();

    const Tr& m_tr;
    std::optional<QString> m_reason;
};

// The list area's first two places: the busy ring (0) and the failure line (1).
FailureLine* addBusyAndFailure(QStackedWidget& area, const Tr& tr, const QString& busyName, const QString& failureName);
// A scrolled column of cards as the area's next place.
QVBoxLayout* addScrolledColumn(QStackedWidget& area, const QString& scrollName);

}  // namespace kavsar::stock_pages
