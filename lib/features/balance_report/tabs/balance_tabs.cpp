#include "features/balance_report/tabs/balance_tabs.h"

#include "core/translation/tr.h"
#include "features/balance_report/models/balance_formats.h"
#include "features/balance_report/models/total_report_balance_dto.h"
#include "features/balance_report/page/balance_widgets.h"
#include "features/balance_report/tabs/balance_tab_values.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/style/shown_units.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace kavsar::balance_report {

namespace {

const QColor kTabBorder = QColor::fromRgba(0xFFE4EAF4);
const QColor kTabPale = QColor::fromRgba(0xFFF8FAFE);
const QColor kTabBannerBackground = QColor::fromRgba(0xFFEAF3FF);
const QColor kTabBannerBorder = QColor::fromRgba(0xFFBDD7FF);
const QColor kTabDarkBlue = QColor::fromRgba(0xFF0D47A1);
const QColor kTabPaleBlue = QColor::fromRgba(0xFFEAF0FF);
constexpr int kTabGap = 10;

QColor tabTinted(QColor colour, double opacity) {
    colour.setAlphaF(opacity);
    return colour;
}

// Lays its items out in columns whose count follows the width it is given, every item as wide
// as the others and each line as high as its tallest item.
class TabColumnGridLayout : public QLayout {
public:
    TabColumnGridLayout(std::function<int(int)> columns, QWidget* parent)
        : QLayout(parent), m_columns(std::move(columns)) {
        setContentsMargins(0, 0, 0, 0);
    }
    ~TabColumnGridLayout() override {
        while (QLayoutItem* item = takeAt(0))
            delete item;
    }

    void addItem(QLayoutItem* item) override { m_items.push_back(item); }
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override {
        return index >= 0 && index < count() ? m_items[std::size_t(index)] : nullptr;
    }
    QLayoutItem* takeAt(int index) override {
        if (index < 0 || index >= count())
            return nullptr;
        QLayoutItem* item = m_items[std::size_t(index)];
        m_items.erase(m_items.begin() + index);
        return item;
    }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    // The height comes from heightForWidth at the width given; a minimum taken at the narrowest
    // width would keep the one-column height and leave the page a blank tail.
    QSize sizeHint() const override {
        const int width = std::max(minimumSize().width(), 600);
        return {width, heightForWidth(width)};
    }
    QSize minimumSize() const override {
        int width = 0;
        for (QLayoutItem* item : m_items)
            width = std::max(width, item->minimumSize().width());
        return {width, 0};
    }
    void setGeometry(const QRect& rect) override {
        QLayout::setGeometry(rect);
        arrange(rect, true);
    }
    int columnsAt(int width) const { return std::max(1, m_columns(width)); }

private:
    int arrange(const QRect& rect, bool place) const {
        const int columns = columnsAt(rect.width());
        const int width = std::max(1, (rect.width() - (columns - 1) * kTabGap) / columns);
        int y = rect.y();
        for (std::size_t first = 0; first < m_items.size(); first += std::size_t(columns)) {
            int lineHeight = 0;
            const std::size_t end = std::min(m_items.size(), first + std::size_t(columns));
            for (std::size_t i = first; i < end; ++i) {
                QLayoutItem* item = m_items[i];
                lineHeight = std::max(
                    lineHeight, item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height());
            }
            if (place) {
                for (std::size_t i = first; i < end; ++i) {
                    const int x = rect.x() + int(i - first) * (width + kTabGap);
                    m_items[i]->setGeometry(QRect(x, y, width, lineHeight));
                }
            }
            y += lineHeight + kTabGap;
        }
        return m_items.empty() ? 0 : y - rect.y() - kTabGap;
    }

