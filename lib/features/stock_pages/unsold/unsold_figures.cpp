#include "features/stock_pages/unsold/unsold_figures.h"

#include "features/stock_pages/models/stock_values.h"

#include <algorithm>
#include <cmath>

namespace kavsar::stock_pages {

UnsoldItem UnsoldItem::fromJson(const boost::json::object& item) {
    UnsoldItem read;
    read.name = textAt(item, "name");
    read.amount = numberAt(item, "amount");
    read.buyPrice = numberAt(item, "buyPrice");
    read.sellPrice = numberAt(item, "sellPrice");
    read.lossAmount = numberAt(item, "lossAmount");
    read.currentUnitCost = numberAt(item, "currentUnitCost");
    read.lossMarginPercent = numberAt(item, "lossMarginPercent");
    read.allocatedOutlay = numberAt(item, "allocatedOutlay");
    read.valuePercent = numberAt(item, "valuePercent");
    read.opportunityLoss = numberAt(item, "opportunityLoss");
    const double days = std::trunc(numberAt(item, "daysUnsold"));
    read.daysUnsold = std::abs(days) < 9e15 ? qint64(days) : 0;
    read.measurementName = textAt(item, "measurementName");
    read.lossType = textAt(item, "lossType", QStringLiteral("UNKNOWN"));
    const boost::json::value* loss = item.if_contains("loss");
    read.loss = loss && loss->is_bool() ? loss->get_bool() : true;
    return read;
}

double UnsoldItem::frozenSum() const {
    return amount * buyPrice;
}

double UnsoldItem::costGrowth() const {
    return buyPrice > 0 ? (currentUnitCost - buyPrice) / buyPrice * 100.0 : 0.0;
}

double UnsoldItem::initialMargin() const {
    return sellPrice > 0 ? (sellPrice - buyPrice) / sellPrice * 100.0 : 0.0;
}

double UnsoldItem::marginDrop() const {
    return initialMargin() - lossMarginPercent;
}

double frozenCapital(const QList<UnsoldItem>& items) {
    double sum = 0;
    for (const UnsoldItem& item : items)
        sum += item.frozenSum();
    return sum;
}

QString unsoldMoney(double amount) {
    return fixedHalfAway(amount, 0) + QStringLiteral(" so'm");
}

QString unsoldPercent(double value, const QString& suffix) {
    return fixedHalfAway(value, 1) + suffix;
}

QString unsoldAdvice(const UnsoldItem& item, double profitPercent) {
    const QString days = QString::number(item.daysUnsold);
    const QString initial = item.sellPrice > 0 ? shortestDecimal(item.initialMargin()) : QStringLiteral("0");
    return QStringLiteral("Ushbu maxsulotning qolgan miqdori ") + shortestDecimal(item.amount) + u' ' +
           item.measurementName + QStringLiteral(" \n Bu miqdor summada: ") + shortestDecimal(item.frozenSum()) +
           QStringLiteral(" ni tashkil etadi. \n Va bu summas sizning biznesdagi maxsulotlar kapitalingizning ") +
           shortestDecimal(item.valuePercent) + QStringLiteral(" % foizini tashkil etmoqda. \n Va ") + days +
           QStringLiteral(
               " kundan beri ushlanib turibdi. \n Va siz ushbu ushlanib turgan maxsulot uchun ushlab "
               "turish xarajatlariga ") +
           shortestDecimal(item.allocatedOutlay) +
           QStringLiteral(
               " so'm xarajat qilib qo'ydingiz, va yana siz biznesingiz maxsulotlar kapitalining "
               "aylanmasidan o'rtacha ") +
           shortestDecimal(profitPercent) + QStringLiteral(" foiz foyda qilasiz siz shunda ") + days +
           QStringLiteral(" kun ushlanib pulingizni bo'g'lab olgan ushbu maxsulot bo'lmaganida yani aylanganida edi ") +
           shortestDecimal(item.opportunityLoss) +
           QStringLiteral(
               " so'm daromad qilgan bo'lar edingiz. Afsuski shu sabablarga ko'ra ushlanib turgan "
               "maxsulotning tan narxi ") +
           shortestDecimal(item.marginDrop()) + QStringLiteral(" ga oshib foyda foizi ") + initial +
           QStringLiteral(" dan, ") + shortestDecimal(item.lossMarginPercent) +
           QStringLiteral(
               " ga tushib ketti shunda endi ushbu maxsulotning turib qolgani evaziga tan narxi "
               "avvalgidek  ") +
           shortestDecimal(item.buyPrice) + QStringLiteral(" emas ") + shortestDecimal(item.currentUnitCost) +
           QStringLiteral(
               " ni tashkil etmoqda. Zudlik bilan ushbu maxsulotdan qutilish chorasini ko'rishingizni "
               "iltimos qilamiz");
}

double dialValue(double profitPercent) {
    return std::clamp(profitPercent, 0.0, 100.0);
}

}  // namespace kavsar::stock_pages
