#include "features/suppliers/view/purchase_edit_history_dialog.h"

#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "features/suppliers/service/purchase_edit_history.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/frameless_scroll.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavsar::suppliers {

namespace {

const QColor kHistoryGreen(0x2e, 0x7d, 0x32);

QString historyMoney(const NumberFormatStore& formats, double value) {
    return formats.formatter().format(value, 0);
}

// A value before and after: struck through and the new one when they differ.
QWidget* historyDiffBox(const NumberFormatStore& formats, const QString& label, double before, double after,
                        const QString& objectName, QWidget* parent) {
    auto* box = panelFrame(parent, objectName);
    auto* layout = new QVBoxLayout(box);
    auto* caption = new QLabel(label, box);
    caption->setObjectName(QStringLiteral("historyCaption"));
    layout->addWidget(caption);
    auto* values = new QHBoxLayout;
    auto* old = plainLabel(historyMoney(formats, before), box, QStringLiteral("oldValue"));
    values->addWidget(old);
    if (before != after) {
        box->setProperty("changed", true);
        values->addWidget(new QLabel(QStringLiteral("→"), box));
        auto* now = plainLabel(historyMoney(formats, after), box, QStringLiteral("newValue"));
        values->addWidget(now);
    } else {
        box->setProperty("changed", false);
    }
    values->addStretch(1);
    layout->addLayout(values);
    return box;
}

QWidget* historyLineBox(const Tr& tr, const NumberFormatStore& formats, const EditedLine& line, QWidget* parent) {
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("historyLine"));
    QString icon = QStringLiteral("check_circle");
    QColor iconColor = kHistoryGreen;
    QString change = QStringLiteral("unchanged");
    if (line.change == LineChange::deleted) {
        iconColor = AppColors::danger;
        icon = QStringLiteral("remove_circle");
        change = QStringLiteral("deleted");
    } else if (line.change == LineChange::changed) {
        iconColor = AppColors::orange;
        icon = QStringLiteral("edit");
        change = QStringLiteral("changed");
    }
    box->setProperty("change", change);
    auto* layout = new QVBoxLayout(box);
    auto* head = new QHBoxLayout;
    auto* mark = new QLabel(box);
    AppStyle::setIcon(*mark, icon, iconColor, 18);
    head->addWidget(mark);
    auto* name = plainLabel(line.productName, box, QStringLiteral("historyLineName"));
    head->addWidget(name, 1);
    layout->addLayout(head);
    auto* quantity = new QHBoxLayout;
    quantity->addWidget(new QLabel(tr.text(QStringLiteral("Miqdor o'zgarishi:")), box));
    quantity->addStretch(1);
    auto* old = plainLabel(historyQuantity(line.oldQuantity), box, QStringLiteral("oldQuantity"));
    quantity->addWidget(old);
    if (line.change == LineChange::changed) {
        quantity->addWidget(new QLabel(QStringLiteral("→"), box));
        auto* now = plainLabel(historyQuantity(line.newQuantity), box, QStringLiteral("newQuantity"));
        quantity->addWidget(now);
    } else if (line.change == LineChange::deleted) {
        auto* gone = new QLabel(tr.text(QStringLiteral(" (O'chirilgan)")), box);
        gone->setObjectName(QStringLiteral("deletedMark"));

        quantity->addWidget(gone);
    }
    layout->addLayout(quantity);
    auto* price = new QHBoxLayout;
    price->addWidget(new QLabel(tr.text(QStringLiteral("Birlik narxi:")), box));
    price->addStretch(1);
    price->addWidget(plainLabel(historyMoney(formats, line.buyPrice), box, QStringLiteral("buyPrice")));
    layout->addLayout(price);
    return box;
}

}  // namespace

PurchaseEditHistoryDialog::PurchaseEditHistoryDialog(Tr& tr, const NumberFormatStore& formats,
                                                     QList<QString> editHistory,
                                                     purchases::HistoryPurchaseModel purchase,
                                                     QList<purchases::HistoryProductModel> lines, QWidget* parent)
    : AppDialog(tr.text(QStringLiteral("supplier.edit_history")), parent) {
    setObjectName(QStringLiteral("purchaseEditHistoryDialog"));
    resize(640, 640);

    QVBoxLayout* layout = content();
    QScrollArea* scroll = framelessScroll(this);
    auto* host = new QWidget(scroll);
    auto* cards = new QVBoxLayout(host);
    for (const QString& record : editHistory) {
        auto* card = panelFrame(host, QStringLiteral("historyCard"));
        auto* column = new QVBoxLayout(card);
        PurchaseEdit edit;
        try {
            edit = readPurchaseEdit(record, purchase, lines);
        } catch (const std::exception&) {
            // A record of another form is marked, not guessed at.
            column->addWidget(
                plainLabel(tr.text(QStringLiteral("Noma'lum o'zgarish")), card, QStringLiteral("unreadableRecord")));
            cards->addWidget(card);
            continue;
        }
        auto* title = new QHBoxLayout;
        auto* person = new QLabel(card);
        AppStyle::setIcon(*person, QStringLiteral("person"), AppColors::blue, 18);
        title->addWidget(person);
        auto* editor = plainLabel(edit.editor, card, QStringLiteral("historyEditor"));

        title->addWidget(editor, 1);
        title->addWidget(plainLabel(edit.editDate.toString(QStringLiteral("dd.MM.yyyy HH:mm")), card,
                                    QStringLiteral("historyDate")));
        column->addLayout(title);
        auto* boxes = new QHBoxLayout;
        boxes->addWidget(historyDiffBox(formats, QStringLiteral("Jami summa"), edit.oldTotal, edit.newTotal,
                                        QStringLiteral("historyTotal"), card));
        boxes->addWidget(historyDiffBox(formats, QStringLiteral("Qarz"), edit.oldDebt, edit.newDebt,
                                        QStringLiteral("historyDebt"), card));
        column->addLayout(boxes);
        column->addWidget(new QLabel(tr.text(QStringLiteral("Mahsulotlardagi o'zgarishlar:")), card));
        for (const EditedLine& line : edit.lines)
            column->addWidget(historyLineBox(tr, formats, line, card));
        cards->addWidget(card);
    }
    cards->addStretch(1);
    scroll->setWidget(host);
    layout->addWidget(scroll, 1);
    auto* close = new QPushButton(tr.text(QStringLiteral("Yopish")), this);
    close->setObjectName(QStringLiteral("historyClose"));
    layout->addWidget(close);
    connect(close, &QPushButton::clicked, this, &AppDialog::accept);
}

}  // namespace kavsar::suppliers