    std::function<int(int)> m_columns;
    std::vector<QLayoutItem*> m_items;
};

// An icon in its colour inside a circle tabTinted with it.
QWidget* tabIconBadge(QWidget* parent, const QString& icon, const QColor& colour, int size = 36,
                      std::optional<QColor> circle = std::nullopt) {
    auto* badge = new BalancePanel(circle.value_or(tabTinted(colour, 0.12)), Qt::transparent, parent, size / 2);
    badge->setFixedSize(size, size);
    badge->setProperty("iconName", icon);
    auto* layout = flushColumn(badge);
    QLabel* glyph = iconGlyph(badge, icon, colour, size * 5 / 9);
    layout->addWidget(glyph, 0, Qt::AlignCenter);
    return badge;
}

// A label showing `compose()` in the interface language, again after every change of it.
QLabel* tabTranslated(QWidget* parent, const Tr& tr, std::function<QString()> compose, const QString& objectName,
                      const QColor& colour, bool bold, int pixelSize = 0, LabelWrap wrap = LabelWrap::Words) {
    QLabel* label = inkLabel(parent, QString(), objectName, colour, bold, pixelSize, wrap);
    followLanguage(*label, tr, [label, compose = std::move(compose)] { label->setText(compose()); });
    return label;
}

QLabel* tabKey(QWidget* parent, const Tr& tr, const QString& key, const QString& objectName, const QColor& colour,
               bool bold, int pixelSize = 0, LabelWrap wrap = LabelWrap::Words) {
    return tabTranslated(
        parent, tr, [&tr, key] { return tr.text(key); }, objectName, colour, bold, pixelSize, wrap);
}

QWidget* tabSectionTitle(QWidget* parent, const Tr& tr, const QString& key, const QString& icon) {
    auto* line = new QWidget(parent);
    line->setObjectName(QStringLiteral("balanceSection"));
    auto* layout = insetRow(line, QMargins(0, 8, 0, 0));
    QLabel* glyph = iconGlyph(line, icon, kBalanceAccent, 22);
    layout->addWidget(glyph);
    layout->addWidget(tabKey(line, tr, key, QStringLiteral("balanceSectionTitle"), AppColors::text, true, 17), 1);
    return line;
}

QWidget* tabInfoBanner(QWidget* parent, const Tr& tr, const QString& key) {
    auto* banner = new BalancePanel(kTabBannerBackground, kTabBannerBorder, parent);
    banner->setObjectName(QStringLiteral("balanceInfoBanner"));
    auto* layout = insetRow(banner, 14, 12);
    QLabel* glyph = iconGlyph(banner, QStringLiteral("info"), kBalanceAccent, 22);
    layout->addWidget(glyph, 0, Qt::AlignTop);
    layout->addWidget(tabKey(banner, tr, key, QStringLiteral("balanceInfoBannerText"), kTabDarkBlue, false), 1);
    return banner;
}

QWidget* tabInlineEmpty(QWidget* parent, const Tr& tr, const QString& key) {
    auto* box = new BalancePanel(AppColors::white, kTabBorder, parent);
    box->setObjectName(QStringLiteral("balanceInlineEmpty"));
    auto* layout = insetColumn(box, 14, 16);
    QLabel* text = tabKey(box, tr, key, QStringLiteral("balanceInlineEmptyText"), balance_colors::captionGrey, false);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    return box;
}

// A value of several figures ("3 ta · 250 000.00 so‘m · $ 0.00") may wrap only after its dots:
// a figure keeps its digit groups and its unit on one line.
QString unbrokenFigures(const QString& value) {
    QString shown = value;
    shown.replace(u' ', QChar::Nbsp);
    return shown.replace(QStringLiteral("\u00A0·\u00A0"), QStringLiteral("\u00A0· "));
}

QWidget* tabMetricCard(QWidget* parent, const Tr& tr, const MetricData& metric) {
    auto* card = new BalancePanel(AppColors::white, kTabBorder, parent);
    card->setObjectName(QStringLiteral("balanceMetricCard"));
    card->setMinimumHeight(108);
    auto* layout = insetColumn(card, 14, 12, 6);
    layout->addWidget(tabIconBadge(card, metric.icon, metric.colour));
    // A long title in another language takes a second line rather than losing its end.
    layout->addWidget(tabKey(card, tr, metric.title, QStringLiteral("balanceMetricTitle"), balance_colors::captionGrey,
                             false, 13, LabelWrap::Words));
    layout->addWidget(
        inkLabel(card, unbrokenFigures(metric.value), QStringLiteral("balanceMetricValue"), AppColors::text, true, 15));
    layout->addStretch(1);
    return card;
}

QWidget* tabGridOf(QWidget* parent, std::function<int(int)> columns, const QString& objectName) {
    auto* grid = new QWidget(parent);
    grid->setObjectName(objectName);
    new TabColumnGridLayout(std::move(columns), grid);
    return grid;
}

QWidget* tabMetricGrid(QWidget* parent, const Tr& tr, const QList<MetricData>& metrics) {
    QWidget* grid = tabGridOf(parent, metricGridColumns, QStringLiteral("balanceMetricGrid"));
    for (const MetricData& metric : metrics)
        grid->layout()->addWidget(tabMetricCard(grid, tr, metric));
    return grid;
}

QWidget* tabCompactTile(QWidget* parent, const Tr& tr, const MetricData& metric) {
    auto* tile = new BalancePanel(tabTinted(metric.colour, 0.06), tabTinted(metric.colour, 0.14), parent, 10);
    tile->setObjectName(QStringLiteral("balanceCompactTile"));
    auto* layout = insetRow(tile, 10, 8);
    auto* glyph = new QLabel(tile);
    glyph->setProperty("iconName", metric.icon);
    AppStyle::setIcon(*glyph, metric.icon, metric.colour, 18);
    layout->addWidget(glyph);
    QLabel* title = tabKey(tile, tr, metric.title, QStringLiteral("balanceCompactTitle"), AppColors::text, false, 13,
                           LabelWrap::None);
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(title, 1);
    QLabel* value = inkLabel(tile, metric.value, QStringLiteral("balanceCompactValue"), AppColors::text, true, 13);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(value);
    return tile;
}

QWidget* tabInfoTile(QWidget* parent, const Tr& tr, const InfoData& info) {
    auto* tile = new BalancePanel(kTabPale, Qt::transparent, parent, 10);
    tile->setObjectName(QStringLiteral("balanceInfoTile"));
    auto* layout = insetRow(tile, 10, 8);
    layout->addWidget(tabIconBadge(tile, info.icon, info.colour, 32));
    layout->addWidget(
        tabKey(tile, tr, info.label, QStringLiteral("balanceInfoLabel"), balance_colors::captionGrey, false), 1);
    const QString value = info.value && !info.value->isEmpty() ? *info.value : kBalanceDash;
    // "Ha" and "Yo‘q" are the system's words; a name from the server is shown as it came.
    QLabel* shown = value == u"Ha" || value == u"Yo‘q"
                        ? tabKey(tile, tr, value, QStringLiteral("balanceInfoValue"), AppColors::text, true)
                        : inkLabel(tile, value, QStringLiteral("balanceInfoValue"), AppColors::text, true);
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(shown);
    return tile;
}

QWidget* tabReportInfoCard(QWidget* parent, const Tr& tr, const TotalReportBalanceDto& snapshot) {
    auto* card = new BalancePanel(AppColors::white, kTabBorder, parent);
    card->setObjectName(QStringLiteral("balanceReportInfoCard"));
    auto* layout = paddedColumn(card, 12, 8);
    for (const InfoData& info : reportInfoData(snapshot))
        layout->addWidget(tabInfoTile(card, tr, info));
    return card;
}

// A white card with a head line (icon badge, bold title, something on the right) and a
// two-column arrangement of tiles under it.
struct TabHeadedCard {
    QWidget* card;
    QHBoxLayout* head;
    QWidget* tiles;
};
TabHeadedCard tabHeadedCard(QWidget* parent, const QString& objectName, QWidget* (*badge)(QWidget*),
                            const QString& title, const QString& titleName) {
    auto* card = new BalancePanel(AppColors::white, kTabBorder, parent);
    card->setObjectName(objectName);
    auto* column = insetColumn(card, 14, 12, 10);
    auto* head = new QHBoxLayout;
    head->addWidget(badge(card));
    head->addWidget(inkLabel(card, title, titleName, AppColors::text, true, 15), 1);
    column->addLayout(head);
    QWidget* tiles = tabGridOf(card, twoColumnCount, QStringLiteral("balanceTwoColumns"));
    column->addWidget(tiles);
    return {card, head, tiles};
}

QWidget* tabInventoryTable(QWidget* parent, const Tr& tr, const AppNumberFormatter& money, const BalanceRows& rows) {
    if (rows.empty())
        return tabInlineEmpty(parent, tr, QStringLiteral("Filial inventari topilmadi"));
    auto* list = new QWidget(parent);
    list->setObjectName(QStringLiteral("balanceInventoryTable"));
    auto* layout = flushColumn(list);
    layout->setSpacing(kTabGap);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const BalanceRow& row = rows[i];
        const QColor colour = branchPaletteColour(qsizetype(i));
        auto* card = new BalancePanel(AppColors::white, kTabBorder, list);
        card->setObjectName(QStringLiteral("balanceInventoryCard"));
        auto* column = insetColumn(card, 14, 12, 10);
        auto* head = new QHBoxLayout;
        QWidget* badge = tabIconBadge(card, QStringLiteral("storefront"), colour);
        badge->setObjectName(QStringLiteral("balanceInventoryBadge"));
        badge->setProperty("colour", colour);
        head->addWidget(badge);
        head->addWidget(inkLabel(card, rowText(row, "branchName").value_or(kBalanceDash),
                                 QStringLiteral("balanceInventoryName"), AppColors::text, true, 15),
                        1);
        QLabel* chevron = iconGlyph(card, QStringLiteral("chevron_right"), balance_colors::captionGrey, 20);
        head->addWidget(chevron);
        column->addLayout(head);
        QWidget* tiles = tabGridOf(card, twoColumnCount, QStringLiteral("balanceTwoColumns"));
        const QList<MetricData> metrics{
            {QStringLiteral("balance_report.inventory.quantity"),
             balanceQuantity(tr, rowNumber(row, "productQuantity")), QStringLiteral("inventory_2"),
             QColor::fromRgba(0xFFFF9800)},
            {QStringLiteral("So‘m qiymati"), balanceSom(tr, money, rowNumber(row, "productSum")),
             QStringLiteral("payments"), QColor::fromRgba(0xFF3F51B5)},
            {QStringLiteral("Dollar qiymati"), balanceDollar(money, rowNumber(row, "productDollarSum")),
             QStringLiteral("attach_money"), QColor::fromRgba(0xFF4CAF50)},
            {QStringLiteral("Jami so‘m ekv."), balanceSom(tr, money, rowNumber(row, "productTotalSomEquivalent")),
             QStringLiteral("account_balance_wallet"), QColor::fromRgba(0xFF2196F3)},
            {QStringLiteral("Jami dollar ekv."), balanceDollar(money, rowNumber(row, "productTotalDollarEquivalent")),
             QStringLiteral("currency_exchange"), QColor::fromRgba(0xFF009688)},
            {QStringLiteral("O‘rtacha narx"), balanceSom(tr, money, rowNumber(row, "averageBuyPrice")),
             QStringLiteral("price_check"), QColor::fromRgba(0xFF673AB7)},
        };
        for (const MetricData& metric : metrics)
            tiles->layout()->addWidget(tabCompactTile(tiles, tr, metric));
        column->addWidget(tiles);
        layout->addWidget(card);
    }
    return list;
}

