#include "features/online_market/widgets/market_section.h"

#include "core/translation/tr.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/style/sized_font.h"
#include "kit/widgets/field_frame.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace kavsar::online_market {

namespace {

struct LookRule {
    const char* text;
    bool whole;
    const char* description;
    const char* icon;
};

constexpr LookRule kLookRules[] = {
    {"Ranglar", false, "Market ilovasining asosiy ranglarini belgilang.", "palette"},
    {"Theme", false, "Web katalog uchun tayyor ko‘rinish variantini tanlang.", "auto_awesome"},
    {"Narx", false, "Mijozlarga qaysi narxlar va mahsulotlar ko‘rinishini boshqaring.", "visibility"},
    {"Yetkazib berish", true, "Buyurtma yetkazib berish usuli va narxini belgilang.", "local_shipping"},
    {"Yetkazish vaqti", false, "Mijozga buyurtma qachon yetib borishini hisoblash tartibi.", "schedule"},
    {"Velqora Market", true, "Filiallar Market’da qaysi masofagacha ko‘rinishini sozlang.", "storefront"},
    {"logosi", false, "Do‘koningiz logosi Market do‘konlar ro‘yxatida ko‘rinadi.", "image"},
    {"uyg‘otish", false, "Mijozlarga aksiya, yangilik va tabrik xabarlarini yuboring.", "campaign"},
    {"Umumiy ish vaqti", false, "Filial uchun alohida vaqt berilmaganida ishlatiladigan umumiy qoida.", "access_time"},
    {"Filiallar", false, "Har bir filial uchun ish vaqti va yetkazib berish hududini alohida belgilang.",
     "account_tree"},
    {"nasiya", false, "Muddatli to‘lov shartlari va tasdiqlash talablarini boshqaring.", "event_repeat"},
    {"To‘lov", false, "Mijoz ko‘rishi mumkin bo‘lgan to‘lov usullarini tanlang.", "payments"},
    {"Modullar", true, "Biznesingizda ishlatiladigan savdo modullarini yoqing yoki o‘chiring.", "tune"},
    {"Web katalog", true, "Kategoriyalar, subkategoriyalar va katalog tarkibini boshqaring.", "category"},
    {"slider", false, "Bosh sahifadagi reklama sliderlarini rasm va mahsulotlar bilan sozlang.", "view_carousel"},
};

}  // namespace

QLabel* marketLabel(const Tr& tr, const QString& key, QWidget* parent, bool muted) {
    auto* label = plainLabel(QString(), parent, LabelWrap::Words);
    if (muted)
        label->setProperty("muted", true);
    bindText(*label, tr, key);
    return label;
}

MarketTitleBar marketTitleBar(const Tr& tr, const QString& titleKey, const QString& name, QWidget* parent) {
    auto* bar = new QWidget(parent);
    bar->setObjectName(name + QStringLiteral("Bar"));
    auto* row = insetRow(bar, 16, 8);
    QLabel* title = marketLabel(tr, titleKey, bar);
    title->setObjectName(name + QStringLiteral("Title"));
    scaleFont(*title, 1.2, true);
    row->addWidget(title, 1);
    return {bar, row, title};
}

SectionLook sectionLookOf(const QString& title) {
    for (const LookRule& rule : kLookRules) {
        const QString text = QString::fromUtf8(rule.text);
        if (rule.whole ? title == text : title.contains(text))
            return {QString::fromUtf8(rule.description), QString::fromLatin1(rule.icon)};
    }
    return {QString(), QStringLiteral("settings")};
}

MarketSection::MarketSection(const Tr& tr, const QString& title, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("marketSection"));
    setProperty("marketCard", true);
    const SectionLook look = sectionLookOf(title);
    auto* column = insetColumn(this, QMargins(18, 16, 18, 18), 12);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(12);
    auto* tile = new QLabel(this);
    tile->setObjectName(QStringLiteral("marketSectionIcon"));
    AppStyle::setIcon(*tile, look.icon, QColor(0x33, 0x7A, 0xFF), 22);
    // After the icon, which sizes its label to itself: the tile is larger than its sign.
    tile->setFixedSize(40, 40);
    tile->setAlignment(Qt::AlignCenter);
    heading->addWidget(tile, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* titleLabel = plainLabel(QString(), this, QStringLiteral("marketSectionTitle"), LabelWrap::Words);
    scaleFont(*titleLabel, 1.1, true);
    bindText(*titleLabel, tr, title);
    texts->addWidget(titleLabel);
    if (!look.description.isEmpty()) {
        auto* description = plainLabel(QString(), this, QStringLiteral("marketSectionDescription"), LabelWrap::Words);
        description->setProperty("muted", true);
        bindText(*description, tr, look.description);
        texts->addWidget(description);
    }
    heading->addLayout(texts, 1);
    column->addLayout(heading);
    m_content = new QVBoxLayout;
    m_content->setSpacing(10);
    column->addLayout(m_content);
}

MarketField::MarketField(const Tr& tr, const QString& label, const QString& hint, const QString& suffix,
                         QWidget* parent)
    : QWidget(parent), m_tr(tr), m_frame(new FieldFrame(QStringLiteral("outlined"), this)), m_edit(new QLineEdit) {
    auto* column = flushColumn(this, 4);
    if (!label.isEmpty()) {
        auto* caption = plainLabel(QString(), this, QStringLiteral("marketFieldLabel"), LabelWrap::Words);
        bindText(*caption, tr, label);
        column->addWidget(caption);
    }
    auto* row = insetRow(m_frame, 10, 4);
    m_edit->setParent(m_frame);
    m_edit->setFrame(false);
    if (!hint.isEmpty())
        bindPlaceholder(*m_edit, tr, hint);
    row->addWidget(m_edit, 1);
    if (!suffix.isEmpty()) {
        auto* unit = plainLabel(QString(), m_frame);
        unit->setProperty("muted", true);
        bindText(*unit, tr, suffix);
        row->addWidget(unit);
    }
    column->addWidget(m_frame);
    m_error = plainLabel(QString(), this, QStringLiteral("marketFieldError"), LabelWrap::Words);
    m_error->hide();
    column->addWidget(m_error);
    followLanguage(*this, tr, [this] {
        if (!m_errorKey.isEmpty())
            m_error->setText(m_tr.text(m_errorKey));
    });
}

void MarketField::setPicker(const QString& icon) {
    m_edit->setReadOnly(true);
    m_edit->setCursor(Qt::PointingHandCursor);
    m_edit->installEventFilter(this);
    auto* glyph = iconGlyph(m_frame, icon, QColor(0x64, 0x74, 0x8B), 18);
    static_cast<QHBoxLayout*>(m_frame->layout())->insertWidget(0, glyph);
}

bool MarketField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        Q_EMIT clicked();
    return QWidget::eventFilter(watched, event);
}

void MarketField::setError(const std::optional<QString>& message) {
    m_errorKey = message.value_or(QString());
    m_frame->setError(message.has_value());
    m_error->setText(message ? m_tr.text(*message) : QString());
    m_error->setVisible(message.has_value());
}

QString MarketField::error() const {
    return m_errorKey;
}

}  // namespace kavsar::online_market
