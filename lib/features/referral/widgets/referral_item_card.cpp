#include "features/referral/widgets/referral_item_card.h"

#include "core/translation/tr.h"
#include "features/referral/widgets/outline_shadow.h"
#include "features/referral/widgets/referral_format.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_text.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>

namespace kavsar::referral {

namespace {

constexpr int kPhonesPerRow = 3;
const QColor kItemPrimary(0x33, 0x7A, 0xFF);

QLabel* itemLabel(const QString& text, QWidget* parent, const QString& name) {
    return plainLabel(text, parent, name);
}

// A label and its value in a bordered box, the icon before them.
QFrame* infoTile(const Tr& tr, const QString& icon, const QString& labelKey, const QString& value, const QString& name,
                 QWidget* parent) {
    auto* tile = new QFrame(parent);
    tile->setObjectName(name);
    tile->setProperty("referralInfoTile", true);
    auto* row = insetRow(tile, 10, 8, 8);
    auto* glyph = new QLabel(tile);
    AppStyle::setIcon(*glyph, icon, QColor(0, 0, 0, 138), 16);
    row->addWidget(glyph, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* label = itemLabel({}, tile, name + QStringLiteral("Label"));
    label->setProperty("tilePart", QStringLiteral("label"));
    bindText(*label, tr, labelKey);
    texts->addWidget(label);
    auto* shown = itemLabel(value, tile, name + QStringLiteral("Value"));
    shown->setProperty("tilePart", QStringLiteral("value"));
    texts->addWidget(shown);
    row->addLayout(texts, 1);
    return tile;
}

}  // namespace

_GreenCallButton::_GreenCallButton(const Tr& tr, const QString& number, LinkOpener openLink, QWidget* parent)
    : QPushButton(number, parent),
      m_tr(tr),
      m_number(number),
      m_openLink(std::move(openLink)),
      m_hold(new QTimer(this)) {
    setObjectName(QStringLiteral("referralCallButton"));
    setCursor(Qt::PointingHandCursor);
    AppStyle::setIcon(*this, QStringLiteral("phone"), Qt::white, 16);
    setText(number);

    m_hold->setSingleShot(true);
    m_hold->setInterval(std::chrono::milliseconds(600));
    connect(m_hold, &QTimer::timeout, this, [this] {
        m_held = true;
        copyNumber();
    });
    connect(this, &QPushButton::pressed, this, [this] {
        m_held = false;
        m_hold->start();
    });
    connect(this, &QPushButton::released, m_hold, &QTimer::stop);
    connect(this, &QPushButton::clicked, this, [this] {
        // A long press copied the number; it does not call as well.
        if (m_held || !m_openLink)
            return;
        m_openLink(callAddress());
    });
}

QString _GreenCallButton::_normalize(const QString& number) {
    static const QRegularExpression other(QStringLiteral("[^0-9+]"));
    QString digits = number;
    return digits.remove(other);
}

QUrl _GreenCallButton::callAddress() const {
    QUrl address;
    address.setScheme(QStringLiteral("tel"));
    address.setPath(_normalize(m_number));
    return address;
}

void _GreenCallButton::copyNumber() {
    QGuiApplication::clipboard()->setText(m_number);
    AppNotice::show(this, m_tr.text(QStringLiteral("referral_programme.copied_number")) + m_number,
                    std::chrono::seconds(2));
}

void _GreenCallButton::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    copyNumber();
}

QStringList ReferralItemCard::_splitPhones(const QString& raw) {
    const QString trimmed = raw.trimmed();
    if (trimmed.isEmpty() || trimmed == u'-')
        return {};
    static const QRegularExpression separators(QStringLiteral("[,|;/]+"));
    QStringList numbers;
    for (const QString& piece : raw.split(separators)) {
        const QString number = piece.trimmed();
        if (!number.isEmpty())
            numbers.append(number);
    }
    return numbers;
}

ReferralItemCard::ReferralItemCard(const Tr& tr, ReferralSummaryItem item, LinkOpener openLink, QWidget* parent)
    : QFrame(parent), m_item(std::move(item)) {
    setObjectName(QStringLiteral("referralItemCard"));

    castOutlineShadow(*this, 12, 3, QColor(0, 0, 0, 36));
    auto* column = paddedColumn(this, 10, 10);

    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(pictureTile(this, QStringLiteral("referralItemBadge"), 36,
                                AppStyle::icon(QStringLiteral("business"), kItemPrimary, 20).pixmap(20, 20)));
    auto* name = itemLabel(m_item.referredBusinessName, this, QStringLiteral("referralItemName"));
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    head->addWidget(name, 1);
    if (m_item.tariffName && !m_item.tariffName->isEmpty()) {
        auto* chip = new QFrame(this);
        chip->setObjectName(QStringLiteral("referralItemTariffChip"));

        auto* chipRow = insetRow(chip, 8, 4, 4);
        auto* tag = new QLabel(chip);
        AppStyle::setIcon(*tag, QStringLiteral("sell"), kItemPrimary, 14);
        chipRow->addWidget(tag);
        chipRow->addWidget(itemLabel(*m_item.tariffName, chip, QStringLiteral("referralItemTariffChipText")));
        head->addWidget(chip);
    }
    column->addLayout(head);

    auto* tiles = new QGridLayout;
    tiles->setHorizontalSpacing(16);
    tiles->setVerticalSpacing(8);
    tiles->addWidget(
        infoTile(tr, QStringLiteral("style"), QStringLiteral("referral_programme.item_tariff"),
                 m_item.tariffName.value_or(QStringLiteral("-")), QStringLiteral("referralItemTariff"), this),
        0, 0);
    tiles->addWidget(infoTile(tr, QStringLiteral("payments"), QStringLiteral("referral_programme.item_price"),
                              m_item.tariffPrice ? formatMoney(tr, *m_item.tariffPrice) : QStringLiteral("-"),
                              QStringLiteral("referralItemPrice"), this),
                     0, 1);
    tiles->addWidget(infoTile(tr, QStringLiteral("event_available"), QStringLiteral("referral_programme.item_start"),
                              formatDay(m_item.startDay), QStringLiteral("referralItemStart"), this),
                     1, 0);
    tiles->addWidget(infoTile(tr, QStringLiteral("event_busy"), QStringLiteral("referral_programme.item_end"),
                              formatDay(m_item.endDay), QStringLiteral("referralItemEnd"), this),
                     1, 1);
    tiles->setColumnStretch(0, 1);
    tiles->setColumnStretch(1, 1);
    column->addLayout(tiles);

    const QStringList phones = _splitPhones(m_item.phone);
    if (phones.isEmpty())
        return;
    auto* caption = itemLabel({}, this, QStringLiteral("referralItemPhoneCaption"));
    bindText(*caption, tr, QStringLiteral("referral_programme.item_phone"));
    column->addWidget(caption);
    auto* numbers = new QGridLayout;
    numbers->setSpacing(6);
    for (qsizetype i = 0; i < phones.size(); ++i)
        numbers->addWidget(new _GreenCallButton(tr, phones[i], openLink, this), static_cast<int>(i / kPhonesPerRow),
                           static_cast<int>(i % kPhonesPerRow), Qt::AlignLeft);
    numbers->setColumnStretch(kPhonesPerRow, 1);
    column->addLayout(numbers);
}

}  // namespace kavsar::referral