QWidget* tabBreakdownSection(QWidget* parent, const Tr& tr, const AppNumberFormatter& money, const QString& titleKey,
                             const BalanceRows& rows, const QString& icon) {
    auto* section = new QWidget(parent);
    section->setObjectName(QStringLiteral("balanceBreakdownSection"));
    auto* layout = flushColumn(section);
    layout->setSpacing(kTabGap);
    layout->addWidget(tabSectionTitle(section, tr, titleKey, icon));
    if (rows.empty()) {
        layout->addWidget(tabInlineEmpty(section, tr, QStringLiteral("Backend bo‘sh ro‘yxat qaytardi")));
        return section;
    }
    auto* panel = new BalancePanel(AppColors::white, kTabBorder, section);
    panel->setObjectName(QStringLiteral("balanceBreakdownPanel"));
    auto* blocks = insetColumn(panel, 14, 12, 14);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const BalanceRow& row = rows[i];
        const QColor colour = branchPaletteColour(qsizetype(i));
        auto* block = new QWidget(panel);
        block->setObjectName(QStringLiteral("balanceBreakdownBlock"));
        auto* column = flushColumn(block);
        auto* head = new QHBoxLayout;
        QWidget* badge = tabIconBadge(block, icon, colour);
        badge->setObjectName(QStringLiteral("balanceBreakdownBadge"));
        badge->setProperty("colour", colour);
        head->addWidget(badge);
        const std::optional<QString> name = rowText(row, "branchName");
        if (name && !name->isEmpty()) {
            head->addWidget(inkLabel(block, *name, QStringLiteral("balanceBreakdownTitle"), AppColors::text, true, 15),
                            1);
        } else {
            const QString number = QString::number(i + 1);
            head->addWidget(tabTranslated(
                                block, tr, [&tr, number] { return tr.text(QStringLiteral("Maʼlumot #")) + number; },
                                QStringLiteral("balanceBreakdownTitle"), AppColors::text, true, 15),
                            1);
        }
        QWidget* tiles = tabGridOf(block, twoColumnCount, QStringLiteral("balanceTwoColumns"));
        int visible = 0;
        for (const auto& entry : row) {
            const QString key = QString::fromUtf8(entry.key().data(), qsizetype(entry.key().size()));
            if (isHiddenBreakdownKey(key))
                continue;
            ++visible;
            const QColor tileColour = breakdownColour(key);
            auto* tile = new BalancePanel(AppColors::white, tabTinted(tileColour, 0.16), tiles, 10);
            tile->setObjectName(QStringLiteral("balanceBreakdownTile"));
            tile->setProperty("colour", tileColour);
            tile->setProperty("iconName", breakdownIcon(key));
            auto* line = insetRow(tile, 10, 8);
            QLabel* glyph = iconGlyph(tile, breakdownIcon(key), tileColour, 18);
            line->addWidget(glyph);
            // The display names are the system's Uzbek words and are translated where they can be.
            const QString pretty = prettyKey(key);
            QLabel* label = tabTranslated(
                tile, tr, [&tr, pretty] { return tr.text(pretty); }, QStringLiteral("balanceBreakdownLabel"),
                AppColors::text, false, 13);
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            label->setMaximumHeight(label->fontMetrics().lineSpacing() * 2 + 2);
            line->addWidget(label, 1);
            QLabel* value = inkLabel(tile, formatBreakdownValue(tr, money, key, &entry.value()),
                                     QStringLiteral("balanceBreakdownValue"), AppColors::text, true, 13);
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            line->addWidget(value);
            tiles->layout()->addWidget(tile);
        }
        head->addWidget(inkLabel(block, ShownUnits::count(tr, qint64(visible)), QStringLiteral("balanceBreakdownCount"),
                                 colour, true, 13));
        column->addLayout(head);
        column->addWidget(tiles);
        blocks->addWidget(block);
    }
    layout->addWidget(panel);
    return section;
}

