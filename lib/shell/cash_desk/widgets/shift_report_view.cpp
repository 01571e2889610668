#include "shell/cash_desk/widgets/shift_report_view.h"

#include "core/translation/tr.h"
#include "shell/cash_desk/service/shift_report.h"
#include "core/records/json/lenient_json.h"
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

namespace kavsar {

namespace {

QFrame* divider(QWidget* parent) {
    QFrame* rule = horizontalRule(parent);
    rule->setObjectName(QStringLiteral("shiftDivider"));
    return rule;
}

QFrame* namedFrame(QWidget* parent, const QString& name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    return frame;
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

ShiftReportView::ShiftReportView(const boost::json::object& report, const Tr* tr, const AppNumberFormatter& money,
                                 QWidget* comment, QWidget* parent)
    : QWidget(parent), m_tr(tr), m_money(money) {
    setObjectName(QStringLiteral("shiftReportView"));
    const boost::json::value value(report);
    const auto at = [&value](const char* key) { return lenient_json::member(value, key); };
    auto* outer = flushColumn(this);
    QScrollArea* scroll = framelessScroll(this);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("shiftReportBody"));
    auto* column = new QVBoxLayout(body);

    QFrame* info = namedFrame(body, QStringLiteral("shiftReportInfo"));
    auto* infoColumn = new QVBoxLayout(info);
    infoColumn->addWidget(plainLabel(
        text("salaries.branch") + QStringLiteral(": ") + lenient_json::textOr(at("branchName"), QStringLiteral("-")),
        info, QStringLiteral("shiftReportBranch")));
    infoColumn->addWidget(plainLabel(shiftTime(at("openDate")) + QStringLiteral(" - ") + shiftTime(at("closeDate")),
                                     info, QStringLiteral("shiftReportPeriod")));
    column->addWidget(info);

    QVBoxLayout* sales = section(column, "salaries.sales_analysis", QStringLiteral("shiftReportSales"));
    line(sales, text("Asl Savdo (Chegirmasiz)"), shiftMoney(m_money, at("grandTotalSum")), QStringLiteral("shiftGrandTotal"));
    const double discount = shiftAmount(at("totalDiscount"));
    if (discount > 0) {
        sales->addWidget(divider(body));
        line(sales, text("Qilingan Chegirma"), QStringLiteral("- ") + shiftMoney(m_money, discount),
             QStringLiteral("shiftDiscount"));
    }
    sales->addWidget(divider(body));
    line(sales, text("salaries.net_sales"), shiftMoney(m_money, at("tradeWithDiscount")),
         QStringLiteral("shiftTradeWithDiscount"));
    const double returned = shiftAmount(at("totalReturned"));
    if (returned > 0) {
        sales->addWidget(divider(body));
        line(sales, text("Kassadan qaytarilgan mahsulotlar"), QStringLiteral("- ") + shiftMoney(m_money, returned),
             QStringLiteral("shiftReturned"));
    }

    const double repayment = shiftAmount(at("totalRepayment"));
    if (repayment > 0) {
        QVBoxLayout* debts = section(column, "salaries.debts_collected", QStringLiteral("shiftReportDebts"));
        line(debts, text("Jami Undirilgan Qarz"), shiftMoney(m_money, repayment), QStringLiteral("shiftRepayment"));
        const boost::json::object details = shiftObject(at("repaymentDetails"));
        if (!details.empty())
            debts->addWidget(divider(body));
        for (const auto& entry : details)
            line(debts, QStringLiteral(" • ") + toolkit::json::toQString(entry.key()), shiftMoney(m_money, &entry.value()),
                 QStringLiteral("shiftRepaymentLine"));
    }

    QVBoxLayout* composition = section(column, "salaries.sales_mix", QStringLiteral("shiftReportComposition"));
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
        auto* credit = new QFrame(body);
        credit->setObjectName(QStringLiteral("shiftCreditBar"));
        credit->setFixedHeight(10);
        // A negative part has no length of its own: it is drawn as none.
        bar->addWidget(paid, std::max(0, shares->paidBar));
        bar->addWidget(credit, std::max(0, shares->creditBar));
        composition->addLayout(bar);
    }

