#include "features/leads/board/lid_kanban_card.h"

#include "core/translation/tr.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/elided_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar::leads {

namespace {

constexpr QRgb kLidGreen = 0xFF12B76A;
constexpr QRgb kLidAmber = 0xFFF79009;
constexpr QRgb kLidRed = 0xFFDC2626;
constexpr QRgb kLidMenuRed = 0xFFEF4444;
constexpr QRgb kLidGreyText = 0xFF667085;

QLabel* lidPlainLabel(const QString& text, QWidget* parent, const QString& name = {}) {
    QLabel* label = plainLabel(QString(), parent);
    label->setText(text);
    // The card keeps the column's width: a long text is cut, it never widens the card.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

QLabel* lidIconLabel(const QString& icon, const QColor& color, QWidget* parent, int size = 16) {
    QLabel* label = iconGlyph(parent, icon, color, size);
    return label;
}

QWidget* lidRow(const QString& icon, const QColor& iconColor, QWidget* content, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = flushRow(row);
    layout->setSpacing(6);
    layout->addWidget(lidIconLabel(icon, iconColor, row));
    content->setParent(row);
    layout->addWidget(content, 1);
    return row;
}

// A small pill: an icon and a text in `color` on a light tint of it.
QWidget* lidMiniTag(const QString& icon, const QString& text, const QColor& color, QWidget* parent,
                    const QString& name = {}) {
    auto* tag = new QFrame(parent);
    if (!name.isEmpty())
        tag->setObjectName(name);
    tag->setProperty("lidTag", true);
    tag->setProperty("tint", lidTintKey(color));
    auto* layout = insetRow(tag, 8, 2, 4);
    layout->addWidget(lidIconLabel(icon, color, tag, 14));
    QLabel* label = lidPlainLabel(text, tag);
    label->setProperty("lidTagText", true);
    label->setProperty("tint", lidTintKey(color));
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    label->setMaximumWidth(220);
    layout->addWidget(label);
    auto* holder = new QWidget(parent);
    auto* holderLayout = flushRow(holder);
    holderLayout->addWidget(tag);
    holderLayout->addStretch(1);
    return holder;
}

// The rules that colour a card's parts of one tint: the pill and its text, the initials, the call
// button, the probability figure and bar.
QString tintRules(const QColor& color) {
    const QString key = lidTintKey(color);
    const auto rgba = [&color](int alpha) {
        return QStringLiteral("rgba(%1,%2,%3,%4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(alpha);
    };
    return QStringLiteral(
               "QFrame[lidTag=\"true\"][tint=\"%1\"] { background: %2; border-radius: 10px; }"
               "QLabel[lidTagText=\"true\"][tint=\"%1\"] { color: %3; font-weight: 600; "
               "background: transparent; }"
               "QLabel#lidCardAvatar[tint=\"%1\"] { background: %4; color: %3; border-radius: 18px; "
               "font-weight: 700; }"
               "QPushButton#lidCardCall[tint=\"%1\"] { border: 1px solid %3; color: %3; "
               "border-radius: 8px; padding: 2px 8px; background: white; }"
               "QLabel#lidCardProbability[tint=\"%1\"] { color: %3; font-weight: 700; }"
               "QProgressBar#lidCardProbabilityBar[tint=\"%1\"]::chunk { background: %3; "
               "border-radius: 3px; }")
        .arg(key, rgba(30), color.name(), rgba(36));
}

}  // namespace

QString lidTintKey(const QColor& color) {
    return color.name(QColor::HexRgb).mid(1);
}

QList<QColor> lidFixedTints() {
    return {QColor::fromRgba(kLidGreen), QColor::fromRgba(kLidAmber), QColor::fromRgba(kLidRed)};
}

QString lidCardTintSheet(const QList<QColor>& colors) {
    QString sheet;
    QStringList seen;
    for (const QColor& color : colors) {
        const QString key = lidTintKey(color);
        if (seen.contains(key))
            continue;
        seen << key;
        sheet += tintRules(color);
    }
    return sheet;
}

QString lidInitials(const QString& title) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = title.trimmed().split(blanks, Qt::SkipEmptyParts);
    if (words.isEmpty())
        return QStringLiteral("L");
    QString initials;
    for (qsizetype index = 0; index < std::min<qsizetype>(2, words.size()); ++index)
        initials += words[index].left(1).toUpper();
    return initials;
}

QColor lidProbabilityColor(int value, const QColor& cardColor) {
    if (value >= 70)
        return QColor::fromRgba(kLidGreen);
    if (value >= 40)
        return QColor::fromRgba(kLidAmber);
    return cardColor;
}

int lidColumnWidth(std::optional<int> boardWidth) {
    if (!boardWidth || *boardWidth >= 720)
        return 310;
    return std::clamp(static_cast<int>(*boardWidth * 0.86), 280, 340);
}

LidKanbanCard::LidKanbanCard(LidCardData data, const LidCardActions& actions, const Tr& tr, QWidget* parent)
    : QFrame(parent), m_data(std::move(data)) {
    const LidItem& lid = m_data.lid;
    const QColor color = m_data.color;
    setObjectName(QStringLiteral("lidCard_") + lid.id);
    setProperty("lidCard", true);
    auto* layout = insetColumn(this, 12, 10, 6);

    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    m_select = new QCheckBox(this);
    m_select->setObjectName(QStringLiteral("lidCardSelect"));
    m_select->setChecked(m_data.selected);
    connect(m_select, &QCheckBox::toggled, this, [this](bool checked) { Q_EMIT selectionToggled(m_data.lid, checked); });
    head->addWidget(m_select, 0, Qt::AlignTop);
    QLabel* avatar = lidPlainLabel(lidInitials(m_data.title), this, QStringLiteral("lidCardAvatar"));
    avatar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setFixedSize(36, 36);
    avatar->setProperty("tint", lidTintKey(color));
    head->addWidget(avatar, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(4);
    // Elided at the width the row gives it, in its own bold face, so no name is cut bare.
    QLabel* title = new ElidedLabel(m_data.title, this);
    title->setObjectName(QStringLiteral("lidCardTitle"));
    titleRow->addWidget(title, 1);
    if (actions.editUserName) {
        auto* edit = new QToolButton(this);
        edit->setObjectName(QStringLiteral("lidCardEditName"));
        edit->setAutoRaise(true);
        AppStyle::setIcon(*edit, QStringLiteral("edit"), QColor::fromRgba(kLidGreyText), 14);
        edit->setToolTip(tr.text(QStringLiteral("Ismni tahrirlash")));
        connect(edit, &QToolButton::clicked, this, [editName = actions.editUserName, lid] { editName(lid); });
        titleRow->addWidget(edit);
    }
    titles->addLayout(titleRow);
    QLabel* date = lidPlainLabel(m_data.dateLine, this, QStringLiteral("lidCardDate"));
    titles->addWidget(date);
    head->addLayout(titles, 1);
    addActionMenu(head, actions, tr);
    layout->addLayout(head);

    QFrame* divider = horizontalRule(this);
    divider->setObjectName(QStringLiteral("lidCardDivider"));
    layout->addWidget(divider);

    if (m_data.phone) {
        auto* phoneRow = new QWidget(this);
        phoneRow->setObjectName(QStringLiteral("lidCardPhoneRow"));
        auto* phoneLayout = flushRow(phoneRow);
        phoneLayout->setSpacing(6);
        phoneLayout->addWidget(lidIconLabel(QStringLiteral("phone"), QColor::fromRgba(kLidGreyText), phoneRow));
        QLabel* phone = lidPlainLabel(*m_data.phone, phoneRow, QStringLiteral("lidCardPhone"));
        phoneLayout->addWidget(phone, 1);
        if (actions.callPhone) {
            auto* call = new QPushButton(phoneRow);
            call->setObjectName(QStringLiteral("lidCardCall"));
            call->setText(tr.text(QStringLiteral("Qo‘ng‘iroq")));
            call->setIcon(AppStyle::icon(QStringLiteral("call"), color, 16));
            call->setProperty("tint", lidTintKey(color));
            connect(call, &QPushButton::clicked, this,
                    [callPhone = actions.callPhone, lid, number = *m_data.phone] { callPhone(lid, number); });
            phoneLayout->addWidget(call);
        }
        layout->addWidget(phoneRow);
    }
    if (m_data.email) {
        QWidget* mail = lidRow(QStringLiteral("mail"), QColor::fromRgba(kLidGreyText),
                               lidPlainLabel(*m_data.email, nullptr, QStringLiteral("lidCardEmail")), this);
        layout->addWidget(mail);
    }
    if (lid.responsibleUserName && !lid.responsibleUserName->trimmed().isEmpty())
        layout->addWidget(lidMiniTag(QStringLiteral("person"), *lid.responsibleUserName, color, this,
                                     QStringLiteral("lidCardResponsible")));
    if (lid.callbackAt) {
        if (actions.callbackCountdown) {
            if (QWidget* countdown = actions.callbackCountdown(lid, this))
                layout->addWidget(countdown);
        } else {
            layout->addWidget(lidMiniTag(QStringLiteral("timer"), lid.callbackAt->toString(QStringLiteral("dd.MM.yyyy HH:mm")),
                                         color, this, QStringLiteral("lidCardCallback")));
        }
    }
    const QString statusName = lid.lidStatusName.value_or(QString());
    layout->addWidget(lidMiniTag(QStringLiteral("flag"),
                                 statusName.isEmpty() ? tr.text(QStringLiteral("Statussiz")) : statusName, color, this,
                                 QStringLiteral("lidCardStatus")));
    if (lid.rejectionReasonName && !lid.rejectionReasonName->trimmed().isEmpty())
        layout->addWidget(lidMiniTag(QStringLiteral("block"), *lid.rejectionReasonName, QColor::fromRgba(kLidRed), this,
                                     QStringLiteral("lidCardReason")));

    const int probability = std::clamp(lid.purchaseProbability.value_or(0), 0, 100);
    const QColor barColor = lidProbabilityColor(probability, color);
    auto* probabilityRow = new QHBoxLayout;
    probabilityRow->setSpacing(4);
    probabilityRow->addWidget(lidIconLabel(QStringLiteral("percent"), barColor, this, 14));
    QLabel* probabilityLabel =
        lidPlainLabel(tr.text(QStringLiteral("Olish ehtimoli")), this, QStringLiteral("lidCardProbabilityLabel"));
    probabilityRow->addWidget(probabilityLabel, 1);
    QLabel* probabilityValue =
        lidPlainLabel(QString::number(probability) + QLatin1Char('%'), this, QStringLiteral("lidCardProbability"));
    probabilityValue->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    probabilityValue->setProperty("tint", lidTintKey(barColor));
    probabilityRow->addWidget(probabilityValue);
    layout->addLayout(probabilityRow);
    auto* bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("lidCardProbabilityBar"));
    bar->setRange(0, 100);
    bar->setValue(probability);
    bar->setTextVisible(false);
    bar->setFixedHeight(6);
    bar->setProperty("tint", lidTintKey(barColor));
    layout->addWidget(bar);

    const QString note = lid.description.value_or(QString()).trimmed();
    if (!note.isEmpty()) {
        QLabel* preview = lidPlainLabel(QString(), nullptr, QStringLiteral("lidCardNote"));
        preview->setWordWrap(true);
        // At most two lines of the card's width: the rest is cut with an ellipsis.
        const QFontMetrics metrics = preview->fontMetrics();
        preview->setText(metrics.elidedText(note.simplified(), Qt::ElideRight, 2 * 220));
        preview->setMaximumHeight(2 * metrics.lineSpacing() + 2);
        layout->addWidget(lidRow(QStringLiteral("sticky_note_2"), QColor::fromRgba(kLidGreyText), preview, this));
    }
}

void LidKanbanCard::addActionMenu(QLayout* row, const LidCardActions& actions, const Tr& tr) {
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("lidCardMenu"));
    button->setAutoRaise(true);
    AppStyle::setIcon(*button, QStringLiteral("more_vert"), QColor::fromRgba(kLidGreyText), 18);
    button->setToolTip(tr.text(QStringLiteral("Amallar")));
    // The menu is made at the first tap: a board holds many cards and few menus are opened.
    connect(button, &QToolButton::clicked, this, [this, button, actions, &tr] {
        auto* menu = button->findChild<QMenu*>(QStringLiteral("lidCardActions"), Qt::FindDirectChildrenOnly);
        if (!menu)
            menu = makeActionMenu(*button, actions, tr);
        menu->popup(button->mapToGlobal(QPoint(0, button->height())));
    });
    row->addWidget(button);
}

