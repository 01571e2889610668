#include "features/settings/general/integrations_settings_page.h"

#include "core/records/branch/branch_model.h"
#include "core/translation/tr.h"
#include "features/settings/hub/settings_stack.h"
#include "features/settings/receipt/view/chek_sozlash_page.h"
#include "kit/style/app_style.h"
#include "kit/style/bold_font.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/page_scroll.h"
#include "kit/widgets/tap_frame.h"
#include "kit/widgets/translated_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>

namespace kavsar::settings {

namespace {

// The page of another area under `pageName`; none without a way to other areas' pages.
std::unique_ptr<QWidget> otherAreaPage(const SettingsContext& context, const QString& pageName,
                                       const QString& businessId) {
    return context.openPage ? context.openPage(pageName, businessId) : nullptr;
}

constexpr int kIntegrationTileHeight = 190;
constexpr int kIntegrationsMaxWidth = 1100;

}  // namespace

IntegrationsSettingsPage::IntegrationsSettingsPage(const SettingsContext& context, SettingsStack& stack,
                                                   QString businessId, QList<Branch> branches, QWidget* parent)
    : QWidget(parent),
      m_context(context),
      m_stack(stack),
      m_businessId(std::move(businessId)),
      m_branches(std::move(branches)) {
    setObjectName(QStringLiteral("integrationsSettingsPage"));
    QScrollArea* scroll = scrollFillingPage(*this);
    auto* canvas = new QWidget(scroll);
    auto* centring = new QVBoxLayout(canvas);
    auto* body = new QWidget(canvas);
    body->setMaximumWidth(kIntegrationsMaxWidth);
    centring->addWidget(body, 0, Qt::AlignHCenter);
    centring->addStretch();
    scroll->setWidget(canvas);
    m_grid = new QGridLayout(body);
    m_grid->setSpacing(16);

    // The receipt settings open over this page for the first branch, and wait for one.
    QList<BranchModel> receiptBranches;
    for (const Branch& branch : m_branches) {
        BranchModel model;
        model.id = branch.id;
        model.name = branch.name;
        receiptBranches << model;
    }
    auto* receipt = new ChekSozlamalariButton(receiptBranches, context.tr, body);
    receipt->setFixedHeight(kIntegrationTileHeight);
    connect(receipt, &ChekSozlamalariButton::openRequested, this, [this, receiptBranches](const QString& branchId) {
        auto* page =
            new ChekSozlashPage(ChekServices{m_context.client, m_context.storage, m_context.channels, m_context.tr},
                                branchId, receiptBranches);
        m_stack.push(page, QStringLiteral("check_settings"));
        connect(page, &ChekSozlashPage::closeRequested, &m_stack, [this] { m_stack.pop(); });
    });
    m_tiles << receipt;
    m_tiles << tile(QStringLiteral("integrationTelegram"),
                    AppStyle::icon(QStringLiteral("send"), QColor(0x22, 0x9E, 0xD9), 28),
                    QStringLiteral("Telegram bot"), QStringLiteral("Bot, AI javoblar va ta’minotchi botini sozlash"));
    m_tiles << tile(QStringLiteral("integrationMeta"),
                    AppStyle::icon(QStringLiteral("groups"), QColor(0x7B, 0x1F, 0xA2), 28),
                    QStringLiteral("Facebook va Instagram"),
                    QStringLiteral("Meta sahifalarini ulang va savdo javoblarini boshqaring"));
    m_tiles << tile(QStringLiteral("integrationWeb"),
                    AppStyle::icon(QStringLiteral("language"), QColor(0x00, 0x89, 0x7B), 28),
                    QStringLiteral("Web sozlamalari"),
                    QStringLiteral("Internet do‘kon ko‘rinishi va savdo parametrlarini sozlash"));
    arrange();
}

QWidget* IntegrationsSettingsPage::tile(const QString& name, const QIcon& icon, const QString& titleKey,
                                        const QString& subtitleKey) {
    std::function<void()> onTap;
    if (name == u"integrationTelegram")
        onTap = [this, titleKey] { openPage(QStringLiteral("TelegramSettingsPage"), titleKey); };
    else if (name == u"integrationMeta")
        onTap = [this, titleKey] { openDialog(QStringLiteral("MetaSalesDialog"), titleKey); };
    else
        onTap = [this, titleKey] { openPage(QStringLiteral("WebSettingsPage"), titleKey); };
    auto* card = new TapFrame(std::move(onTap), this);
    card->setObjectName(name);
    // The sheet frames each tile in a light shade of its icon's colour.
    card->setProperty("settingsCard", true);
    card->setFixedHeight(kIntegrationTileHeight);
    auto* column = paddedColumn(card, 18);
    auto* badge = new QLabel(card);
    badge->setPixmap(icon.pixmap(28, 28));
    column->addWidget(badge);
    auto* title = new QLabel(card);
    makeBold(*title);
    bindText(*title, m_context.tr, titleKey);
    column->addWidget(title);
    auto* subtitle = new QLabel(card);
    subtitle->setWordWrap(true);
    subtitle->setMaximumHeight(subtitle->fontMetrics().lineSpacing() * 2 + 2);
    subtitle->setProperty("muted", true);
    bindText(*subtitle, m_context.tr, subtitleKey);
    column->addWidget(subtitle);
    column->addStretch();
    return card;
}

void IntegrationsSettingsPage::openPage(const QString& pageName, const QString& titleKey) {
    std::unique_ptr<QWidget> page = otherAreaPage(m_context, pageName, m_businessId);
    if (!page)
        return;
    QWidget* shown = page.release();
    m_stack.push(shown, titleKey);
    // A page of another area that ends itself (after a save, or on its cancel) asks by its
    // closeRequested() signal, which it has when it can.
    if (shown->metaObject()->indexOfSignal("closeRequested()") >= 0)
        connect(shown, SIGNAL(closeRequested()), &m_stack, SLOT(pop()));
}

void IntegrationsSettingsPage::openDialog(const QString& pageName, const QString& titleKey) {
    std::unique_ptr<QWidget> page = otherAreaPage(m_context, pageName, m_businessId);
    if (!page)
        return;
    auto* dialog = new AppDialog(m_context.tr.text(titleKey), this);
    dialog->setObjectName(QStringLiteral("integrationDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    page->setParent(dialog);
    dialog->content()->addWidget(page.release());
    dialog->open();
}

void IntegrationsSettingsPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void IntegrationsSettingsPage::arrange() {
    const int available = width();
    const int columns = available >= 1050 ? 3 : available >= 680 ? 2 : 1;
    if (columns == m_columnCount)
        return;
    m_columnCount = columns;
    placeInColumns(*m_grid, m_tiles, columns);
    for (int column = 0; column < 3; ++column)
        m_grid->setColumnStretch(column, column < columns ? 1 : 0);
}

}  // namespace kavsar::settings