    QVBoxLayout* staff = section(column, "salaries.staff_stats", QStringLiteral("shiftReportStaff"));
    auto* tiles = new QHBoxLayout;
    QLabel* receipts =
        plainLabel(text("salaries.receipts") + QLatin1Char('\n') + lenient_json::plainNumber(at("tradeCount")) +
                       QLatin1Char(' ') + text("salaries.count_unit"),
                   body, QStringLiteral("shiftReceipts"));
    QLabel* average = plainLabel(text("salaries.average_check") + QLatin1Char('\n') + shiftMoney(m_money, at("averageCheck")),
                                 body, QStringLiteral("shiftAverageCheck"));
    tiles->addWidget(receipts, 1);
    tiles->addWidget(average, 1);
    staff->addLayout(tiles);

    const std::optional<boost::json::array> users = shiftList(at("userStats"));
    if (users && !users->empty()) {
        QVBoxLayout* perUser = section(column, "salaries.per_employee", QStringLiteral("shiftReportUsers"));
        bool first = true;
        for (const boost::json::value& user : *users) {
            if (!first)
                perUser->addWidget(divider(body));
            first = false;
            const double count = lenient_json::numberOr(lenient_json::member(user, "tradeCount"));
            const double sum = lenient_json::numberOr(lenient_json::member(user, "tradeSum"));
            const double averageSum = count >= 1 ? sum / count : 0;
            auto* block = new QHBoxLayout;
            auto* left = new QVBoxLayout;
            QLabel* name =
                plainLabel(lenient_json::textOr(lenient_json::member(user, "userName"), QStringLiteral("Noma'lum")),
                           body, QStringLiteral("shiftUserName"));
            left->addWidget(name);
            left->addWidget(plainLabel(text("salaries.trade_count_label") + QStringLiteral(": ") +
                                           lenient_json::plainNumber(lenient_json::member(user, "tradeCount")) +
                                           QLatin1Char(' ') + text("salaries.count_unit"),
                                       body, QStringLiteral("shiftUserCount")));
            left->addWidget(plainLabel(shiftMoney(m_money, sum), body, QStringLiteral("shiftUserSum")));
            left->addWidget(plainLabel(text("salaries.average") + QStringLiteral(": ") + shiftMoney(m_money, averageSum), body,
                                       QStringLiteral("shiftUserAverage")));
            block->addLayout(left, 3);
            auto* right = new QVBoxLayout;
            right->addWidget(plainLabel(text("KPI BONUS"), body));
            QLabel* kpi =
                plainLabel(shiftMoney(m_money, lenient_json::member(user, "kpiSum")), body, QStringLiteral("shiftUserKpi"));
            right->addWidget(kpi);
            block->addLayout(right, 2);
            perUser->addLayout(block);
        }
    }

    QFrame* kpiBox = namedFrame(body, QStringLiteral("shiftReportKpi"));
    auto* kpiLine = new QHBoxLayout(kpiBox);
    QLabel* star = iconGlyph(kpiBox, QStringLiteral("star"), QColor(0x2E, 0x7D, 0x32), 18);
    kpiLine->addWidget(star);
    kpiLine->addWidget(plainLabel(text("Jami ajratilgan KPI:"), kpiBox));
    kpiLine->addStretch(1);
    QLabel* totalKpi = plainLabel(shiftMoney(m_money, at("totalKpi")), kpiBox, QStringLiteral("shiftTotalKpi"));
    kpiLine->addWidget(totalKpi);
    column->addWidget(kpiBox);

