#include "features/standards/scores/hr_user_score_item_card.h"

#include "core/translation/tr.h"
#include "features/standards/widgets/standards_ui.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/inset_layouts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kavsar::standards {

HrUserScoreItemCard::HrUserScoreItemCard(const UserStandardScoreItem& item, const Tr& tr, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("hrUserScoreItemCard"));
    const bool fine = item.score < 0;
    setProperty("kind", fine ? QStringLiteral("fine") : QStringLiteral("reward"));
    setAttribute(Qt::WA_StyledBackground);
    auto* row = insetRow(this, QMargins(0, 0, 12, 0));
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("hrUserScoreItemStrip"));
    strip->setFixedWidth(5);
    row->addWidget(strip);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(8, 10, 0, 10);
    auto* top = new QHBoxLayout;
    QLabel* when = plainLabel(item.createdAt.toString(QStringLiteral("dd.MM.yyyy HH:mm")), this,
                              QStringLiteral("hrUserScoreItemDate"));
    top->addWidget(when);
    QLabel* kind = plainLabel(tr.text(fine ? QStringLiteral("Ogohlantirish / Jarima") : QStringLiteral("Mukofot")), this,
                              QStringLiteral("hrUserScoreItemKind"));
    top->addWidget(kind);
    top->addStretch(1);
    QLabel* score = plainLabel(signedScore(item.score), this, QStringLiteral("hrUserScoreItemScore"));
    top->addWidget(score);
    column->addLayout(top);
    const auto line = [this, &column, &tr](const QString& key, const QString& value, const QString& objectName) {
        column->addWidget(plainLabel(tr.text(key) + value, this, objectName, LabelWrap::Words));
    };
    line(QStringLiteral("Standart: "), item.standardName, QStringLiteral("hrUserScoreItemStandard"));
    line(QStringLiteral("Qoida: "), item.ruleName, QStringLiteral("hrUserScoreItemRule"));
    line(QStringLiteral("Kimga: "), item.userFullName, QStringLiteral("hrUserScoreItemUser"));
    if (item.appliedByFullName)
        line(QStringLiteral("Kim bergan: "), *item.appliedByFullName, QStringLiteral("hrUserScoreItemGiver"));
    if (item.comment && !item.comment->isEmpty())
        line(QStringLiteral("Izoh: "), *item.comment, QStringLiteral("hrUserScoreItemComment"));
    row->addLayout(column, 1);
}

}  // namespace kavsar::standards