using TabRowMetrics = std::function<QList<MetricData>(const Tr&, const AppNumberFormatter&, const BalanceRow&)>;

QWidget* tabStoreBadge(QWidget* parent) {
    return tabIconBadge(parent, QStringLiteral("store"), kBalanceAccent, 36, kTabPaleBlue);
}

// One card per row with the metrics `metrics` makes of it; no rows make nothing.
QWidget* tabBranchMetricList(QWidget* parent, const Tr& tr, const AppNumberFormatter& money, const BalanceRows& rows,
                             const TabRowMetrics& metrics) {
    if (rows.empty())
        return nullptr;
    auto* list = new QWidget(parent);
    list->setObjectName(QStringLiteral("balanceBranchMetricList"));
    auto* layout = flushColumn(list);
    layout->setSpacing(kTabGap);
    for (const BalanceRow& row : rows) {
        const QList<MetricData> shown = metrics(tr, money, row);
        const std::optional<QString> name = rowText(row, "branchName");
        TabHeadedCard card = tabHeadedCard(list, QStringLiteral("balanceBranchMetricCard"), tabStoreBadge,
                                           name.value_or(QString()), QStringLiteral("balanceBranchMetricName"));
        if (!name) {
            auto* title = card.card->findChild<QLabel*>(QStringLiteral("balanceBranchMetricName"));
            followLanguage(*title, tr, [title, &tr] { title->setText(tr.text(QStringLiteral("Nomaʼlum filial"))); });
        }
        const QString count = QString::number(shown.size());
        card.head->addWidget(tabTranslated(
            card.card, tr,
            [&tr, count] { return count + QLatin1Char(' ') + tr.text(QStringLiteral("ta ko‘rsatkich")); },
            QStringLiteral("balanceBranchMetricCount"), balance_colors::captionGrey, false, 12));
        for (const MetricData& metric : shown)
            card.tiles->layout()->addWidget(tabCompactTile(card.tiles, tr, metric));
        layout->addWidget(card.card);
    }
    return list;
}

