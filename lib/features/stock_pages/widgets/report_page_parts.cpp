#include "features/stock_pages/widgets/report_page_parts.h"

#include "core/translation/tr.h"
#include "features/stock_pages/widgets/branch_selector.h"
#include "kit/style/plain_label.h"
#include "kit/style/sized_font.h"
#include "kit/style/surface.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/translated_text.h"

#include <QFrame>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavsar::stock_pages {

QString tintKey(const QColor& tint) {
    return tint.name(QColor::HexRgb).mid(1);
}

QLabel* reportLabel(QWidget* parent, const QString& name, const QString& text, int pixels, bool bold,
                    const QColor& color, bool italic) {
    QLabel* label = plainLabel(text, parent, name);
    setPixelFont(*label, pixels, bold, italic);
    setTextColour(*label, color);
    return label;
}

QLabel* reportTitle(QWidget* parent, const Tr& tr, const QString& objectName, const QString& key) {
    QLabel* title = plainLabel(QString(), parent, objectName);
    setPixelFont(*title, 20, QFont::Bold);
    bindText(*title, tr, key);
    return title;
}

BranchFilter::BranchFilter(QVBoxLayout& layout, const Tr& tr, const QString& progressName,
                           std::function<void(const std::optional<QString>&)> chosen, QWidget* page)
    : QObject(page) {
    m_progress = busyBar(page, progressName);
    m_progress->setFixedHeight(3);
    layout.addWidget(m_progress);
    m_selector = new BranchSelector(tr, std::move(chosen), page);
    m_selector->hide();
    layout.addWidget(m_selector);
}

void BranchFilter::read(UserStorage& storage, std::function<void()> shown) {
    readSelectorBranches(*this, storage, [this, shown = std::move(shown)](QList<BranchModel> branches) {
        m_branches = std::move(branches);
        m_progress->hide();
        m_selector->setBranches(*m_branches, m_branchId);
        m_selector->show();
        if (shown)
            shown();
    });
}

void BranchFilter::choose(const std::optional<QString>& branchId) {
    m_branchId = branchId;
    if (m_branches)
        m_selector->setBranches(*m_branches, m_branchId);
}

FailureLine::FailureLine(const Tr& tr, const QString& objectName, QWidget* parent) : QLabel(parent), m_tr(tr) {
    setObjectName(objectName);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    followLanguage(*this, tr, [this] { render(); });
}

void FailureLine::setReason(const QString& reason) {
    m_reason = reason;
    render();
}

void FailureLine::render() {
    if (m_reason)
        setText(m_tr.text(QStringLiteral("stock_pages.error_prefix")) + *m_reason);
}

FailureLine* addBusyAndFailure(QStackedWidget& area, const Tr& tr, const QString& busyName,
                               const QString& failureName) {
    area.addWidget(progressRing(&area, busyName));
    auto* failure = new FailureLine(tr, failureName, &area);
    area.addWidget(failure);
    return failure;
}

QVBoxLayout* addScrolledColumn(QStackedWidget& area, const QString& scrollName) {
    QScrollArea* scroll = framelessScroll(&area, scrollName);
    auto* content = new QWidget(scroll);
    auto* column = flushColumn(content, 10);
    scroll->setWidget(content);
    area.addWidget(scroll);
    return column;
}

}  // namespace kavsar::stock_pages
