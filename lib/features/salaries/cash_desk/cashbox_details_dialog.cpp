#include "features/salaries/cash_desk/cashbox_details_dialog.h"

#include "core/translation/tr.h"
#include "features/salaries/cash_desk/shift_report.h"
#include "features/salaries/service/salary_json.h"
#include "kit/style/app_colors.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "toolkit/json/json.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace kavsar::salaries {

namespace {

QFrame* divider(QWidget* parent) {
    QFrame* rule = horizontalRule(parent);
    rule->setStyleSheet(QStringLiteral("color:#E5E7EB;"));
    return rule;
}

// The Uzbek texts of this view's own keys, for an opener without the translation service
// (the counter's close), which shows the texts as written.
QString shiftUzbekText(const char* key) {
    static constexpr std::array texts{
        std::pair{"salaries.average", "O'rtacha"},
        std::pair{"salaries.average_check", "O'rtacha chek"},
        std::pair{"salaries.branch", "Filial"},
        std::pair{"salaries.count_unit", "ta"},
        std::pair{"salaries.credit", "Nasiya"},
        std::pair{"salaries.debts_collected", "Undirilgan Qarzlar"},
        std::pair{"salaries.net_sales", "Haqiqiy Savdo"},
        std::pair{"salaries.paid", "To'langan"},
        std::pair{"salaries.per_employee", "Xodimlar kesimida hisobot"},
        std::pair{"salaries.receipts", "Cheklar"},
        std::pair{"salaries.sales_analysis", "Savdo Tahlili"},
        std::pair{"salaries.sales_mix", "Savdo Tarkibi (Visual)"},
        std::pair{"salaries.staff_stats", "Xodim Statistikasi"},
        std::pair{"salaries.trade_count_label", "Savdo soni"}};
    for (const auto& [name, uzbek] : texts) {
        if (std::string_view(name) == key)
            return QString::fromUtf8(uzbek);
    }
    return QString::fromUtf8(key);
}

}  // namespace