MetricData tabRowMetric(const char16_t* title, QString value, const char* icon, QRgb colour) {
    return {QString::fromUtf16(title), std::move(value), QString::fromLatin1(icon), QColor::fromRgba(colour)};
}

QList<MetricData> supplierBranchMetrics(const Tr& tr, const AppNumberFormatter& money, const BalanceRow& row) {
    return {tabRowMetric(u"Taʼminotchi", balanceInteger(rowNumber(row, "supplierCount")), "local_shipping", 0xFF673AB7),
            tabRowMetric(u"Qarzdorlik", balanceSom(tr, money, rowNumber(row, "supplierDebtSum")), "trending_down",
                         0xFFF44336),
            tabRowMetric(u"Haqdorlik", balanceSom(tr, money, rowNumber(row, "supplierCreditSum")), "trending_up",
                         0xFF009688),
            tabRowMetric(u"Dollar qarzi", balanceDollar(money, rowNumber(row, "supplierDebtDollar")), "attach_money",
                         0xFFFF5252)};
}

QList<MetricData> customerBranchMetrics(const Tr& tr, const AppNumberFormatter& money, const BalanceRow& row) {
    return {tabRowMetric(u"Mijozlar", balanceInteger(rowNumber(row, "customerCount")), "people_alt", 0xFFFF5722),
            tabRowMetric(u"Qarzdorlik", balanceSom(tr, money, rowNumber(row, "customerDebtSum")), "person_remove",
                         0xFFFF9800),
            tabRowMetric(u"Haqdorlik", balanceSom(tr, money, rowNumber(row, "customerCreditSum")), "person_add",
                         0xFF00BCD4)};
}

QList<MetricData> staffBranchMetrics(const Tr& tr, const AppNumberFormatter& money, const BalanceRow& row) {
    return {tabRowMetric(u"Hodimlar", balanceInteger(rowNumber(row, "employeeCount")), "groups", 0xFF9C27B0),
            tabRowMetric(u"Oylik fondi", balanceSom(tr, money, rowNumber(row, "monthlySalarySum")), "payments",
                         0xFFE91E63)};
}

QList<MetricData> supplierDebtMetrics(const Tr& tr, const AppNumberFormatter& money, const BalanceRow& row) {
    return {
        tabRowMetric(u"Qarz", balanceSom(tr, money, rowNumber(row, "supplierDebtSum")), "trending_down", 0xFFF44336),
        tabRowMetric(u"Haq", balanceSom(tr, money, rowNumber(row, "supplierCreditSum")), "trending_up", 0xFF009688),
        tabRowMetric(u"Dollar qarzi", balanceDollar(money, rowNumber(row, "supplierDebtDollar")), "attach_money",
                     0xFFFF5252),
        tabRowMetric(u"Dollar haqi", balanceDollar(money, rowNumber(row, "supplierCreditDollar")), "attach_money",
                     0xFF4CAF50)};
}

QList<MetricData> customerDebtMetrics(const Tr& tr, const AppNumberFormatter& money, const BalanceRow& row) {
    return {
        tabRowMetric(u"Qarz", balanceSom(tr, money, rowNumber(row, "customerDebtSum")), "person_remove", 0xFFFF5722),
        tabRowMetric(u"Haq", balanceSom(tr, money, rowNumber(row, "customerCreditSum")), "person_add", 0xFF00BCD4),
        tabRowMetric(u"Dollar qarzi", balanceDollar(money, rowNumber(row, "customerDebtTotalDollarEquivalent")),
                     "attach_money", 0xFFFF5722)};
}

QList<MetricData> staffDebtMetrics(const Tr& tr, const AppNumberFormatter& money, const BalanceRow& row) {
    return {tabRowMetric(u"Oylik fondi", balanceSom(tr, money, rowNumber(row, "monthlySalarySum")), "payments",
                         0xFFE91E63)};
}

