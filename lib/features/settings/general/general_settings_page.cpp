#include "features/settings/general/general_settings_page.h"

#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "features/settings/branches/branch_list_widget.h"
#include "features/settings/branches/branch_service.h"
#include "features/settings/business/business_switches.h"
#include "features/settings/currency/currency_selector_widget.h"
#include "features/settings/edit_days/edit_days_card.h"
#include "features/settings/edit_days/edit_days_service.h"
#include "features/settings/general/number_format_selector_card.h"
#include "kit/style/app_style.h"
#include "kit/style/bold_font.h"
#include "kit/style/sized_font.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/translated_text.h"
#include "shell/language/language_selector.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavsar::settings {

namespace {

constexpr int kPageMaxWidth = 1100;
constexpr int kPanelGap = 16;
constexpr int kSectionGap = 18;
const QColor kSurfaceBlue = QColor::fromRgb(0x25, 0x63, 0xEB);

// Which column each panel takes on a wide page (by its place in the narrow order).
const QStringList& leftColumnPanels() {
    static const QStringList names{
        QStringLiteral("languagePanel"), QStringLiteral("currencyPanel"),           QStringLiteral("saleMinusPanel"),
        QStringLiteral("hideSellPanel"), QStringLiteral("returnConfirmationPanel"),
    };
    return names;
}

}  // namespace

GeneralSettingsPage::GeneralSettingsPage(const SettingsContext& context, BranchService& branchService,
                                         CurrencyService& currencyService, QString businessId, QString userId,
                                         QList<Branch> branches, std::function<QCoro::Task<void>()> onSettingsChanged,
                                         QWidget* parent)
    : QWidget(parent),
      m_context(context),
      m_branchService(branchService),
      m_editDays(std::make_unique<EditDaysService>(context.client)),
      m_onSettingsChanged(std::move(onSettingsChanged)),
      m_branches(std::move(branches)) {
    setObjectName(QStringLiteral("generalSettingsPage"));
    Tr& tr = context.tr;
    auto* outer = flushColumn(this);
    QScrollArea* scroll = framelessScroll(this, QStringLiteral("generalSettingsScroll"));
    outer->addWidget(scroll);
    auto* canvas = new QWidget(scroll);
    auto* centring = new QHBoxLayout(canvas);
    auto* body = new QWidget(canvas);
    body->setMaximumWidth(kPageMaxWidth);
    centring->addWidget(body);
    scroll->setWidget(canvas);
    auto* column = new QVBoxLayout(body);
    column->setSpacing(kSectionGap);

    auto* header = new QFrame(body);
    header->setObjectName(QStringLiteral("generalSettingsHeader"));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->addWidget(iconGlyph(header, QStringLiteral("settings"), QColor(0x25, 0x63, 0xEB), 32));
    auto* headerWords = new QVBoxLayout;
    auto* heading = new QLabel(header);
    scaleFont(*heading, 1.4, true);
    bindText(*heading, tr, QStringLiteral("Biznes sozlamalari"));
    auto* line = new QLabel(header);
    line->setWordWrap(true);
    line->setProperty("muted", true);
    bindText(*line, tr, QStringLiteral("Ilova ko‘rinishi va savdo qoidalarini bir joydan boshqaring"));
    headerWords->addWidget(heading);
    headerWords->addWidget(line);
    headerRow->addLayout(headerWords, 1);
    column->addWidget(header);

    auto* columnsHost = new QWidget(body);
    m_columns = new QGridLayout(columnsHost);
    m_columns->setContentsMargins(0, 0, 0, 0);
    m_columns->setHorizontalSpacing(kPanelGap);
    m_columns->setVerticalSpacing(kPanelGap);
    column->addWidget(columnsHost);

    auto* language = new LanguageSelector(tr, columnsHost);
    auto* currency = new CurrencySelectorWidget(currencyService, businessId, tr, context.formats, columnsHost);
    auto* format = new NumberFormatSelectorCard(context.formats, tr, columnsHost);
    auto* editDays = new EditDaysCard(*m_editDays, tr, columnsHost);
    using Kind = BusinessSwitchCard::Kind;
    auto* saleMinus = new BusinessSwitchCard(Kind::saleMinus, businessId, businessId, context.client, tr, columnsHost);
    auto* cheap = new BusinessSwitchCard(Kind::cheapSellingPrice, userId, businessId, context.client, tr, columnsHost);
    auto* hideSell = new BusinessSwitchCard(Kind::hideSell, userId, businessId, context.client, tr, columnsHost);
    auto* returns =
        new BusinessSwitchCard(Kind::returnConfirmation, businessId, businessId, context.client, tr, columnsHost);
    m_panels = {
        surface(QStringLiteral("languagePanel"), AppStyle::icon(QStringLiteral("language"), kSurfaceBlue, 22),
                QStringLiteral("Ilova tili"), QStringLiteral("Interfeys tilini tanlang"), language),
        surface(QStringLiteral("numberFormatPanel"), QIcon(), {}, {}, format),
        surface(QStringLiteral("currencyPanel"), AppStyle::icon(QStringLiteral("currency_exchange"), kSurfaceBlue, 22),
                QStringLiteral("Valyuta kursi"), QStringLiteral("Hisob-kitob kursini boshqaring"), currency),
        surface(QStringLiteral("editDaysPanel"), QIcon(), {}, {}, editDays),
        surface(QStringLiteral("saleMinusPanel"), QIcon(), {}, {}, saleMinus),
        surface(QStringLiteral("cheapSellingPricePanel"), QIcon(), {}, {}, cheap),
        surface(QStringLiteral("hideSellPanel"), QIcon(), {}, {}, hideSell),
        surface(QStringLiteral("returnConfirmationPanel"), QIcon(), {}, {}, returns),
    };

    auto* branchesBody = new QWidget(body);
    m_branchesBody = flushColumn(branchesBody);
    column->addWidget(surface(QStringLiteral("branchesPanel"),
                              AppStyle::icon(QStringLiteral("store"), kSurfaceBlue, 22), QStringLiteral("Filiallar"),
                              QStringLiteral("Filiallarni qo‘shing, tahrirlang yoki o‘chiring"), branchesBody));
    column->addStretch();
    buildBranches();
    arrange();
}

