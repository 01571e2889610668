#include "shell/router/gated_page.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/busy_bar.h"

#include <QLabel>
#include <QProgressBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace kavsar {

namespace {

QLabel* centredText(const QString& text, QWidget* parent) {
    QLabel* label = plainLabel(text, parent, QStringLiteral("gateMessage"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

}  // namespace

GatedPage::GatedPage(QWidget* parent) : QWidget(parent), m_layout(new QStackedLayout(this)) {
    setObjectName(QStringLiteral("gatedPage"));
    auto* waiting = new QWidget(this);
    QProgressBar* progress = busyBar(waiting, QStringLiteral("gateProgress"));
    progress->setMaximumWidth(160);
    auto* centre = new QVBoxLayout(waiting);
    centre->addWidget(progress, 0, Qt::AlignCenter);
    m_layout->addWidget(waiting);
}

QLabel* GatedPage::showMessage(const QString& text) {
    QLabel* label = centredText(text, this);
    m_layout->addWidget(label);
    m_layout->setCurrentWidget(label);
    return label;
}

void GatedPage::showPage(std::unique_ptr<QWidget> page) {
    m_page = page.release();
    m_layout->addWidget(m_page);
    m_layout->setCurrentWidget(m_page);
}

std::unique_ptr<QWidget> messagePage(const QString& text) {
    auto page = std::make_unique<QWidget>();
    page->setObjectName(QStringLiteral("messagePage"));
    auto* layout = new QVBoxLayout(page.get());
    layout->addWidget(centredText(text, page.get()));
    return page;
}

QLabel* messageOf(QWidget& page) {
    return page.findChild<QLabel*>(QStringLiteral("gateMessage"));
}

}  // namespace kavsar