QList<MetricData> periodBranchMetrics(const Tr& tr, const AppNumberFormatter& money, const BalanceRow& row) {
    return {tabRowMetric(u"Savdo", balanceSom(tr, money, rowNumber(row, "tradeSum")), "shopping_cart", 0xFF2196F3),
            tabRowMetric(u"Foyda", balanceSom(tr, money, rowNumber(row, "tradeProfit")), "auto_graph", 0xFF4CAF50),
            tabRowMetric(u"Xarajat", balanceSom(tr, money, rowNumber(row, "outlaySum")), "receipt_long", 0xFFF44336)};
}

QWidget* tabComparisonValue(QWidget* parent, const Tr& tr, const QString& captionKey, const QString& value,
                            const QString& objectName, bool emphasised) {
    auto* box = new QWidget(parent);
    auto* layout = flushColumn(box);
    layout->setSpacing(2);
    layout->addWidget(
        tabKey(box, tr, captionKey, objectName + QStringLiteral("Caption"), balance_colors::captionGrey, false, 11));
    QLabel* shown = inkLabel(box, value, objectName, AppColors::text, emphasised, emphasised ? 15 : 13);
    shown->setMaximumHeight(shown->fontMetrics().lineSpacing() * 2 + 2);
    layout->addWidget(shown);
    return box;
}

QWidget* tabComparisonTile(QWidget* parent, const Tr& tr, const AppNumberFormatter& money,
                           const ComparisonData& figure) {
    const ComparisonChange change = comparisonChange(tr, money, figure);
    auto* tile = new BalancePanel(AppColors::white, kTabBorder, parent);
    tile->setObjectName(QStringLiteral("balanceComparisonTile"));
    tile->setProperty("colour", change.colour);
    tile->setProperty("iconName", change.icon);
    auto* column = insetColumn(tile, 12, 10, 8);
    auto* head = new QHBoxLayout;
    head->addWidget(tabIconBadge(tile, figure.icon, figure.colour, 32));
    QLabel* title = tabKey(tile, tr, figure.title, QStringLiteral("balanceComparisonTitle"), AppColors::text, true, 14);
    title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 2);
    head->addWidget(title, 1);
    column->addLayout(head);
    auto* values = new QHBoxLayout;
    values->addWidget(
        tabComparisonValue(tile, tr, QStringLiteral("Avvalgi"), formFigure(tr, money, figure.form, figure.previous),
                           QStringLiteral("balanceComparisonPrevious"), false),
        1);
    QLabel* arrow = iconGlyph(tile, QStringLiteral("arrow_forward"), balance_colors::captionGrey, 18);
    values->addWidget(arrow);
    values->addWidget(
        tabComparisonValue(tile, tr, QStringLiteral("Hozirgi"), formFigure(tr, money, figure.form, figure.current),
                           QStringLiteral("balanceComparisonCurrent"), true),
        1);
    column->addLayout(values);
    auto* strip = new BalancePanel(tabTinted(change.colour, 0.08), Qt::transparent, tile, 8);
    auto* stripLine = insetRow(strip, 10, 6);
    QLabel* glyph = iconGlyph(strip, change.icon, change.colour, 18);
    stripLine->addWidget(glyph);
    const QString text = change.text;
    stripLine->addWidget(
        tabTranslated(
            strip, tr, [&tr, text] { return text.isEmpty() ? tr.text(QStringLiteral("O‘zgarish yo‘q")) : text; },
            QStringLiteral("balanceComparisonChange"), change.colour, true, 13),
        1);
    column->addWidget(strip);
    return tile;
}

QWidget* tabPaymentMethodTile(QWidget* parent, const Tr& tr, const AppNumberFormatter& money, const BalanceRow& row) {
    const PaymentMethodLine line = paymentMethodLine(tr, money, row);
    auto* tile = new BalancePanel(AppColors::white, kTabBorder, parent);
    tile->setObjectName(QStringLiteral("balancePaymentMethodTile"));
    auto* layout = insetRow(tile, 14, 10);
    auto* glyph = new QLabel(tile);
    const QString icon = line.dollar ? QStringLiteral("attach_money") : QStringLiteral("payments");
    glyph->setProperty("iconName", icon);
    AppStyle::setIcon(*glyph, icon, QColor::fromRgba(0xFF4CAF50), 24);
    layout->addWidget(glyph);
    auto* texts = new QVBoxLayout;
    if (line.name) {
        texts->addWidget(
            inkLabel(tile, *line.name, QStringLiteral("balancePaymentMethodName"), AppColors::text, true, 14));
    } else {
        texts->addWidget(tabKey(tile, tr, QStringLiteral("Nomaʼlum to‘lov"), QStringLiteral("balancePaymentMethodName"),
                                AppColors::text, true, 14));
    }
    const QString count = line.count;
    texts->addWidget(tabTranslated(
        tile, tr, [&tr, count] { return count + QLatin1Char(' ') + tr.text(QStringLiteral("ta operatsiya")); },
        QStringLiteral("balancePaymentMethodCount"), balance_colors::captionGrey, false, 12));
    layout->addLayout(texts, 1);
    layout->addWidget(inkLabel(tile, line.sum, QStringLiteral("balancePaymentMethodSum"), AppColors::text, true, 14));
    return tile;
}