QMenu* LidKanbanCard::makeActionMenu(QToolButton& button, const LidCardActions& actions, const Tr& tr) {
    struct Entry {
        const char* value;
        const char* label;
        const char* icon;
        QRgb color;
        std::function<void(const LidItem&)> run;
    };
    const QRgb blue = 0xFF2196F3;
    const QList<Entry> entries{
        {"view", "Ko‘rish", "visibility", blue, actions.showDetails},
        {"edit_name", "Ismni tahrirlash", "badge", blue, actions.editUserName},
        {"description", "Tavsif", "notes", blue, actions.editDescription},
        {"responsible", "Mas’ul shaxs", "contact_page", blue, actions.editResponsible},
        {"callback", "Qayta bog‘lanish", "timer", blue, actions.editCallbackAt},
        {"status", "leads.status", "flag", blue, actions.editStatus},
        {"probability", "Olish ehtimoli", "percent", blue, actions.editPurchaseProbability},
        {"chat", "leads.chat", "chat", blue, actions.openSocialChat},
        {"delete", "O‘chirish", "delete", kLidMenuRed, actions.deleteLid},
    };
    auto* menu = new QMenu(&button);
    menu->setObjectName(QStringLiteral("lidCardActions"));
    for (const Entry& entry : entries) {
        if (!entry.run)
            continue;
        QAction* action = menu->addAction(AppStyle::icon(QString::fromLatin1(entry.icon), QColor::fromRgba(entry.color), 18),
                                          tr.text(QString::fromUtf8(entry.label)));
        action->setObjectName(QStringLiteral("lidAction_") + QString::fromLatin1(entry.value));
        // After the menu has closed: an action may redraw the board and this card with it.
        connect(action, &QAction::triggered, this, [run = entry.run, lid = m_data.lid, this] {
            QMetaObject::invokeMethod(this, [run, lid] { run(lid); }, Qt::QueuedConnection);
        });
    }
    return menu;
}

}  // namespace kavsar::leads