    const QString description = lenient_json::textOr(at("description"));
    if (!description.isEmpty()) {
        QVBoxLayout* note = section(column, "Kassa izohi", QStringLiteral("shiftReportNote"));
        QLabel* shown = plainLabel(description, body, QStringLiteral("shiftDescription"), LabelWrap::Words);
        note->addWidget(shown);
    }
    if (comment) {
        column->addWidget(plainLabel(text("Kassa haqida izoh"), body, QStringLiteral("shiftCommentTitle")));
        comment->setParent(body);
        column->addWidget(comment);
    }
    const boost::json::object methods = shiftObject(at("paymentDetails"));
    if (!methods.empty()) {
        column->addWidget(plainLabel(text("To'lov turlari bo'yicha kassa"), body, QStringLiteral("shiftMethodsTitle")));
        for (const auto& entry : methods) {
            if (!entry.value().is_object())
                continue;
            QFrame* card = namedFrame(body, QStringLiteral("shiftMethodCard"));
            auto* lines = new QVBoxLayout(card);
            lines->addWidget(
                plainLabel(toolkit::json::toQString(entry.key()), card, QStringLiteral("shiftMethodName")));
            const struct {
                const char* key;
                const char* label;
            } rows[] = {{"trade", "Savdo tushumi:"},
                        {"returned", "Kassadan qaytarildi:"},
                        {"repayment", "Qarz undirildi:"},
                        {"outlay", "Xarajat (chiqim):"}};
            for (const auto& row : rows) {
                const double amount = shiftAmount(lenient_json::member(entry.value(), row.key));
                if (amount == 0)
                    continue;
                QLabel* shown = line(lines, text(row.label), shiftMoney(m_money, amount), QStringLiteral("shiftMethodLine"));
                shown->setProperty("tone", QString::fromLatin1(row.key));
            }
            lines->addWidget(divider(card));
            line(lines, text("Sof qoldiq:"), shiftMoney(m_money, methodNet(entry.value())), QStringLiteral("shiftMethodNet"));
            column->addWidget(card);
        }
    }
    column->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    QFrame* footer = namedFrame(this, QStringLiteral("shiftReportFooter"));
    auto* footerLines = new QVBoxLayout(footer);
    if (repayment > 0) {
        auto* paidDebts = new QHBoxLayout;
        paidDebts->addWidget(plainLabel(text("To'langan nasiyalar:"), footer));
        paidDebts->addStretch(1);
        QLabel* amount =
            plainLabel(QStringLiteral("+ ") + shiftMoney(m_money, repayment), footer, QStringLiteral("shiftFooterRepayment"));
        paidDebts->addWidget(amount);
        footerLines->addLayout(paidDebts);
    }
    auto* balance = new QHBoxLayout;
    balance->addWidget(plainLabel(text("Kassa qoldig'i:"), footer));
    balance->addStretch(1);
    QLabel* left = plainLabel(shiftMoney(m_money, at("closeBalance")), footer, QStringLiteral("shiftCloseBalance"));
    balance->addWidget(left);
    footerLines->addLayout(balance);
    outer->addWidget(footer);
}

QString ShiftReportView::text(const char* key) const {
    return m_tr ? m_tr->text(QString::fromUtf8(key)) : shiftUzbekText(key);
}

QVBoxLayout* ShiftReportView::section(QVBoxLayout* column, const char* title, const QString& name) {
    QLabel* heading = plainLabel(text(title), this, name + QStringLiteral("Title"));
    heading->setProperty("shiftHeading", true);
    column->addWidget(heading);
    auto* box = namedFrame(this, name);
    auto* rows = new QVBoxLayout(box);
    column->addWidget(box);
    return rows;
}

QLabel* ShiftReportView::line(QVBoxLayout* box, const QString& label, const QString& value, const QString& name) {
    auto* row = new QHBoxLayout;
    QLabel* left = plainLabel(label, this, QStringLiteral("shiftRowCaption"));
    QLabel* right = plainLabel(value, this, name);
    right->setProperty("rowLabel", label);
    row->addWidget(left, 1);
    row->addWidget(right);
    box->addLayout(row);
    return right;
}

}  // namespace kavsar
