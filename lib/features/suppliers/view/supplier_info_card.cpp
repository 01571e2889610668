#include "features/suppliers/view/supplier_info_card.h"

#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "features/suppliers/models/supplier_model.h"
#include "features/suppliers/view/supplier_dialogs.h"
#include "features/suppliers/view/supplier_repayment_dialog.h"
#include "features/suppliers/view/tinted_icon_button.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/plain_label.h"
#include "kit/style/shown_units.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/inset_layouts.h"
#include "shell/root/platform_channels.h"
#include "toolkit/channels/channel_registry.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/number_reader.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <chrono>
#include <cmath>

namespace kavsar::suppliers {

namespace {

using namespace std::chrono_literals;

const QColor kInfoCardGreen(0x2e, 0x7d, 0x32);
const QColor kInfoCardPurple(0x7b, 0x1f, 0xa2);
const QString kTelegramBase = QStringLiteral("https://t.me/");

// The colour of a balance: red while the business owes, green while the supplier owes.
QColor infoCardBalanceColor(double x, const QColor& zero) {
    if (x > 0)
        return AppColors::danger;
    if (x < 0)
        return kInfoCardGreen;
    return zero;
}

// The tone the sheet colours a balance's amount by, as infoCardBalanceColor.
QString infoCardBalanceTone(double x) {
    if (x > 0)
        return QStringLiteral("owes");
    if (x < 0)
        return QStringLiteral("owed");
    return QStringLiteral("settled");
}

QString infoCardText(const boost::json::object& record, std::string_view key) {
    return toolkit::json::Reader(record).anyAsText(key);
}

// A label in one of the card's looks ("infoLook"), its ink named by `tone` where the look has several.
QLabel* infoCardLabel(const QString& text, QWidget* parent, const char* look, const QString& objectName = {},
                      const QString& tone = {}) {
    QLabel* label = plainLabel(text, parent, objectName);
    label->setProperty("infoLook", QString::fromLatin1(look));
    if (!tone.isEmpty())
        label->setProperty("tone", tone);
    return label;
}

QLabel* infoCardIcon(const QString& name, const QColor& color, int size, QWidget* parent) {
    auto* icon = new QLabel(parent);
    icon->setPixmap(AppStyle::icon(name, color, size).pixmap(size, size));
    return icon;
}

QPushButton* infoCardRoundButton(const QString& objectName, const QString& icon, const QColor& color,
                                 const char* wash, const QString& tooltip, QWidget* parent) {
    return tintedIconButton(parent, objectName, icon, color, tooltip, wash);
}

}  // namespace

SupplierInfoCard::SupplierInfoCard(boost::json::object statistics, SupplierServices services,
                                   SupplierRepaymentBloc& bloc, SupplierRepository& repository,
                                   std::function<void(bool)> refresh, QString supplierId, bool canPay, QWidget* parent)
    : QFrame(parent),
      m_statistics(std::move(statistics)),
      m_services(std::move(services)),
      m_bloc(bloc),
      m_repository(repository),
      m_refresh(std::move(refresh)),
      m_supplierId(std::move(supplierId)),
      m_canPay(canPay) {
    setObjectName(QStringLiteral("supplierInfoCard"));
    flushColumn(this);
    m_wide = width() >= kWideFrom;
    rebuild();
    connect(&m_services.tr, &Tr::languageChanged, this, [this] { rebuild(); });
}

double SupplierInfoCard::asNum(const boost::json::object& record, std::string_view key) {
    const boost::json::value* value = record.if_contains(key);
    if (!value)
        return 0.0;
    if (value->is_number())
        return value->to_number<double>();
    if (value->is_string())
        return toolkit::numbers::read(toolkit::json::toQString(value->as_string())).value_or(0.0);
    return 0.0;
}

QString SupplierInfoCard::phoneLink() const {
    return QStringLiteral("tel:") + infoCardText(m_statistics, "phone_number");
}

QString SupplierInfoCard::telegramLink() const {
    return kTelegramBase + infoCardText(m_statistics, "telegram");
}

void SupplierInfoCard::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    const bool wide = event->size().width() >= kWideFrom;
    if (wide == m_wide)
        return;
    m_wide = wide;
    rebuild();
}