struct TabColumnParts {
    QWidget* widget;
    QVBoxLayout* layout;

    void add(QWidget* child) const {
        if (child)
            layout->addWidget(child);
    }
};

TabColumnParts tabColumnParts(QWidget* parent, const QString& objectName) {
    auto* widget = new QWidget(parent);
    widget->setObjectName(objectName);
    auto* layout = flushColumn(widget);
    layout->setSpacing(12);
    return {widget, layout};
}

}  // namespace

QWidget* buildOverview(const TotalReportBalanceDto& snapshot, const Tr& tr, const AppNumberFormatter& money,
                       QWidget* parent) {
    const TabColumnParts tab = tabColumnParts(parent, QStringLiteral("balanceOverview"));
    QWidget* body = tab.widget;
    if (snapshot.firstSnapshot) {
        tab.add(tabInfoBanner(body, tr,
                              QStringLiteral("Bu boshlang‘ich balans. Davriy o‘zgarishlar keyingi snapshotdan boshlab "
                                             "hisoblanadi.")));
    }
    tab.add(tabSectionTitle(body, tr, QStringLiteral("Hisobot maʼlumotlari"), QStringLiteral("info_outline")));
    tab.add(tabReportInfoCard(body, tr, snapshot));
    tab.add(tabSectionTitle(body, tr, QStringLiteral("Hozirgi holat"), QStringLiteral("dashboard")));
    tab.add(tabMetricGrid(body, tr, currentMetricData(tr, money, snapshot)));
    tab.add(tabSectionTitle(body, tr, QStringLiteral("Qarzdorlik va haqdorlik"), QStringLiteral("account_balance")));
    tab.add(tabMetricGrid(body, tr, debtMetricData(tr, money, snapshot)));
    tab.add(tabSectionTitle(body, tr, QStringLiteral("Davriy o‘zgarishlar"), QStringLiteral("timeline")));
    tab.add(tabMetricGrid(body, tr, periodMetricData(tr, money, snapshot)));
    tab.add(tabSectionTitle(body, tr, QStringLiteral("Filiallar bo‘yicha inventar"), QStringLiteral("storefront")));
    tab.add(tabInventoryTable(body, tr, money, snapshot.inventoryBranchesJson));
    tab.add(tabBreakdownSection(body, tr, money, QStringLiteral("Taʼminotchilar bo‘yicha filial maʼlumotlari"),
                                snapshot.supplierBranchesJson, QStringLiteral("local_shipping")));
    tab.add(tabBreakdownSection(body, tr, money, QStringLiteral("Mijozlar bo‘yicha filial maʼlumotlari"),
                                snapshot.customerBranchesJson, QStringLiteral("people_alt")));
    tab.add(tabBreakdownSection(body, tr, money, QStringLiteral("Hodimlar bo‘yicha filial maʼlumotlari"),
                                snapshot.employeeBranchesJson, QStringLiteral("groups")));
    tab.add(tabBreakdownSection(body, tr, money, QStringLiteral("Davriy filial maʼlumotlari"),
                                snapshot.periodBranchesJson, QStringLiteral("analytics")));
    tab.add(tabBreakdownSection(body, tr, money, QStringLiteral("Xarajatlar to‘lov usullari"),
                                snapshot.outlayPaymentMethodsJson, QStringLiteral("credit_card")));
    tab.layout->addStretch(1);
    return body;
}

QWidget* buildBranches(const TotalReportBalanceDto& snapshot, const Tr& tr, const AppNumberFormatter& money,
                       QWidget* parent) {
    const TabColumnParts tab = tabColumnParts(parent, QStringLiteral("balanceBranches"));
    QWidget* body = tab.widget;
    tab.add(tabSectionTitle(body, tr, QStringLiteral("Filiallar bo‘yicha inventar"), QStringLiteral("storefront")));
    tab.add(tabInventoryTable(body, tr, money, snapshot.inventoryBranchesJson));
    tab.add(tabSectionTitle(body, tr, QStringLiteral("Filiallar bo‘yicha qo‘shimcha ko‘rsatkichlar"),
                            QStringLiteral("analytics")));
    tab.add(tabBranchMetricList(body, tr, money, snapshot.supplierBranchesJson, supplierBranchMetrics));
    tab.add(tabBranchMetricList(body, tr, money, snapshot.customerBranchesJson, customerBranchMetrics));
    tab.add(tabBranchMetricList(body, tr, money, snapshot.employeeBranchesJson, staffBranchMetrics));
    tab.layout->addStretch(1);
    return body;
}

