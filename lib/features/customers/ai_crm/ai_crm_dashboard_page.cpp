#include "features/customers/ai_crm/ai_crm_dashboard_page.h"

#include "core/api_client/user_storage/user_storage.h"
#include "core/repositories/customer_repository.h"
#include "core/repositories/trade_repository.h"
#include "core/translation/tr.h"
#include "features/customers/branch_qr/branch_qr_dialog.h"
#include "features/customers/service/customer_failure.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/plain_label.h"
#include "kit/style/surface.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/page_scroll.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <chrono>

namespace kavsar::customers {

namespace {

struct CrmPalette {
    QColor from;
    QColor to;
    QColor shadow;
};

struct CrmItem {
    const char* key;
    const char* route;  // empty: the card does work of its own first
    const char* icon;
    CrmPalette palette;
};

const CrmItem kCrmItems[] = {
    {"customers", "/c", "person", {QColor(0x337aff), QColor(0x5b9bff), QColor(0x337aff)}},
    {"groups", "/customer-groups", "group", {QColor(0x7c3aed), QColor(0xa78bfa), QColor(0x7c3aed)}},
    {"birthday_greetings", "/birthday-greetings", "cake", {QColor(0xdb2777), QColor(0xf472b6), QColor(0xdb2777)}},
    {"lids", "/lids", "contact_page", {QColor(0x0891b2), QColor(0x22d3ee), QColor(0x0891b2)}},
    {"appointment_bookings", "/appointment-bookings", "event_note",
     {QColor(0xea580c), QColor(0xfb923c), QColor(0xea580c)}},
    {"sales_scripts", "/sales-scripts", "account_tree", {QColor(0x059669), QColor(0x34d399), QColor(0x059669)}},
    {"customer_map", "", "map", {QColor(0x2563eb), QColor(0x38bdf8), QColor(0x2563eb)}},
    {"customer_qr", "", "qr_code", {QColor(0x4b5563), QColor(0x9ca3af), QColor(0x4b5563)}},
    {"customer_report", "/customer-report", "inventory", {QColor(0xb45309), QColor(0xf59e0b), QColor(0xb45309)}},
};

constexpr int kMaxContentWidth = 1180;

// One card: a diagonal two-colour gradient with a faint large copy of its icon; a tap
// anywhere on it is the card's action.
class CrmCard : public QWidget {
public:
    CrmCard(const CrmItem& item, Tr& tr, std::function<void()> tapped, QWidget* parent)
        : QWidget(parent), m_palette(item.palette), m_tapped(std::move(tapped)),
          m_watermark(AppStyle::icon(QString::fromLatin1(item.icon), QColor(255, 255, 255, 46), 96).pixmap(96, 96)) {
        const QString key = QString::fromLatin1(item.key);
        setObjectName(QStringLiteral("crmCard_") + key);
        setCursor(Qt::PointingHandCursor);
        QColor glow = m_palette.shadow;
        glow.setAlpha(90);
        castShadow(*this, 18, 6, glow);

        auto* layout = insetColumn(this, 16, 14);
        auto* top = new QHBoxLayout;
        auto* icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("crmCardIcon"));
        icon->setFixedSize(36, 36);
        icon->setAlignment(Qt::AlignCenter);
        AppStyle::setIcon(*icon, QString::fromLatin1(item.icon), Qt::white, 22);
        top->addWidget(icon);
        QLabel* title = plainLabel(tr.text(QStringLiteral("ai_assistant.crm.items.") + key + QStringLiteral(".title")),
                                   this, QStringLiteral("crmCardTitle"), LabelWrap::Words);
        // Two lines of the sheet's font: polished first, so the height is measured in it.
        title->ensurePolished();
        title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 4);
        top->addWidget(title, 1);
        layout->addLayout(top);
        QLabel* subtitle =
            plainLabel(tr.text(QStringLiteral("ai_assistant.crm.items.") + key + QStringLiteral(".subtitle")), this,
                       QStringLiteral("crmCardSubtitle"), LabelWrap::Words);
        subtitle->setMaximumHeight(subtitle->fontMetrics().lineSpacing() * 2 + 4);
        layout->addWidget(subtitle);
        layout->addStretch();
        auto* enter = new QHBoxLayout;
        QLabel* enterText = plainLabel(tr.text(QStringLiteral("enter")), this, QStringLiteral("crmCardEnter"));
        enter->addWidget(enterText);
        auto* arrow = iconGlyph(this, QStringLiteral("arrow_forward"), Qt::white, 18);
        enter->addWidget(arrow);
        enter->addStretch();
        layout->addLayout(enter);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        gradient.setColorAt(0, m_palette.from);
        gradient.setColorAt(1, m_palette.to);
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawRoundedRect(QRectF(rect()), 16, 16);
        painter.drawPixmap(width() - m_watermark.width() + 14, -14, m_watermark);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_tapped)
            m_tapped();
    }

private:
    CrmPalette m_palette;
    std::function<void()> m_tapped;
    QPixmap m_watermark;
};

}  // namespace