ShiftReportView::ShiftReportView(const boost::json::object& report, const Tr* tr, QWidget* comment, QWidget* parent)
    : QWidget(parent), m_tr(tr) {
    setObjectName(QStringLiteral("shiftReportView"));
    const boost::json::value value(report);
    const auto at = [&value](const char* key) { return member(value, key); };
    auto* outer = flushColumn(this);
    QScrollArea* scroll = framelessScroll(this);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("shiftReportBody"));
    auto* column = new QVBoxLayout(body);

    QFrame* info = styledFrame(body, QStringLiteral("shiftReportInfo"),
                               QStringLiteral("#shiftReportInfo{background:#ECEFF1;border-radius:8px;}"));
    auto* infoColumn = new QVBoxLayout(info);
    infoColumn->addWidget(plainLabel(text("salaries.branch") + QStringLiteral(": ") + textOr(at("branchName"), QStringLiteral("-")), info,
                                     QStringLiteral("shiftReportBranch")));
    infoColumn->addWidget(plainLabel(shiftTime(at("openDate")) + QStringLiteral(" - ") + shiftTime(at("closeDate")),
                                     info, QStringLiteral("shiftReportPeriod")));
    column->addWidget(info);

    QVBoxLayout* sales = section(column, "salaries.sales_analysis", QStringLiteral("shiftReportSales"),
                                 QStringLiteral("background:white;border:1px solid #E5E7EB;"));
    line(sales, text("Asl Savdo (Chegirmasiz)"), shiftMoney(at("grandTotalSum")), {}, QStringLiteral("shiftGrandTotal"));
    const double discount = shiftAmount(at("totalDiscount"));
    if (discount > 0) {
        sales->addWidget(divider(body));
        line(sales, text("Qilingan Chegirma"), QStringLiteral("- ") + shiftMoney(discount), QStringLiteral("color:#D32F2F;"),
             QStringLiteral("shiftDiscount"));
    }
    sales->addWidget(divider(body));
    line(sales, text("salaries.net_sales"), shiftMoney(at("tradeWithDiscount")),
         QStringLiteral("color:#6A1B9A;font-weight:bold;font-size:15px;"), QStringLiteral("shiftTradeWithDiscount"));
    const double returned = shiftAmount(at("totalReturned"));
    if (returned > 0) {
        sales->addWidget(divider(body));
        line(sales, text("Kassadan qaytarilgan mahsulotlar"), QStringLiteral("- ") + shiftMoney(returned),
             QStringLiteral("color:#B71C1C;font-weight:bold;"), QStringLiteral("shiftReturned"));
    }

    const double repayment = shiftAmount(at("totalRepayment"));
    if (repayment > 0) {
        QVBoxLayout* debts = section(column, "salaries.debts_collected", QStringLiteral("shiftReportDebts"),
                                     QStringLiteral("background:#FFF3E0;"));
        line(debts, text("Jami Undirilgan Qarz"), shiftMoney(repayment), QStringLiteral("color:#E65100;font-weight:bold;"),
             QStringLiteral("shiftRepayment"));
        const boost::json::object details = shiftObject(at("repaymentDetails"));
        if (!details.empty())
            debts->addWidget(divider(body));
        for (const auto& entry : details)
            line(debts, QStringLiteral(" • ") + toolkit::json::toQString(entry.key()), shiftMoney(&entry.value()), {},
                 QStringLiteral("shiftRepaymentLine"));
    }

    QVBoxLayout* composition = section(column, "salaries.sales_mix", QStringLiteral("shiftReportComposition"),
                                       QStringLiteral("background:white;"));
    if (const std::optional<SalesShares> shares = salesShares(shiftAmount(at("totalTrade")), shiftAmount(at("totalDebt")))) {
        auto* labels = new QHBoxLayout;
        labels->addWidget(plainLabel(text("salaries.paid") + QStringLiteral(": ") + QString::number(shares->paid) +
                                         QLatin1Char('%'),
                                     body, QStringLiteral("shiftPaidShare")));
        labels->addStretch(1);
        labels->addWidget(plainLabel(text("salaries.credit") + QStringLiteral(": ") + QString::number(shares->credit) +
                                         QLatin1Char('%'),
                                     body, QStringLiteral("shiftCreditShare")));
        composition->addLayout(labels);
        auto* bar = new QHBoxLayout;
        bar->setSpacing(0);
        auto* paid = new QFrame(body);
        paid->setObjectName(QStringLiteral("shiftPaidBar"));
        paid->setFixedHeight(10);
        paid->setStyleSheet(QStringLiteral("background:#1E88E5;"));
        auto* credit = new QFrame(body);
        credit->setObjectName(QStringLiteral("shiftCreditBar"));
        credit->setFixedHeight(10);
        credit->setStyleSheet(QStringLiteral("background:#FB8C00;"));
        // A negative part has no length of its own: it is drawn as none.
        bar->addWidget(paid, std::max(0, shares->paidBar));
        bar->addWidget(credit, std::max(0, shares->creditBar));
        composition->addLayout(bar);
    }

    QVBoxLayout* staff = section(column, "salaries.staff_stats", QStringLiteral("shiftReportStaff"), {});
    auto* tiles = new QHBoxLayout;
    QLabel* receipts = plainLabel(text("salaries.receipts") + QLatin1Char('\n') + plainNumber(at("tradeCount")) + QLatin1Char(' ') + text("salaries.count_unit"),
                                  body, QStringLiteral("shiftReceipts"));
    receipts->setStyleSheet(QStringLiteral("background:#E8EAF6;color:#283593;padding:8px;border-radius:8px;"));
    QLabel* average = plainLabel(text("salaries.average_check") + QLatin1Char('\n') + shiftMoney(at("averageCheck")), body,
                                 QStringLiteral("shiftAverageCheck"));
    average->setStyleSheet(QStringLiteral("background:#E0F2F1;color:#00695C;padding:8px;border-radius:8px;"));
    tiles->addWidget(receipts, 1);
    tiles->addWidget(average, 1);
    staff->addLayout(tiles);

    const std::optional<boost::json::array> users = shiftList(at("userStats"));
    if (users && !users->empty()) {
        QVBoxLayout* perUser = section(column, "salaries.per_employee", QStringLiteral("shiftReportUsers"),
                                       QStringLiteral("background:white;border:1px solid #E5E7EB;"));
        bool first = true;
        for (const boost::json::value& user : *users) {
            if (!first)
                perUser->addWidget(divider(body));
            first = false;
            const double count = numberOr(member(user, "tradeCount"));
            const double sum = numberOr(member(user, "tradeSum"));
            const double averageSum = count >= 1 ? sum / count : 0;
            auto* block = new QHBoxLayout;
            auto* left = new QVBoxLayout;
            QLabel* name = plainLabel(textOr(member(user, "userName"), QStringLiteral("Noma'lum")), body,
                                      QStringLiteral("shiftUserName"));
            name->setStyleSheet(QStringLiteral("font-weight:bold;"));
            left->addWidget(name);
            left->addWidget(plainLabel(text("salaries.trade_count_label") + QStringLiteral(": ") + plainNumber(member(user, "tradeCount")) + QLatin1Char(' ') + text("salaries.count_unit"), body,
                                       QStringLiteral("shiftUserCount")));
            left->addWidget(plainLabel(shiftMoney(sum), body, QStringLiteral("shiftUserSum")));
            left->addWidget(plainLabel(text("salaries.average") + QStringLiteral(": ") + shiftMoney(averageSum), body,
                                       QStringLiteral("shiftUserAverage")));
            block->addLayout(left, 3);
            auto* right = new QVBoxLayout;
            right->addWidget(plainLabel(QStringLiteral("KPI BONUS"), body));
            QLabel* kpi = plainLabel(shiftMoney(member(user, "kpiSum")), body, QStringLiteral("shiftUserKpi"));
            kpi->setStyleSheet(QStringLiteral("color:#2E7D32;font-weight:bold;"));
            right->addWidget(kpi);
            block->addLayout(right, 2);
            perUser->addLayout(block);
        }
    }

    QFrame* kpiBox = styledFrame(body, QStringLiteral("shiftReportKpi"),
                                 QStringLiteral("#shiftReportKpi{background:#E8F5E9;border-radius:8px;}"));
    auto* kpiLine = new QHBoxLayout(kpiBox);
    QLabel* star = iconGlyph(kpiBox, QStringLiteral("star"), QColor(0x2E, 0x7D, 0x32), 18);
    kpiLine->addWidget(star);
    kpiLine->addWidget(plainLabel(text("Jami ajratilgan KPI:"), kpiBox));
    kpiLine->addStretch(1);
    QLabel* totalKpi = plainLabel(shiftMoney(at("totalKpi")), kpiBox, QStringLiteral("shiftTotalKpi"));
    totalKpi->setStyleSheet(QStringLiteral("color:#2E7D32;font-weight:bold;"));
    kpiLine->addWidget(totalKpi);
    column->addWidget(kpiBox);

    const QString description = textOr(at("description"));
    if (!description.isEmpty()) {
        QVBoxLayout* note = section(column, "Kassa izohi", QStringLiteral("shiftReportNote"),
                                    QStringLiteral("background:#FFF8E1;"));
        QLabel* shown = plainLabel(description, body, QStringLiteral("shiftDescription"), LabelWrap::Words);
        shown->setStyleSheet(QStringLiteral("font-style:italic;"));
        note->addWidget(shown);
    }
    if (comment) {
        QLabel* heading = plainLabel(text("Kassa haqida izoh"), body, QStringLiteral("shiftCommentTitle"));
        heading->setStyleSheet(QStringLiteral("font-weight:bold;"));
        column->addWidget(heading);
        comment->setParent(body);
        column->addWidget(comment);
    }
    const boost::json::object methods = shiftObject(at("paymentDetails"));
    if (!methods.empty()) {
        QLabel* heading = plainLabel(text("To'lov turlari bo'yicha kassa"), body, QStringLiteral("shiftMethodsTitle"));
        heading->setStyleSheet(QStringLiteral("font-weight:bold;"));
        column->addWidget(heading);
        for (const auto& entry : methods) {
            if (!entry.value().is_object())
                continue;
            QFrame* card = styledFrame(
                body, QStringLiteral("shiftMethodCard"),
                QStringLiteral("#shiftMethodCard{background:white;border:1px solid #E5E7EB;border-radius:8px;}"));
            auto* lines = new QVBoxLayout(card);
            QLabel* name = plainLabel(toolkit::json::toQString(entry.key()), card, QStringLiteral("shiftMethodName"));
            name->setStyleSheet(QStringLiteral("font-weight:bold;"));
            lines->addWidget(name);
            const struct {
                const char* key;
                const char* label;
                const char* css;
            } rows[] = {{"trade", "Savdo tushumi:", "color:#1565C0;"},
                        {"returned", "Kassadan qaytarildi:", "color:#B71C1C;"},
                        {"repayment", "Qarz undirildi:", "color:#E65100;"},
                        {"outlay", "Xarajat (chiqim):", "color:#D32F2F;"}};
            for (const auto& row : rows) {
                const double amount = shiftAmount(member(entry.value(), row.key));
                if (amount == 0)
                    continue;
                line(lines, text(row.label), shiftMoney(amount), QString::fromLatin1(row.css),
                     QStringLiteral("shiftMethodLine"));
            }
            lines->addWidget(divider(card));
            line(lines, text("Sof qoldiq:"), shiftMoney(methodNet(entry.value())), QStringLiteral("font-weight:bold;"),
                 QStringLiteral("shiftMethodNet"));
            column->addWidget(card);
        }
    }
    column->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    QFrame* footer =
        styledFrame(this, QStringLiteral("shiftReportFooter"),
                    QStringLiteral("#shiftReportFooter{background:#37474F;border-radius:8px;} QLabel{color:#ECEFF1;}"));
    auto* footerLines = new QVBoxLayout(footer);
    if (repayment > 0) {
        auto* paidDebts = new QHBoxLayout;
        paidDebts->addWidget(plainLabel(text("To'langan nasiyalar:"), footer));
        paidDebts->addStretch(1);
        QLabel* amount = plainLabel(QStringLiteral("+ ") + shiftMoney(repayment), footer, QStringLiteral("shiftFooterRepayment"));
        amount->setStyleSheet(QStringLiteral("color:#FFB74D;"));
        paidDebts->addWidget(amount);
        footerLines->addLayout(paidDebts);
    }
    auto* balance = new QHBoxLayout;
    balance->addWidget(plainLabel(text("Kassa qoldig'i:"), footer));
    balance->addStretch(1);
    QLabel* left = plainLabel(shiftMoney(at("closeBalance")), footer, QStringLiteral("shiftCloseBalance"));
    left->setStyleSheet(QStringLiteral("color:white;font-weight:bold;font-size:18px;"));
    balance->addWidget(left);
    footerLines->addLayout(balance);
    outer->addWidget(footer);
}