QWidget* buildDebt(const TotalReportBalanceDto& snapshot, const Tr& tr, const AppNumberFormatter& money,
                   QWidget* parent) {
    const TabColumnParts tab = tabColumnParts(parent, QStringLiteral("balanceDebt"));
    QWidget* body = tab.widget;
    tab.add(tabSectionTitle(body, tr, QStringLiteral("Qarzdorlik jamlanmasi"), QStringLiteral("account_balance")));
    tab.add(tabMetricGrid(body, tr, debtMetricData(tr, money, snapshot)));
    tab.add(tabBranchMetricList(body, tr, money, snapshot.supplierBranchesJson, supplierDebtMetrics));
    tab.add(tabBranchMetricList(body, tr, money, snapshot.customerBranchesJson, customerDebtMetrics));
    tab.add(tabBranchMetricList(body, tr, money, snapshot.employeeBranchesJson, staffDebtMetrics));
    tab.layout->addStretch(1);
    return body;
}

QWidget* buildComparisonSection(const TotalReportBalanceDto& current, const TotalReportBalanceDto* previous,
                                const Tr& tr, const AppNumberFormatter& money, QWidget* parent) {
    if (!previous) {
        return tabInfoBanner(
            parent, tr,
            QStringLiteral("Taqqoslash uchun kamida ikkita saqlangan snapshot kerak. Keyingi snapshot "
                           "saqlangandan so‘ng oldingi davr bilan farq va foizlar shu yerda ko‘rinadi."));
    }
    const TabColumnParts section = tabColumnParts(parent, QStringLiteral("balanceComparison"));
    QWidget* body = section.widget;
    section.add(
        tabSectionTitle(body, tr, QStringLiteral("Avvalgi davr bilan taqqoslash"), QStringLiteral("compare_arrows")));
    const QString periods = balanceDate(previous->periodStart) + QStringLiteral(" — ") +
                            balanceDate(previous->periodEnd) + QStringLiteral("  →  ") +
                            balanceDate(current.periodStart) + QStringLiteral(" — ") + balanceDate(current.periodEnd);
    section.add(
        inkLabel(body, periods, QStringLiteral("balanceComparisonPeriods"), balance_colors::captionGrey, false, 12));
    QWidget* grid = tabGridOf(body, comparisonGridColumns, QStringLiteral("balanceComparisonGrid"));
    for (const ComparisonData& figure : comparisonData(*previous, current))
        grid->layout()->addWidget(tabComparisonTile(grid, tr, money, figure));
    section.add(grid);
    return body;
}

QWidget* buildPeriod(const TotalReportBalanceDto& snapshot, const TotalReportBalanceDto* previous, const Tr& tr,
                     const AppNumberFormatter& money, QWidget* parent) {
    const TabColumnParts tab = tabColumnParts(parent, QStringLiteral("balancePeriod"));
    QWidget* body = tab.widget;
    if (snapshot.firstSnapshot)
        tab.add(
            tabInfoBanner(body, tr, QStringLiteral("Davriy ko‘rsatkichlar keyingi snapshotdan boshlab hisoblanadi.")));
    tab.add(tabSectionTitle(body, tr, QStringLiteral("Davriy o‘zgarishlar"), QStringLiteral("timeline")));
    tab.add(tabMetricGrid(body, tr, periodMetricData(tr, money, snapshot)));
    tab.add(buildComparisonSection(snapshot, previous, tr, money, body));
    tab.add(tabBranchMetricList(body, tr, money, snapshot.periodBranchesJson, periodBranchMetrics));
    if (!snapshot.outlayPaymentMethodsJson.empty()) {
        tab.add(tabSectionTitle(body, tr, QStringLiteral("Xarajatlar to‘lov usullari bo‘yicha"),
                                QStringLiteral("credit_card")));
        for (const BalanceRow& row : snapshot.outlayPaymentMethodsJson)
            tab.add(tabPaymentMethodTile(body, tr, money, row));
    }
    tab.layout->addStretch(1);
    return body;
}

QWidget* buildEmptyReportState(const Tr& tr, const QString& titleKey, const QString& messageKey,
                               std::function<void()> action, QWidget* parent) {
    auto* state = new QWidget(parent);
    state->setObjectName(QStringLiteral("balanceEmptyReportState"));
    auto* layout = new QVBoxLayout(state);
    layout->addStretch(1);
    QLabel* icon = iconGlyph(state, QStringLiteral("account_balance"), kBalanceAccent, 72);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    QLabel* title = tabKey(state, tr, titleKey, QStringLiteral("balanceEmptyReportTitle"), AppColors::text, true, 18);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    QLabel* message = tabKey(state, tr, messageKey, QStringLiteral("balanceEmptyReportMessage"),
                             balance_colors::captionGrey, false, 14);
    message->setAlignment(Qt::AlignCenter);
    layout->addWidget(message);
    QPushButton* start =
        translatedButton(tr, QStringLiteral("Hisoblashni boshlash"), state, QStringLiteral("balanceEmptyReportStart"),
                         QStringLiteral("primary"), QStringLiteral("calculate"));
    QObject::connect(start, &QPushButton::clicked, state, [action = std::move(action)] {
        if (action)
            action();
    });
    layout->addWidget(start, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return state;
}

}  // namespace kavsar::balance_report