AiCrmDashboardPage::AiCrmDashboardPage(CustomerServices services, Navigate navigate, QWidget* parent)
    : QWidget(parent), m_services(std::move(services)), m_navigate(std::move(navigate)), m_grid(new QGridLayout) {
    setObjectName(QStringLiteral("aiCrmDashboardPage"));
    Tr& tr = m_services.tr;
    QScrollArea* scroll = scrollFillingPage(*this);
    auto* holder = new QWidget(scroll);
    auto* centring = insetRow(holder, 16, 18);
    auto* content = new QWidget(holder);
    content->setMaximumWidth(kMaxContentWidth);
    centring->addWidget(content);
    auto* column = flushColumn(content);

    auto* header = new QHBoxLayout;
    auto* badge = new QLabel(content);
    badge->setObjectName(QStringLiteral("crmBadge"));
    badge->setFixedSize(44, 44);
    badge->setAlignment(Qt::AlignCenter);
    AppStyle::setIcon(*badge, QStringLiteral("people"), Qt::white, 26);
    header->addWidget(badge);
    auto* titles = new QVBoxLayout;
    QLabel* title = plainLabel(tr.text(QStringLiteral("ai_assistant.crm.title")), content, QStringLiteral("crmTitle"));
    titles->addWidget(title);
    titles->addWidget(plainLabel(tr.text(QStringLiteral("ai_assistant.crm.subtitle")), content,
                                 QStringLiteral("crmSubtitle"), LabelWrap::Words));
    header->addLayout(titles, 1);
    auto* back = new QPushButton(tr.text(QStringLiteral("ai_assistant.home")), content);
    back->setObjectName(QStringLiteral("crmBackButton"));
    AppStyle::setIcon(*back, QStringLiteral("arrow_back"), QColor(0x337aff), 18);
    connect(back, &QPushButton::clicked, this, [this] {
        if (m_navigate)
            m_navigate(QStringLiteral("/socialdash"), std::nullopt);
    });
    header->addWidget(back, 0, Qt::AlignTop);
    column->addLayout(header);
    column->addSpacing(18);

    m_grid->setSpacing(12);
    column->addLayout(m_grid);
    column->addStretch();
    for (const CrmItem& item : kCrmItems) {
        const QString key = QString::fromLatin1(item.key);
        m_cards.append(new CrmCard(item, tr, [this, key] { handleTap(key); }, content));
    }
    scroll->setWidget(holder);
    layoutCards();
}

int AiCrmDashboardPage::columnsFor(int width) {
    if (width >= 1180)
        return 3;
    if (width >= 720)
        return 2;
    return 1;
}

void AiCrmDashboardPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutCards();
}

void AiCrmDashboardPage::layoutCards() {
    const int columns = columnsFor(width());
    if (columns == m_columns)
        return;
    m_columns = columns;
    for (QWidget* card : std::as_const(m_cards))
        m_grid->removeWidget(card);
    for (qsizetype i = 0; i < m_cards.size(); ++i) {
        m_cards[i]->setFixedHeight(columns == 1 ? 150 : 170);
        m_grid->addWidget(m_cards[i], int(i / columns), int(i % columns));
    }
}

void AiCrmDashboardPage::handleTap(const QString& key) {
    if (key == QStringLiteral("customer_map")) {
        openCustomerMap(this, m_services, m_navigate);
        return;
    }
    if (key == QStringLiteral("customer_qr")) {
        openBranchQr(this, m_services);
        return;
    }
    for (const CrmItem& item : kCrmItems) {
        if (key == QLatin1String(item.key) && *item.route && m_navigate)
            m_navigate(QString::fromLatin1(item.route), std::nullopt);
    }
}

QCoro::Task<void> openCustomerMap(QWidget* context, CustomerServices services, AiCrmDashboardPage::Navigate navigate) {
    QPointer<QWidget> self(context);
    try {
        QCoro::Task<CustomerPaginationModel> reading = fetchCustomers(services.client, 0, 100);
        CustomerPaginationModel first = co_await reading;
        if (!self)
            co_return;
        if (first.data.isEmpty()) {
            AppNotice::show(self, services.tr.text(QStringLiteral("ai_assistant.crm.no_customers")),
                            std::chrono::seconds(3));
            co_return;
        }
        if (navigate)
            navigate(QStringLiteral("/customer-maps"), std::move(first.data));
    } catch (...) {
        if (self)
            AppToast::errorToast(self, customerErrorText(std::current_exception()));
    }
}

QCoro::Task<void> openBranchQr(QWidget* context, CustomerServices services) {
    QPointer<QWidget> self(context);
    try {
        QCoro::Task<QList<BranchModel>> readingBranches = services.storage.fetchBranches();
        QList<BranchModel> branches = co_await readingBranches;
        if (!self)
            co_return;
        if (branches.isEmpty()) {
            AppNotice::show(self, services.tr.text(QStringLiteral("please_select_branch")), std::chrono::seconds(3));
            co_return;
        }
        QCoro::Task<BusinessModel> readingBusiness = getBusinessInfo(services.client);
        BusinessModel business = co_await readingBusiness;
        if (!self)
            co_return;
        QCoro::Task<void> shown =
            showBranchQrDialog(self, std::move(branches), std::move(business), services.storage, services.tr);
        co_await shown;
    } catch (...) {
        if (self)
            AppToast::errorToast(self, customerErrorText(std::current_exception()));
    }
}

}  // namespace kavsar::customers