void SupplierInfoCard::rebuild() {
    delete m_content;
    m_content = m_wide ? buildWideLayout() : buildNarrowLayout();
    layout()->addWidget(m_content);
}

QString SupplierInfoCard::qty(double value) const {
    return m_services.formats.formatter().format(value, value == std::trunc(value) ? 0 : 3);
}

QString SupplierInfoCard::money(double value) const {
    return m_services.formats.formatter().format(value, 0) + u' ' + ShownUnits::som(m_services.tr);
}

QString SupplierInfoCard::dollars(double value) const {
    return m_services.formats.formatter().format(value, 2) + QStringLiteral(" $");
}

QWidget* SupplierInfoCard::buildNarrowLayout() {
    Tr& tr = m_services.tr;
    QScrollArea* scroll = framelessScroll(this, QStringLiteral("infoCardNarrow"));
    auto* host = new QWidget(scroll);
    auto* column = paddedColumn(host, 15);

    auto* balances = new QFrame(host);
    balances->setObjectName(QStringLiteral("infoBalanceBox"));
    auto* balanceColumn = new QVBoxLayout(balances);
    auto balanceRow = [&](double x, const QString& icon, const QString& currency, const QString& value,
                          const QString& objectName) {
        const QColor color = infoCardBalanceColor(x, AppColors::mutedText);
        QString label = tr.text(QStringLiteral("suppliers.no_debt"));
        if (x > 0)
            label = tr.text(QStringLiteral("your_debt"));
        else if (x < 0)
            label = tr.text(QStringLiteral("your_right"));
        auto* row = new QHBoxLayout;
        row->addWidget(infoCardIcon(icon, color, 22, balances));
        row->addWidget(infoCardLabel(label + QStringLiteral(" (") + currency + QStringLiteral("):"), balances,
                                     "narrowBalanceLabel", objectName + QStringLiteral("Label")));
        row->addStretch(1);
        row->addWidget(infoCardLabel(value, balances, "narrowBalance", objectName, infoCardBalanceTone(x)));
        balanceColumn->addLayout(row);
    };
    const double debt = asNum(m_statistics, "debt");
    const double debtDollar = asNum(m_statistics, "debtDollar");
    balanceRow(debt, QStringLiteral("money_off"), ShownUnits::som(tr), money(std::fabs(debt)),
               QStringLiteral("infoDebt"));
    auto* rule = horizontalRule(balances);
    balanceColumn->addWidget(rule);
    balanceRow(debtDollar, QStringLiteral("attach_money"), QStringLiteral("$"), dollars(std::fabs(debtDollar)),
               QStringLiteral("infoDebtDollar"));
    column->addWidget(balances);

    auto figureLine = [&](const QString& icon, const QString& key, const QString& value, const QColor& color,
                          const QString& tone, const QString& objectName) {
        auto* row = new QHBoxLayout;
        row->addWidget(infoCardIcon(icon, color, 20, host));
        row->addWidget(new QLabel(tr.text(key), host));
        row->addStretch(1);
        row->addWidget(infoCardLabel(value, host, "figure", objectName, tone));
        column->addLayout(row);
    };
    figureLine(QStringLiteral("shopping_cart"), QStringLiteral("supplier.total_purchase_sum"),
               money(asNum(m_statistics, "totalPurchaseSum")), AppColors::blue, QStringLiteral("blue"),
               QStringLiteral("infoTotalPurchaseSum"));
    figureLine(QStringLiteral("attach_money"), QStringLiteral("supplier.average_purchase_sum"),
               money(asNum(m_statistics, "averagePurchaseSum")), AppColors::orange, QStringLiteral("orange"),
               QStringLiteral("infoAveragePurchaseSum"));

    auto* grid = new QGridLayout;
    grid->setSpacing(10);
    int at = 0;
    auto tile = [&](const QString& key, const QString& value, const QColor& color, const QString& icon,
                    const QString& objectName) {
        auto* box = new QFrame(host);
        box->setObjectName(QStringLiteral("statTile"));
        auto* tileColumn = insetColumn(box, {10, 8, 10, 10});
        tileColumn->addWidget(infoCardIcon(icon, color, 18, box), 0, Qt::AlignLeft);
        auto* caption = infoCardLabel(tr.text(key), box, "tileCaption");
        caption->setAlignment(Qt::AlignCenter);
        caption->setWordWrap(true);
        tileColumn->addWidget(caption);
        auto* text = infoCardLabel(value, box, "tileValue", objectName);
        text->setAlignment(Qt::AlignCenter);
        tileColumn->addWidget(text);
        grid->addWidget(box, at / 3, at % 3);
        ++at;
    };
    tile(QStringLiteral("supplier.purchase_count"), ShownUnits::count(tr, qty(asNum(m_statistics, "purchaseCount"))),
         AppColors::blue, QStringLiteral("shopping_basket"), QStringLiteral("infoPurchaseCount"));
    tile(QStringLiteral("supplier.unique_product_count"),
         ShownUnits::pieces(tr, qty(asNum(m_statistics, "uniqueProductCount"))), AppColors::orange,
         QStringLiteral("category"), QStringLiteral("infoUniqueProductCount"));
    tile(QStringLiteral("supplier.total_quantity"),
         ShownUnits::quantity(tr, qty(asNum(m_statistics, "totalPurchasedQuantity"))), kInfoCardGreen,
         QStringLiteral("inventory_box"), QStringLiteral("infoTotalQuantity"));
    tile(QStringLiteral("supplier.remain_quantity"),
         ShownUnits::quantity(tr, qty(asNum(m_statistics, "totalRemainAmount"))), AppColors::danger,
         QStringLiteral("inventory"), QStringLiteral("infoRemainQuantity"));
    tile(QStringLiteral("supplier.total_buy_price"), money(asNum(m_statistics, "totalBuyPrice")), kInfoCardPurple,
         QStringLiteral("attach_money"), QStringLiteral("infoTotalBuyPrice"));

    auto* actionTile = new QFrame(host);
    actionTile->setObjectName(QStringLiteral("infoActionTile"));
    auto* actionColumn = paddedColumn(actionTile, 10, 8);
    actionColumn->addWidget(buildActionButtons(actionTile, false));
    actionColumn->addWidget(buildContactButtons(actionTile));
    grid->addWidget(actionTile, at / 3, at % 3);
    column->addLayout(grid);
    column->addStretch(1);
    scroll->setWidget(host);
    return scroll;
}

