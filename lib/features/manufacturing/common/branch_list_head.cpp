#include "features/manufacturing/common/branch_list_head.h"

#include "core/translation/tr.h"
#include "kit/fields/branch_choice_field.h"
#include "kit/widgets/choice_field.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace kavsar::manufacturing {

BranchListHead addBranchListHead(QWidget& page, QBoxLayout& column, const Tr& tr, const BranchListHeadTexts& texts,
                                 std::function<void(const BranchModel&)> chosen, std::function<void()> add) {
    auto* top = new QHBoxLayout;
    auto* branch = branchChoiceField(tr.text(texts.branchLabelKey), tr.text(QStringLiteral("select_branch")),
                                     std::move(chosen), &page);
    branch->setObjectName(texts.branchName);
    branch->setMinimumWidth(260);
    top->addWidget(branch);
    top->addStretch(1);
    auto* button = new QPushButton(&page);
    bindText(*button, tr, texts.addKey);
    button->setObjectName(texts.addName);
    QObject::connect(button, &QPushButton::clicked, &page, std::move(add));
    top->addWidget(button, 0, Qt::AlignBottom);
    column.addLayout(top);
    followLanguage(*branch, tr, [branch, &tr, labelKey = texts.branchLabelKey] {
        branch->setTexts(tr.text(labelKey), tr.text(QStringLiteral("select_branch")));
    });
    return {branch, button};
}

}  // namespace kavsar::manufacturing