GeneralSettingsPage::~GeneralSettingsPage() = default;

QWidget* GeneralSettingsPage::surface(const QString& name, const QIcon& icon, const QString& titleKey,
                                      const QString& subtitleKey, QWidget* child) {
    auto* panel = new QFrame(child->parentWidget());
    panel->setObjectName(name);
    panel->setProperty("settingsSurface", true);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(12);
    if (!titleKey.isEmpty()) {
        auto* header = new QHBoxLayout;
        auto* tile = new QLabel(panel);
        tile->setPixmap(icon.pixmap(22, 22));
        header->addWidget(tile);
        auto* words = new QVBoxLayout;
        auto* title = new QLabel(panel);
        title->setObjectName(name + QStringLiteral("Title"));
        makeBold(*title);
        bindText(*title, m_context.tr, titleKey);
        auto* subtitle = new QLabel(panel);
        subtitle->setProperty("muted", true);
        bindText(*subtitle, m_context.tr, subtitleKey);
        words->addWidget(title);
        words->addWidget(subtitle);
        header->addLayout(words, 1);
        column->addLayout(header);
    }
    child->setParent(panel);
    column->addWidget(child);
    return panel;
}

void GeneralSettingsPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void GeneralSettingsPage::arrange() {
    const bool wide = width() >= kWideFrom;
    if (m_arranged && wide == m_wide)
        return;
    m_arranged = true;
    m_wide = wide;
    const int margin = wide ? 24 : 12;
    layout()->setContentsMargins(margin, margin, margin, margin);
    for (QWidget* panel : m_panels)
        m_columns->removeWidget(panel);
    for (int row = m_columns->rowCount() - 1; row >= 0; --row)
        m_columns->setRowStretch(row, 0);
    int rows[2] = {0, 0};
    for (QWidget* panel : m_panels) {
        const int column = wide && !leftColumnPanels().contains(panel->objectName()) ? 1 : 0;
        m_columns->addWidget(panel, rows[column]++, column, Qt::AlignTop);
    }
    m_columns->setColumnStretch(0, 1);
    m_columns->setColumnStretch(1, wide ? 1 : 0);
}

QList<QStringList> GeneralSettingsPage::panelColumns() const {
    QList<QStringList> columns(m_wide ? 2 : 1);
    for (int row = 0; row < m_columns->rowCount(); ++row) {
        for (int column = 0; column < columns.size(); ++column) {
            if (QLayoutItem* item = m_columns->itemAtPosition(row, column); item && item->widget())
                columns[column] << item->widget()->objectName();
        }
    }
    return columns;
}

void GeneralSettingsPage::buildBranches() {
    if (m_branchList) {
        m_branchList->hide();
        m_branchList->deleteLater();
    }
    QPointer<GeneralSettingsPage> self(this);
    const BranchDialogContext dialogs{m_branchService, m_context.formats, m_context.tilesBase};
    m_branchList = new BranchListWidget(m_branches, dialogs, [self]() -> QCoro::Task<void> {
        // The list is rebuilt by the page it belongs to, which may be gone by now.
        if (self)
            co_await self->refreshBranches();
    });
    m_branchesBody->addWidget(m_branchList);
}

QCoro::Task<void> GeneralSettingsPage::refreshBranches() {
    QPointer<GeneralSettingsPage> self(this);
    QList<Branch> branches = co_await m_branchService.fetchBranches(this);
    if (!self)
        co_return;
    m_branches = std::move(branches);
    buildBranches();
    Q_EMIT branchesRefreshed();
    // A copy: the page, and the action it holds, may go while the hub reloads.
    const std::function<QCoro::Task<void>()> changed = m_onSettingsChanged;
    if (changed)
        co_await changed();
}

}  // namespace kavsar::settings