QWidget* SupplierInfoCard::buildWideLayout() {
    Tr& tr = m_services.tr;
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("infoCardWide"));
    auto* columns = paddedRow(card, 24, 40);

    auto* left = new QVBoxLayout;
    auto* balances = new QFrame(card);
    balances->setObjectName(QStringLiteral("infoBalanceBox"));
    auto* balanceColumn = paddedColumn(balances, 20);
    auto balanceRow = [&](double x, const QString& icon, const QString& label, const QString& value,
                          const QString& objectName) {
        auto* row = new QHBoxLayout;
        row->addWidget(infoCardIcon(icon, QColor(0xbd, 0xbd, 0xbd), 20, balances));
        row->addWidget(infoCardLabel(label, balances, "wideBalanceLabel", objectName + QStringLiteral("Label")));
        row->addStretch(1);
        row->addWidget(infoCardLabel(value, balances, "wideBalance", objectName, infoCardBalanceTone(x)));
        balanceColumn->addLayout(row);
    };
    const double debt = asNum(m_statistics, "debt");
    const double debtDollar = asNum(m_statistics, "debtDollar");
    balanceRow(debt, QStringLiteral("money_off"), tr.text(QStringLiteral("supplier_info.debt_som")),
               money(std::fabs(debt)), QStringLiteral("infoDebt"));
    auto* rule = horizontalRule(balances);
    balanceColumn->addWidget(rule);
    balanceRow(debtDollar, QStringLiteral("attach_money"), tr.text(QStringLiteral("supplier_info.debt_dollar")),
               dollars(std::fabs(debtDollar)), QStringLiteral("infoDebtDollar"));
    left->addWidget(balances);
    left->addSpacing(15);
    auto textRow = [&](const QString& icon, const QString& label, const QString& value, const QColor& color,
                       const QString& tone, const QString& objectName) {
        auto* row = new QHBoxLayout;
        row->addWidget(infoCardIcon(icon, color, 18, card));
        row->addWidget(infoCardLabel(label, card, "textRowLabel"));
        row->addStretch(1);
        row->addWidget(infoCardLabel(value, card, "textRowValue", objectName, tone));
        left->addLayout(row);
    };
    textRow(QStringLiteral("shopping_cart"), tr.text(QStringLiteral("supplier.total_purchase_sum")),
            money(asNum(m_statistics, "totalPurchaseSum")), AppColors::blue, QStringLiteral("blue"),
            QStringLiteral("infoTotalPurchaseSum"));
    left->addSpacing(12);
    textRow(QStringLiteral("monetization_on"), tr.text(QStringLiteral("supplier.average_purchase_sum")),
            money(asNum(m_statistics, "averagePurchaseSum")), AppColors::orange, QStringLiteral("orange"),
            QStringLiteral("infoAveragePurchaseSum"));
    left->addStretch(1);
    columns->addLayout(left, 4);

    // A figure's card is washed, framed and its icon boxed in shades of the figure's tone.
    auto statCard = [&](const QString& label, const QString& value, const QString& tone, const QString& icon,
                        const QString& objectName) {
        auto* box = new QFrame(card);
        box->setObjectName(QStringLiteral("statCard"));
        box->setProperty("tone", tone);
        auto* row = insetRow(box, {16, 20, 16, 20});
        auto* iconBox = infoCardIcon(icon, AppColors::white, 20, box);
        iconBox->setObjectName(QStringLiteral("statIcon"));
        row->addWidget(iconBox);
        auto* texts = new QVBoxLayout;
        texts->addWidget(infoCardLabel(label, box, "statLabel"));
        texts->addWidget(infoCardLabel(value, box, "statValue", objectName));
        row->addLayout(texts, 1);
        return box;
    };
    auto* right = new QVBoxLayout;
    right->setSpacing(16);
    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    top->addWidget(statCard(tr.text(QStringLiteral("supplier.purchase_count")),
                            ShownUnits::count(tr, qty(asNum(m_statistics, "purchaseCount"))), QStringLiteral("blue"),
                            QStringLiteral("shopping_basket"), QStringLiteral("infoPurchaseCount")));
    top->addWidget(statCard(tr.text(QStringLiteral("supplier.unique_product_count")),
                            ShownUnits::pieces(tr, qty(asNum(m_statistics, "uniqueProductCount"))),
                            QStringLiteral("orange"), QStringLiteral("category"),
                            QStringLiteral("infoUniqueProductCount")));
    top->addWidget(statCard(tr.text(QStringLiteral("supplier.total_quantity")),
                            ShownUnits::quantity(tr, qty(asNum(m_statistics, "totalPurchasedQuantity"))),
                            QStringLiteral("green"), QStringLiteral("inventory_box"),
                            QStringLiteral("infoTotalQuantity")));
    right->addLayout(top);
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(16);
    bottom->addWidget(
        statCard(tr.text(QStringLiteral("supplier.remain_quantity")),
                 ShownUnits::quantity(tr, qty(asNum(m_statistics, "totalRemainAmount"))), QStringLiteral("red"),
                 QStringLiteral("inventory"), QStringLiteral("infoRemainQuantity")),
        1);
    bottom->addWidget(
        statCard(tr.text(QStringLiteral("supplier.total_buy_price")), money(asNum(m_statistics, "totalBuyPrice")),
                 QStringLiteral("purple"), QStringLiteral("attach_money"), QStringLiteral("infoTotalBuyPrice")),
        1);
    auto* actions = new QVBoxLayout;
    actions->addWidget(buildContactButtons(card), 0, Qt::AlignRight);
    actions->addSpacing(12);
    actions->addWidget(buildActionButtons(card, true));
    bottom->addLayout(actions, 1);
    right->addLayout(bottom);
    right->addStretch(1);
    columns->addLayout(right, 6);

    auto* frame = new QWidget(this);
    auto* margins = insetColumn(frame, {30, 20, 30, 20});
    margins->addWidget(card);
    return frame;
}

