#include "features/tasks/goals/task_price_section.h"

#include "core/translation/tr.h"
#include "kit/style/app_style.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/multi_select_field.h"
#include "kit/widgets/toggle_switch.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavsar::tasks {

TaskPriceSection::TaskPriceSection(const Tr& tr, Callbacks callbacks, QWidget* parent)
    : QWidget(parent), m_tr(tr), m_callbacks(std::move(callbacks)) {
    setObjectName(QStringLiteral("taskPriceSection"));
    auto* column = insetColumn(this, 0, 8);
    auto* title = translatedLabel(tr, QStringLiteral("task_price.title"), this, QStringLiteral("taskPriceTitle"));
    column->addWidget(title);
    m_cards = new QVBoxLayout;
    column->addLayout(m_cards);
    auto* add = new QPushButton(this);
    add->setObjectName(QStringLiteral("taskPriceAddBlock"));
    AppStyle::setIcon(*add, QStringLiteral("add"), Qt::black, 18);
    bindText(*add, tr, QStringLiteral("task_price.add_block"));
    column->addWidget(add);
    connect(add, &QPushButton::clicked, this, [this] { m_callbacks.addBlock(); });
    followLanguage(*this, tr, [this] {
        if (m_shownOnce)
            render();
    });
}

void TaskPriceSection::show(const QList<TaskPriceItem>& blocks, const QStringList& priceTexts,
                            const QList<TaskUserChoice>& users, bool multiSelect) {
    // A price typed into a card changes no card: redrawn, the input would lose the typing.
    const auto shape = [](const QList<TaskPriceItem>& list) {
        QList<std::pair<QStringList, bool>> cards;
        for (const TaskPriceItem& block : list)
            cards.append({block.users, block.each});
        return cards;
    };
    const bool same =
        m_shownOnce && shape(blocks) == shape(m_blocks) && users == m_users && multiSelect == m_multiSelect;
    m_shownOnce = true;
    m_blocks = blocks;
    m_priceTexts = priceTexts;
    m_users = users;
    m_multiSelect = multiSelect;
    if (same)
        return;
    // Drawn after the current event: a card's own signal may be what changed the blocks.
    QMetaObject::invokeMethod(
        this, [this] { render(); }, Qt::QueuedConnection);
}

void TaskPriceSection::render() {
    retireLayoutItems(*m_cards);
    QList<MultiSelectField::Choice> choices;
    for (const TaskUserChoice& user : std::as_const(m_users))
        choices.append({user.id, user.label});
    for (int index = 0; index < m_blocks.size(); ++index) {
        const TaskPriceItem& block = m_blocks[index];
        QFrame* card = panelFrame(this, QStringLiteral("taskPriceCard"));
        auto* column = new QVBoxLayout(card);
        if (m_multiSelect) {
            auto* field = new MultiSelectField(QStringLiteral("taskPriceUsers"), card);
            field->setTexts(m_tr.text(QStringLiteral("task_price.select_users")),
                            m_tr.text(QStringLiteral("task_price.select_users_title")),
                            m_tr.text(QStringLiteral("ok")));
            field->show(choices, block.users);
            connect(field, &MultiSelectField::selectionChanged, this,
                    [this, index](const QStringList& values) { m_callbacks.setUsers(index, values); });
            column->addWidget(field);
        } else {
            auto* label = new QLabel(m_tr.text(QStringLiteral("task_price.select_user")), card);
            column->addWidget(label);
            auto* combo = new QComboBox(card);
            combo->setObjectName(QStringLiteral("taskPriceUser"));
            combo->addItem(QString(), QString());
            for (const TaskUserChoice& user : std::as_const(m_users))
                combo->addItem(user.label, user.id);
            const int at = block.users.isEmpty() ? 0 : combo->findData(block.users.first());
            combo->setCurrentIndex(at < 0 ? 0 : at);
            const QString first = block.users.isEmpty() ? QString() : block.users.first();
            connect(combo, &QComboBox::activated, this, [this, index, combo, first](int chosen) {
                const QString id = combo->itemData(chosen).toString();
                if (id.isEmpty() || id == first)
                    m_callbacks.setUsers(index, {});
                else
                    m_callbacks.setUsers(index, {id});
            });
            column->addWidget(combo);
        }
        auto* price = new QLineEdit(index < m_priceTexts.size() ? m_priceTexts[index] : QString(), card);
        price->setObjectName(QStringLiteral("taskPricePrice"));
        bindPlaceholder(*price, m_tr, QStringLiteral("task_price.price"));
        connect(price, &QLineEdit::textEdited, this,
                [this, index](const QString& text) { m_callbacks.setPrice(index, text); });
        column->addWidget(price);
        auto* row = new QHBoxLayout;
        auto* each = new ToggleSwitch(card);
        each->setObjectName(QStringLiteral("taskPriceEach"));
        each->setChecked(block.each);
        connect(each, &ToggleSwitch::toggled, this, [this, index](bool on) { m_callbacks.setEach(index, on); });
        row->addWidget(each);
        row->addWidget(new QLabel(m_tr.text(QStringLiteral("task_price.each_user_price")), card));
        row->addStretch();
        auto* remove = new QPushButton(m_tr.text(QStringLiteral("task_price.delete")), card);
        remove->setObjectName(QStringLiteral("taskPriceDelete"));
        remove->setFlat(true);
        AppStyle::setIcon(*remove, QStringLiteral("delete"), QColor(0xF4, 0x43, 0x36), 18);
        connect(remove, &QPushButton::clicked, this, [this, index] { m_callbacks.removeBlock(index); });
        row->addWidget(remove);
        column->addLayout(row);
        m_cards->addWidget(card);
    }
}

}  // namespace kavsar::tasks