QString ShiftReportView::text(const char* key) const {
    return m_tr ? m_tr->text(QString::fromUtf8(key)) : shiftUzbekText(key);
}

QVBoxLayout* ShiftReportView::section(QVBoxLayout* column, const char* title, const QString& name, const QString& css) {
    QLabel* heading = plainLabel(text(title), this, name + QStringLiteral("Title"));
    heading->setStyleSheet(QStringLiteral("font-weight:bold;"));
    column->addWidget(heading);
    auto* box = new QFrame(this);
    box->setObjectName(name);
    if (!css.isEmpty())
        box->setStyleSheet(QStringLiteral("#%1{%2border-radius:8px;}").arg(name, css));
    auto* rows = new QVBoxLayout(box);
    column->addWidget(box);
    return rows;
}

void ShiftReportView::line(QVBoxLayout* box, const QString& label, const QString& value, const QString& css,
                           const QString& name) {
    auto* row = new QHBoxLayout;
    QLabel* left = plainLabel(label, this);
    left->setStyleSheet(QStringLiteral("color:#6B7280;"));
    QLabel* right = plainLabel(value, this, name);
    right->setProperty("rowLabel", label);
    if (!css.isEmpty())
        right->setStyleSheet(css);
    row->addWidget(left, 1);
    row->addWidget(right);
    box->addLayout(row);
}

CashboxDetailsDialog::CashboxDetailsDialog(const Tr& tr, const boost::json::object& report, QWidget* parent)
    : AppDialog(tr.text(QStringLiteral("Kassa Tafsilotlari")), parent) {
    setObjectName(QStringLiteral("cashboxDetailsDialog"));
    setTitleIcon(QStringLiteral("account_balance_wallet"), AppColors::primary);
    setMaximumWidth(500);
    setMinimumWidth(440);
    setMinimumHeight(520);
    const boost::json::value value(report);
    content()->addWidget(plainLabel(textOr(member(value, "userFirstName")) + QLatin1Char(' ') +
                                        textOr(member(value, "userLastName")),
                                    this, QStringLiteral("cashboxDetailsName")));
    content()->addWidget(new ShiftReportView(report, &tr, nullptr, this), 1);
}

}  // namespace kavsar::salaries