QWidget* SupplierInfoCard::buildActionButtons(QWidget* parent, bool wide) {
    auto* row = new QWidget(parent);
    auto* layout = flushRow(row, 8);
    QPushButton* edit = nullptr;
    QPushButton* pay = nullptr;
    const QString editText = m_services.tr.text(QStringLiteral("edit_supplier"));
    if (wide) {
        edit = new QPushButton(editText, row);
        edit->setIcon(AppStyle::icon(QStringLiteral("edit"), AppColors::white, 18));
        edit->setProperty("role", QStringLiteral("primary"));
        layout->addWidget(edit, 1);
        if (m_canPay) {
            pay = new QPushButton(m_services.tr.text(QStringLiteral("To'lov qilish")), row);
            pay->setIcon(AppStyle::icon(QStringLiteral("account_balance_wallet"), AppColors::white, 18));
            pay->setProperty("infoLook", QStringLiteral("payWide"));
            layout->addWidget(pay, 1);
        }
    } else {
        edit = infoCardRoundButton(QString(), QStringLiteral("edit"), AppColors::blue, "roundBlue", editText, row);
        layout->addWidget(edit);
        if (m_canPay) {
            pay = infoCardRoundButton(QString(), QStringLiteral("account_balance_wallet"), kInfoCardGreen, "roundGreen",
                                      QStringLiteral("To'lov qilish"), row);
            layout->addWidget(pay);
        }
        layout->addStretch(1);
    }
    edit->setObjectName(QStringLiteral("infoEditSupplier"));
    connect(edit, &QPushButton::clicked, this, [this] { editSupplier(); });
    if (pay) {
        pay->setObjectName(QStringLiteral("infoPay"));
        connect(pay, &QPushButton::clicked, this, [this] { this->pay(); });
    }
    return row;
}

QWidget* SupplierInfoCard::buildContactButtons(QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = flushRow(row, 8);
    auto* phone = infoCardRoundButton(QStringLiteral("infoPhone"), QStringLiteral("phone"), kInfoCardGreen, "roundGreen",
                                      m_services.tr.text(QStringLiteral("phone_number")), row);
    auto* telegram = infoCardRoundButton(QStringLiteral("infoTelegram"), QStringLiteral("send"), AppColors::blue, "roundBlue",
                                         m_services.tr.text(QStringLiteral("telegram")), row);
    connect(phone, &QPushButton::clicked, this, [this] { openLink(phoneLink()); });
    connect(telegram, &QPushButton::clicked, this, [this] { openLink(telegramLink()); });
    layout->addWidget(phone);
    layout->addWidget(telegram);
    return row;
}

QCoro::Task<void> SupplierInfoCard::openLink(QString link) {
    namespace launcher = platform_channels::url_launcher;
    const QVariantMap arguments{{QStringLiteral("url"), link}};
    const QString channel = QString::fromLatin1(platform_channels::kUrlLauncher);
    const QPointer<SupplierInfoCard> self(this);
    // A link the system cannot open is left alone; so is a platform without a launcher.
    try {
        QCoro::Task<QVariant> asking =
            m_services.channels.invokeMethod(channel, QString::fromLatin1(launcher::kCanLaunch), arguments);
        const QVariant canOpen = co_await std::move(asking);
        if (!self || !canOpen.toBool())
            co_return;
        QCoro::Task<QVariant> launching =
            m_services.channels.invokeMethod(channel, QString::fromLatin1(launcher::kLaunch), arguments);
        co_await std::move(launching);
    } catch (const std::exception&) {
    }
}

void SupplierInfoCard::editSupplier() {
    const SupplierModel supplier = SupplierModel::fromJson(m_statistics, m_supplierId);
    std::function<void(bool)> refresh = m_refresh;
    showEditSupplierDialog(
        m_services.tr, m_services.client, this,
        [refresh] {
            if (refresh)
                refresh(true);
        },
        supplier, m_services.sessionDrafts);
}

QCoro::Task<void> SupplierInfoCard::pay() {
    const SupplierModel supplier = SupplierModel::fromJson(m_statistics, m_supplierId);
    if (supplier.id.isEmpty()) {
        if (m_wide)
            AppNotice::show(this, m_services.tr.text(QStringLiteral("Supplier ID is missing")), 4s);
        co_return;
    }
    // The card is drawn anew while the dialog is open; what it needs afterwards is copied.
    std::function<void(bool)> refresh = m_refresh;
    QCoro::Task<bool> shown = showRepaymentDialog(m_bloc, window(), m_services.tr, m_services.formats.formatter(), supplier,
                                                  m_repository);
    const bool paid = co_await shown;
    if (paid && refresh)
        refresh(true);
}

}  // namespace kavsar::suppliers
