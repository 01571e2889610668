#include "features/online_market/settings/web_settings_page.h"

#include "core/api_client/server_call.h"
#include "core/translation/tr.h"
#include "features/online_market/delivery_areas/market_delivery_area_editor.h"
#include "features/online_market/logo/market_logo_settings_section.h"
#include "features/online_market/sliders/web_slider_settings_section.h"
#include "features/online_market/widgets/color_picker_field.h"
#include "features/online_market/widgets/market_common.h"
#include "features/online_market/widgets/market_section.h"
#include "features/online_market/widgets/market_time_picker.h"
#include "features/online_market/widgets/three_d_switch_list_tile.h"
#include "features/social/qr/business_qr_button.h"
#include "features/social/qr/business_qr_dialog.h"
#include "kit/style/app_style.h"
#include "kit/style/bold_font.h"
#include "kit/style/plain_label.h"
#include "kit/style/shown_units.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"
#include "kit/widgets/youtube_dialog_button.h"
#include "toolkit/json/json.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <boost/json.hpp>

#include <chrono>

namespace kavsar::online_market {

namespace {

constexpr int kFormWidth = 980;
constexpr int kRuleRowWidth = 600;
// From this width of its section on, the catalogue entry stands in one row.
constexpr int kCatalogRowWidth = 620;
// The time the form's sections are made for in one turn of the event loop, and the pause after
// it in which the window handles what came in.
constexpr std::chrono::milliseconds kPartsPerTurn{6};
constexpr std::chrono::milliseconds kNextPartsAfter{2};

const QColor kGreenText(0x2E, 0x7D, 0x32);

// The catalogue entry: icon, texts and button in one row when the section is wide enough;
// narrower, the texts above a full-width button and no icon.
class CatalogSection : public MarketSection {
public:
    CatalogSection(const Tr& tr, QWidget* parent = nullptr)
        : MarketSection(tr, QStringLiteral("Web katalog"), parent), m_row(new QBoxLayout(QBoxLayout::LeftToRight)) {
        setObjectName(QStringLiteral("webSettingsCatalogSection"));
        content()->addLayout(m_row);
    }

    QBoxLayout* row() const { return m_row; }
    void setIcon(QWidget* icon) { m_icon = icon; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        MarketSection::resizeEvent(event);
        const bool wide = width() >= kCatalogRowWidth;
        m_row->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        if (m_icon)
            m_icon->setVisible(wide);
    }

private:
    QBoxLayout* m_row;
    QWidget* m_icon = nullptr;
};

enum class NoteTone { plain, good };

// A note in the sheet's note look; a good one is written in green.
QLabel* settingsNote(const Tr& tr, const QString& key, QWidget* parent, NoteTone tone = NoteTone::plain) {
    QLabel* label = marketLabel(tr, key, parent);
    label->setProperty("marketNote", true);
    label->setProperty("good", tone == NoteTone::good);
    return label;
}

struct Choice {
    QString value;
    QString title;
    QString subtitle;
};

// Radio choices with a title and a subtitle each; the group's ids are the choices' positions.
QButtonGroup* radioChoices(const Tr& tr, const QList<Choice>& choices, QVBoxLayout* into, QWidget* parent,
                           const QString& name) {
    auto* group = new QButtonGroup(parent);
    for (qsizetype i = 0; i < choices.size(); ++i) {
        auto* box = new QFrame(parent);
        box->setProperty("marketTile", true);
        auto* column = insetColumn(box, 12, 8, 2);
        auto* radio = new QRadioButton(box);
        radio->setObjectName(name + choices[i].value);
        bindText(*radio, tr, choices[i].title);
        QFont bold = radio->font();
        bold.setWeight(QFont::DemiBold);
        radio->setFont(bold);
        column->addWidget(radio);
        QLabel* subtitle = marketLabel(tr, choices[i].subtitle, box, true);
        subtitle->setContentsMargins(24, 0, 0, 0);
        column->addWidget(subtitle);
        group->addButton(radio, static_cast<int>(i));
        into->addWidget(box);
    }
    return group;
}

const QList<Choice>& deliveryChoices() {
    static const QList<Choice> choices{
        {QStringLiteral("FREE"), QStringLiteral("Bepul yetkazib berish"),
         QStringLiteral("Yetkazib berish summasi buyurtmaga qo‘shilmaydi")},
        {QStringLiteral("PER_KM"), QStringLiteral("Masofa bo‘yicha pullik yetkazib berish"),
         QStringLiteral("Do‘kon va mijoz orasidagi har bir km bo‘yicha hisoblanadi")},
        {QStringLiteral("TAXI_CUSTOMER_PAYS"), QStringLiteral("Taxi — summani mijoz to‘laydi"),
         QStringLiteral("Taxi aytgan summa buyurtma jami hisobiga kiritilmaydi")},
    };
    return choices;
}

const QList<Choice>& timeChoices() {
    static const QList<Choice> choices{
        {QStringLiteral("CUSTOMER_CHOOSES"), QStringLiteral("Mijoz o‘zi qulay vaqtni tanlaydi"),
         QStringLiteral("Web orderdagi hozirgi tartib")},
        {QStringLiteral("BUSINESS_FIXED"), QStringLiteral("Biznes belgilagan umumiy vaqt"),
         QStringLiteral("Barcha mahsulotlar uchun bir xil muddat")},
        {QStringLiteral("PRODUCT_BASED"), QStringLiteral("Mahsulot muddatiga qarab"),
         QStringLiteral("Buyurtmada eng uzoq mahsulot muddati olinadi")},
    };
    return choices;
}

int choiceIndex(const QList<Choice>& choices, const QString& value) {
    for (qsizetype i = 0; i < choices.size(); ++i) {
        if (choices[i].value == value)
            return static_cast<int>(i);
    }
    return -1;
}

// What of a failed save's answer may be shown: the server's words, never its body (a refused
// body may hold a stack trace or the record with its payment keys); else the failure's text.
QString saveFailureText(const std::exception& error) {
    std::optional<QString> words;
    if (const auto* refusal = dynamic_cast<const ServerRefusal*>(&error))
        words = refusal->shownWords();
    else if (const auto* fault = dynamic_cast<const ServerFault*>(&error))
        words = fault->shownWords();
    return words ? *words : failureText(error);
}

std::optional<QString> recordLogoId(const boost::json::object& record) {
    const boost::json::value* id = record.if_contains("marketLogoId");
    if (!id || id->is_null())
        return std::nullopt;
    return toolkit::json::anyAsText(*id, "marketLogoId");
}

}  // namespace

WebSettingsPage::WebSettingsPage(ApiClient& client, const Tr& tr, QString businessId, WebSettingsPageHooks hooks,
                                 QWidget* parent)
    : QWidget(parent),
      m_service(client),
      m_client(client),
      m_tr(tr),
      m_businessId(std::move(businessId)),
      m_hooks(std::move(hooks)) {
    setObjectName(QStringLiteral("webSettingsPage"));
    auto* column = flushColumn(this);
    m_stack = new QStackedWidget(this);
    column->addWidget(m_stack);
    auto* waiting = new QWidget(m_stack);
    auto* waitingColumn = new QVBoxLayout(waiting);
    waitingColumn->addWidget(progressRing(waiting, QStringLiteral("webSettingsLoading")), 0, Qt::AlignCenter);
    m_stack->addWidget(waiting);
    load();
}

QCoro::Task<void> WebSettingsPage::load() {
    const QPointer<WebSettingsPage> self(this);
    auto fetching = m_service.fetch(m_businessId);
    auto listing = fetchBranches(m_client, m_businessId);
    std::optional<boost::json::object> record;
    std::exception_ptr failure;
    try {
        record = co_await fetching;
    } catch (...) {
        failure = std::current_exception();
    }
    QList<BranchEntry> branches = co_await listing;
    if (!self)
        co_return;
    if (!failure) {
        try {
            applyRecord(m_form, record.value_or(boost::json::object()), branches);
            m_branches = std::move(branches);
            m_logoId = record ? recordLogoId(*record) : std::nullopt;
            m_loaded = true;
        } catch (...) {
            failure = std::current_exception();
            m_form = WebSettingsForm();
        }
    }
    build();
    if (failure)
        _show(m_tr.text(QStringLiteral("Yuklashda xatolik: ")) + failureText(failure), true);
}

void WebSettingsPage::later(std::function<void()> action) {
    QMetaObject::invokeMethod(this, std::move(action), Qt::QueuedConnection);
}

void WebSettingsPage::_show(const QString& message, bool error) {
    NoticeBar::show(this, QString(), message, error ? NoticeBar::kRed : QColor(0x1F, 0x29, 0x37),
                    NoticeBar::Edge::Bottom, std::chrono::seconds(2), QStringLiteral("webSettingsNotice"));
}

ThreeDSwitchListTile* WebSettingsPage::tile(const QString& title, bool WebSettingsForm::*value, QWidget* parent) {
    auto* row = new ThreeDSwitchListTile(m_tr, title, m_form.*value, parent);
    connect(row, &ThreeDSwitchListTile::changed, this, [this, row, value](bool on) {
        m_form.*value = on;
        row->setValue(on);
        refreshVisibility();
    });
    m_tiles.append({row, value});
    return row;
}

MarketField* WebSettingsPage::textField(const QString& key, const QString& label, const QString& hint,
                                        const QString& suffix, QString WebSettingsForm::*value, QWidget* parent) {
    auto* field = new MarketField(m_tr, label, hint, suffix, parent);
    field->setObjectName(key + QStringLiteral("Field"));
    field->edit()->setObjectName(key);
    connect(field->edit(), &QLineEdit::textChanged, this, [this, value](const QString& text) {
        if (!m_filling)
            m_form.*value = text;
    });
    m_fields.insert(key, field);
    m_texts.append({field, value});
    return field;
}

void WebSettingsPage::build() {
    m_formPage = new QWidget(m_stack);
    auto* outer = flushColumn(m_formPage, 0);
    const MarketTitleBar top =
        marketTitleBar(m_tr, QStringLiteral("Web sozlamalari"), QStringLiteral("webSettings"), m_formPage);
    m_topSave = new QPushButton(top.bar);
    m_topSave->setObjectName(QStringLiteral("webSettingsSaveTop"));
    m_topSave->setProperty("role", QStringLiteral("primary"));
    AppStyle::setIcon(*m_topSave, QStringLiteral("save"), Qt::white, 18);
    bindText(*m_topSave, m_tr, QStringLiteral("Saqlash"));
    connect(m_topSave, &QPushButton::clicked, this, [this] { _save(); });
    top.row->addWidget(m_topSave);
    outer->addWidget(top.bar);
    auto* scroll = framelessScroll(m_formPage, QStringLiteral("webSettingsScroll"));
    auto* canvas = new QWidget(scroll);
    auto* centring = new QHBoxLayout(canvas);
    auto* body = new QWidget(canvas);
    body->setMaximumWidth(kFormWidth);
    centring->addWidget(body);
    auto* column = insetColumn(body, QMargins(16, 12, 16, 24), 14);

    auto* intro = new QFrame(body);
    intro->setObjectName(QStringLiteral("webSettingsIntro"));
    auto* introRow = insetRow(intro, 18, 16);
    auto* introIcon = iconGlyph(intro, QStringLiteral("dashboard"), Qt::white, 34);
    introRow->addWidget(introIcon);
    auto* introTexts = new QVBoxLayout;
    QLabel* introTitle = marketLabel(m_tr, QStringLiteral("Online marketni boshqaring"), intro);
    introTitle->setObjectName(QStringLiteral("webSettingsIntroTitle"));
    introTitle->setFont(top.title->font());
    introTexts->addWidget(introTitle);
    QLabel* introText =
        marketLabel(m_tr,
                    QStringLiteral("Har bir bo‘limdagi o‘zgarishni saqlashdan oldin tekshiring. Sozlamalar "
                                   "saqlangandan keyin Market va web katalogda qo‘llanadi."),
                    intro);
    introText->setObjectName(QStringLiteral("webSettingsIntroText"));
    introTexts->addWidget(introText);
    introRow->addLayout(introTexts, 1);
    column->addWidget(intro);
    scroll->setWidget(canvas);
    outer->addWidget(scroll, 1);
    m_formBody = body;
    m_formPage->ensurePolished();

    // The form is made a few sections a turn of the event loop out of sight, each polished in its
    // turn, and filled; it is shown once all is there, laid out once at the width it is shown at.
    m_parts = {
        [this, column] {
            column->addWidget(colorsSection());
            column->addWidget(themeSection());
            column->addWidget(priceSection());
        },
        [this, column] {
            column->addWidget(deliverySection());
            column->addWidget(deliveryTimeSection());
            column->addWidget(radiusSection());
        },
        [this, column, body] {
            auto* logoSection = new MarketSection(m_tr, QStringLiteral("Velqora Market do‘kon logosi"), body);
            m_logo =
                new MarketLogoSettingsSection(m_client, m_tr, m_businessId, m_logoId, m_hooks.pickFile, logoSection);
            logoSection->content()->addWidget(m_logo);
            column->addWidget(logoSection);
            column->addWidget(campaignSection());
            column->addWidget(generalHoursSection());
        },
        [this, column, body] { column->addWidget(branchSection(body)); },
        [this, column, body] { column->addWidget(rulesSection(body)); },
        [this, column] {
            column->addWidget(paymentSection());
            column->addWidget(modulesSection());
            column->addWidget(catalogSection());
        },
        [this, column, body] {
            auto* sliderSection = new MarketSection(m_tr, QStringLiteral("Web reklama sliderlari"), body);
            m_sliders = new WebSliderSettingsSection(m_client, m_tr, m_businessId, m_hooks.pickFile, sliderSection);
            sliderSection->content()->addWidget(m_sliders);
            column->addWidget(sliderSection);
        },
        [this, column, body] { footer(column, body); },
        [this] {
            fill();
            setSaving(false);
        },
        [this] {
            m_stack->addWidget(m_formPage);
            m_stack->setCurrentWidget(m_formPage);
            m_loading = false;
        },
    };
    buildSome();
}

void WebSettingsPage::buildSome() {
    QElapsedTimer turn;
    turn.start();
    for (bool first = true; m_built < m_parts.size(); first = false) {
        // The last part, the form's show and its one layout, has a turn of its own.
        const bool last = m_built == m_parts.size() - 1;
        if (!first && (last || turn.elapsed() >= kPartsPerTurn.count())) {
            QTimer::singleShot(kNextPartsAfter, this, [this] { buildSome(); });
            return;
        }
        m_parts[m_built++]();
        for (QWidget* part : m_formBody->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            part->ensurePolished();
    }
    m_parts.clear();
}

QWidget* WebSettingsPage::branchSection(QWidget* body) {
    auto* branchSection =
        new MarketSection(m_tr, QStringLiteral("Filiallar bo‘yicha ish vaqti va yetkazish hududi"), body);
    branchSection->setObjectName(QStringLiteral("branchHoursSection"));
    branchSection->content()->addWidget(
        marketLabel(m_tr,
                    QStringLiteral("Har bir filial uchun alohida ish vaqtini va Market’da "
                                   "ko‘rinadigan yetkazish hududini belgilang. O‘zgartirgach "
                                   "yuqoridagi Saqlash tugmasini bosing."),
                    branchSection, true));
    m_branchBox = branchSection->content();
    return branchSection;
}

QWidget* WebSettingsPage::rulesSection(QWidget* body) {
    auto* rulesSection = new MarketSection(m_tr, QStringLiteral("Halol nasiya savdosi"), body);
    rulesSection->setObjectName(QStringLiteral("halolNasiyaSection"));
    rulesSection->content()->addWidget(
        tile(QStringLiteral("Nasiya to‘lov usulini ko‘rsatish"), &WebSettingsForm::halolNasiyaEnabled, rulesSection));
    rulesSection->content()->addWidget(tile(QStringLiteral("Muddatli to‘lov uchun shaxsni tasdiqlash majburiy"),
                                            &WebSettingsForm::creditVerificationRequired, rulesSection));
    rulesSection->content()->addWidget(
        marketLabel(m_tr,
                    QStringLiteral("Yoqilsa, mijoz pasport ma’lumotlari va ikki telefon raqamini yuborib, admin "
                                   "tasdig‘idan keyingina nasiya buyurtma qila oladi."),
                    rulesSection, true));
    auto* info = new QFrame(rulesSection);
    info->setProperty("marketInfo", true);
    auto* infoRow = new QHBoxLayout(info);
    auto* infoIcon = iconGlyph(info, QStringLiteral("info"), QColor(0x33, 0x7A, 0xFF), 20);
    infoRow->addWidget(infoIcon, 0, Qt::AlignTop);
    infoRow->addWidget(
        marketLabel(m_tr,
                    QStringLiteral("Bu qoidalar butun biznesga tegishli. Masalan, 100 000 so‘mlik mahsulot "
                                   "150 000 so‘m bo‘lsa, ustama 50% deb olinadi va boshqa mahsulotlar ham shu "
                                   "foiz asosida hisoblanadi."),
                    info),
        1);
    rulesSection->content()->addWidget(info);
    m_rulesBox = rulesSection->content();
    return rulesSection;
}

void WebSettingsPage::footer(QVBoxLayout* column, QWidget* body) {
    auto* extras = new QHBoxLayout;
    auto* qr = new social::BusinessQrButton(m_businessId, 280, m_tr, body);
    qr->setObjectName(QStringLiteral("webSettingsQr"));
    // Alone at the page's foot the bare code picture says nothing; its name stands beside it.
    qr->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bindText(*qr, m_tr, QStringLiteral("Mijozlar uchun QR"));
    extras->addWidget(qr);
    if (!m_hooks.tutorialVideoLink.isEmpty()) {
        auto* video = new YouTubeDialogButton(m_hooks.tutorialVideoLink, m_tr.text(QStringLiteral("tutorial_video")),
                                              {}, {}, body);
        video->setObjectName(QStringLiteral("webSettingsVideo"));
        extras->addWidget(video);
    }
    extras->addStretch();
    column->addLayout(extras);
    m_bottomSave = new QPushButton(body);
    m_bottomSave->setObjectName(QStringLiteral("webSettingsSaveBottom"));
    m_bottomSave->setProperty("role", QStringLiteral("primary"));
    AppStyle::setIcon(*m_bottomSave, QStringLiteral("save"), Qt::white, 18);
    bindText(*m_bottomSave, m_tr, QStringLiteral("Saqlash"));
    connect(m_bottomSave, &QPushButton::clicked, this, [this] { _save(); });
    column->addWidget(m_bottomSave);
    column->addStretch();
}

QWidget* WebSettingsPage::colorsSection() {
    auto* section = new MarketSection(m_tr, QStringLiteral("Ranglar (HEX)"));
    auto* grid = new QGridLayout;
    const QString labels[3] = {QStringLiteral("Tugmalar rangi"), QStringLiteral("Shapka rangi"),
                               QStringLiteral("Narx rangi")};
    const QString keys[3] = {field::buttonColor, field::appbarColor, field::priceColor};
    QString WebSettingsForm::*values[3] = {&WebSettingsForm::buttonColor, &WebSettingsForm::appbarColor,
                                           &WebSettingsForm::priceColor};
    for (int i = 0; i < 3; ++i) {
        m_colors[i] = new ColorPickerField(m_tr, labels[i], section);
        m_colors[i]->setObjectName(keys[i] + QStringLiteral("Picker"));
        m_fields.insert(keys[i], m_colors[i]->field());
        connect(m_colors[i], &ColorPickerField::textChanged, this,
                [this, value = values[i]](const QString& text) { m_form.*value = text; });
        grid->addWidget(m_colors[i], i / 2, i % 2);
    }
    section->content()->addLayout(grid);
    return section;
}

QWidget* WebSettingsPage::themeSection() {
    auto* section = new MarketSection(m_tr, QStringLiteral("Umumiy Theme"));
    m_theme = new QComboBox(section);
    m_theme->setObjectName(QStringLiteral("webSettingsTheme"));
    // The server's codes stay behind the choices; the user reads their names.
    for (const char* code : {"THEME1", "THEME2", "THEME3"})
        m_theme->addItem(QString(), QString::fromLatin1(code));
    followLanguage(*m_theme, m_tr, [this] {
        for (int i = 0; i < m_theme->count(); ++i)
            m_theme->setItemText(i, m_tr.text(QStringLiteral("web_settings.theme_") + QString::number(i + 1)));
    });
    connect(m_theme, &QComboBox::activated, this,
            [this](int index) { m_form.theme = m_theme->itemData(index).toString(); });
    section->content()->addWidget(m_theme, 0, Qt::AlignLeft);
    return section;
}

QWidget* WebSettingsPage::priceSection() {
    auto* section = new MarketSection(m_tr, QStringLiteral("Narx/Ko‘rinish"));
    section->content()->addWidget(
        tile(QStringLiteral("Mahsulot narxini ko‘rsatish "), &WebSettingsForm::showPriceProduct, section));
    section->content()->addWidget(
        tile(QStringLiteral("Ulgurchi narxni ko‘rsatish (optom) "), &WebSettingsForm::showGrossPrice, section));
    return section;
}

QWidget* WebSettingsPage::deliverySection() {
    auto* section = new MarketSection(m_tr, QStringLiteral("Yetkazib berish"));
    m_deliveryType = radioChoices(m_tr, deliveryChoices(), section->content(), section, QStringLiteral("deliveryType"));
    connect(m_deliveryType, &QButtonGroup::idClicked, this, [this](int id) {
        m_form.deliveryType = deliveryChoices()[id].value;
        refreshVisibility();
    });
    m_priceRow =
        textField(field::deliveryPrice, QStringLiteral("1 km uchun yetkazib berish narxi"),
                  QStringLiteral("Masalan: 1500"), QStringLiteral("UZS/km"), &WebSettingsForm::deliveryPrice, section);
    section->content()->addWidget(m_priceRow);
    return section;
}

QWidget* WebSettingsPage::deliveryTimeSection() {
    auto* section = new MarketSection(m_tr, QStringLiteral("Yetkazish vaqti"));
    section->content()->addWidget(
        marketLabel(m_tr,
                    QStringLiteral("Buyurtma muddati buyurtma yaratilgan paytdan boshlab "
                                   "hisoblanadi va mijoz hamda biznes egasiga sekundomer bilan "
                                   "ko‘rsatiladi."),
                    section, true));
    m_timeType = radioChoices(m_tr, timeChoices(), section->content(), section, QStringLiteral("deliveryTimeType"));
    connect(m_timeType, &QButtonGroup::idClicked, this, [this](int id) {
        m_form.deliveryTimeType = timeChoices()[id].value;
        refreshVisibility();
    });
    m_termRow = new QWidget(section);
    auto* row = flushRow(m_termRow);
    row->addWidget(textField(field::deliveryTerm, QStringLiteral("Yetkazish muddati"), QStringLiteral("1"), QString(),
                             &WebSettingsForm::deliveryTermValue, m_termRow),
                   1);
    auto* unitColumn = new QVBoxLayout;
    unitColumn->addWidget(marketLabel(m_tr, QStringLiteral("Birlik"), m_termRow));
    m_termUnit = new QComboBox(m_termRow);
    m_termUnit->setObjectName(QStringLiteral("deliveryTermUnit"));
    m_termUnit->addItem(m_tr.text(QStringLiteral("Daqiqa")), QStringLiteral("MINUTES"));
    m_termUnit->addItem(m_tr.text(QStringLiteral("Kun")), QStringLiteral("DAYS"));
    connect(m_termUnit, &QComboBox::activated, this,
            [this](int index) { m_form.deliveryTermUnit = m_termUnit->itemData(index).toString(); });
    unitColumn->addWidget(m_termUnit);
    unitColumn->addStretch();
    row->addLayout(unitColumn);
    section->content()->addWidget(m_termRow);
    m_productNote =
        settingsNote(m_tr,
                     QStringLiteral("Mahsulotni online katalogga chiqarishda uning individual yetkazish muddati "
                                    "ko‘rsatiladi."),
                     section);
    section->content()->addWidget(m_productNote);
    return section;
}

QWidget* WebSettingsPage::radiusSection() {
    auto* section = new MarketSection(m_tr, QStringLiteral("Velqora Market"));
    section->content()->addWidget(textField(field::radius, QStringLiteral("Do‘kon ko‘rinish radiusi"),
                                            QStringLiteral("Masalan: 10 yoki 20"), QStringLiteral("km"),
                                            &WebSettingsForm::radius, section));
    section->content()->addWidget(marketLabel(
        m_tr, QStringLiteral("Foydalanuvchiga shu masofagacha bo‘lgan filiallar ko‘rsatiladi."), section, true));
    return section;
}

QWidget* WebSettingsPage::campaignSection() {
    auto* section = new MarketSection(m_tr, QStringLiteral("Velqora Market — mijozlarni uyg‘otish"));
    auto* row = new QHBoxLayout;
    row->addWidget(
        marketLabel(m_tr,
                    QStringLiteral("Aksiya, yangilik va tabriklarni Market mijozlariga hozir yoki reja asosida "
                                   "yuboring."),
                    section),
        1);
    auto* open = translatedButton(m_tr, QStringLiteral("Ochish"), section, QStringLiteral("webSettingsCampaigns"));
    connect(open, &QPushButton::clicked, this, [this] {
        if (m_hooks.openCampaigns)
            m_hooks.openCampaigns();
    });
    row->addWidget(open);
    section->content()->addLayout(row);
    return section;
}

QWidget* WebSettingsPage::generalHoursSection() {
    auto* section = new MarketSection(m_tr, QStringLiteral("Umumiy ish vaqti (filial override qilinmaganida)"));
    section->content()->addWidget(
        marketLabel(m_tr,
                    QStringLiteral("Velqora Marketda mijozlarga do‘konning ochiq yoki yopiq holati "
                                   "ko‘rsatiladi. Vaqt belgilanmasa, do‘kon yopiq hisoblanadi."),
                    section, true));
    section->content()->addWidget(
        tile(QStringLiteral("24 soat ishlaydi (24/7)"), &WebSettingsForm::open24Hours, section));
    m_alwaysOpen =
        settingsNote(m_tr,
                     QStringLiteral("Do‘kon doimo ochiq ko‘rinadi. Alohida ochilish va yopilish vaqtlarini kiritish "
                                    "shart emas."),
                     section, NoteTone::good);
    section->content()->addWidget(m_alwaysOpen);
    m_generalTimes = new QWidget(section);
    auto* column = flushColumn(m_generalTimes);
    auto* row = new QHBoxLayout;
    MarketField* open = textField(field::openTime, QStringLiteral("Ochiladi"), QStringLiteral("09:00"), QString(),
                                  &WebSettingsForm::openTime, m_generalTimes);
    MarketField* close = textField(field::closeTime, QStringLiteral("Yopiladi"), QStringLiteral("18:00"), QString(),
                                   &WebSettingsForm::closeTime, m_generalTimes);
    for (MarketField* time : {open, close}) {
        time->setPicker(QStringLiteral("schedule"));
        row->addWidget(time, 1);
    }
    connect(open, &MarketField::clicked, this,
            [this, open] { pickTime(open, [this](const QString& text) { m_form.openTime = text; }); });
    connect(close, &MarketField::clicked, this,
            [this, close] { pickTime(close, [this](const QString& text) { m_form.closeTime = text; }); });
    column->addLayout(row);
    column->addWidget(
        marketLabel(m_tr,
                    QStringLiteral("Masalan, 22:00–02:00 kabi tungi ish vaqtini ham belgilash mumkin. Ikkala "
                                   "maydon bo‘sh qoldirilsa, do‘kon yopiq bo‘ladi."),
                    m_generalTimes, true));
    section->content()->addWidget(m_generalTimes);
    return section;
}

QWidget* WebSettingsPage::paymentSection() {
    auto* section = new MarketSection(m_tr, QStringLiteral("To‘lov usullari"));
    section->content()->addWidget(
        tile(QStringLiteral("Click to‘lovni ko‘rsatish"), &WebSettingsForm::showClickPay, section));
    section->content()->addWidget(
        tile(QStringLiteral("Offline to‘lovni ko‘rsatish "), &WebSettingsForm::showOfflinePay, section));
    m_clickFields = new QWidget(section);
    auto* column = flushColumn(m_clickFields);
    column->addWidget(textField(QStringLiteral("clickService"), QStringLiteral("Click Service (Service ID)"), QString(),
                                QString(), &WebSettingsForm::clickService, m_clickFields));
    MarketField* merchant = textField(QStringLiteral("clickMerchat"), QStringLiteral("Click Merchat (Merchant Key)"),
                                      QString(), QString(), &WebSettingsForm::clickMerchat, m_clickFields);
    MarketField* secret = textField(QStringLiteral("secretKey"), QStringLiteral("Secret Key (secretkey)"), QString(),
                                    QString(), &WebSettingsForm::secretKey, m_clickFields);
    // Payment keys are never shown in the clear.
    for (MarketField* key : {merchant, secret}) {
        key->edit()->setEchoMode(QLineEdit::Password);
        key->edit()->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);
        column->addWidget(key);
    }
    section->content()->addWidget(m_clickFields);
    return section;
}

QWidget* WebSettingsPage::modulesSection() {
    auto* section = new MarketSection(m_tr, QStringLiteral("Modullar"));
    section->content()->addWidget(tile(QStringLiteral("Xizmat sotish (Masalan: Umra, Buxgalteri vk...)"),
                                       &WebSettingsForm::subscription, section));
    section->content()->addWidget(tile(QStringLiteral("Maxsulot sotish (Masalan: Kiyim, Dorixona, Supermarket..)"),
                                       &WebSettingsForm::productSale, section));
    section->content()->addWidget(
        tile(QStringLiteral("Bron qilish (Masalan joy va o'rinlar sotish)"), &WebSettingsForm::bronQilish, section));
    section->content()->addWidget(tile(QStringLiteral("Tugagan maxsulotni ko'rsatish (Yoniq bolsa borlari chiqadi)"),
                                       &WebSettingsForm::offCount, section));
    return section;
}

QWidget* WebSettingsPage::catalogSection() {
    auto* section = new CatalogSection(m_tr);
    QBoxLayout* row = section->row();
    auto* icon = new QLabel(section);
    icon->setObjectName(QStringLiteral("webSettingsCatalogIcon"));
    AppStyle::setIcon(*icon, QStringLiteral("store"), QColor(0x33, 0x7A, 0xFF), 32);
    section->setIcon(icon);
    row->addWidget(icon);
    auto* texts = new QVBoxLayout;
    QLabel* title = marketLabel(m_tr, QStringLiteral("Kategoriya va subkategoriyalar"), section);
    makeBold(*title);
    texts->addWidget(title);
    texts->addWidget(marketLabel(m_tr,
                                 QStringLiteral("Saytda chiqadigan web kategoriyalarni, rasm va bannerlarni shu yerdan "
                                                "boshqaring."),
                                 section, true));
    row->addLayout(texts, 1);
    auto* manage = translatedButton(m_tr, QStringLiteral("Kategoriyalarni boshqarish"), section,
                                    QStringLiteral("webSettingsCategories"));
    connect(manage, &QPushButton::clicked, this, [this] {
        if (m_hooks.openCategories)
            m_hooks.openCategories();
    });
    row->addWidget(manage);
    return section;
}

void WebSettingsPage::fill() {
    m_filling = true;
    QString WebSettingsForm::*colors[3] = {&WebSettingsForm::buttonColor, &WebSettingsForm::appbarColor,
                                           &WebSettingsForm::priceColor};
    for (int i = 0; i < 3; ++i)
        m_colors[i]->setText(m_form.*colors[i]);
    m_theme->setCurrentIndex(m_theme->findData(m_form.theme));
    for (const auto& [row, value] : std::as_const(m_tiles))
        row->setValue(m_form.*value);
    for (const auto& [field, value] : std::as_const(m_texts))
        field->edit()->setText(m_form.*value);
    if (QAbstractButton* button = m_deliveryType->button(choiceIndex(deliveryChoices(), m_form.deliveryType)))
        button->setChecked(true);
    if (QAbstractButton* button = m_timeType->button(choiceIndex(timeChoices(), m_form.deliveryTimeType)))
        button->setChecked(true);
    m_termUnit->setCurrentIndex(m_termUnit->findData(m_form.deliveryTermUnit));
    m_filling = false;
    if (m_logo)
        m_logo->setMarketLogoId(m_logoId);
    rebuildBranchHours();
    rebuildRules();
    refreshVisibility();
}

void WebSettingsPage::refreshVisibility() {
    m_priceRow->setVisible(m_form.deliveryType == u"PER_KM");
    m_termRow->setVisible(m_form.deliveryTimeType == u"BUSINESS_FIXED");
    m_productNote->setVisible(m_form.deliveryTimeType == u"PRODUCT_BASED");
    m_alwaysOpen->setVisible(m_form.open24Hours);
    m_generalTimes->setVisible(!m_form.open24Hours);
    m_clickFields->setVisible(m_form.showClickPay);
    const bool rulesShown = m_rulesContent && m_rulesContent->property("enabledRules").toBool();
    if (m_rulesContent && rulesShown != m_form.halolNasiyaEnabled)
        later([this] { rebuildRules(); });
}

QCoro::Task<void> WebSettingsPage::pickTime(MarketField* field, std::function<void(const QString&)> store) {
    const QPointer<WebSettingsPage> self(this);
    const QPointer<MarketField> target(field);
    const QTime start = _parseTime(field->edit()->text()).value_or(QTime(9, 0));
    auto picking = pickMarketTime(this, m_tr, start);
    const std::optional<QTime> chosen = co_await picking;
    if (!self || !target || !chosen)
        co_return;
    const QString text = marketTimeText(*chosen);
    store(text);
    m_filling = true;
    target->edit()->setText(text);
    m_filling = false;
}

void WebSettingsPage::rebuildBranchHours() {
    if (m_branchContent) {
        m_branchBox->removeWidget(m_branchContent);
        m_branchContent->hide();
        m_branchContent->deleteLater();
    }
    m_branchFields.clear();
    m_branchContent = new QWidget;
    m_branchContent->setObjectName(QStringLiteral("branchHoursCards"));
    auto* cards = flushColumn(m_branchContent, 10);
    if (m_form.branchHours.isEmpty()) {
        cards->addWidget(
            settingsNote(m_tr,
                         QStringLiteral("Filiallar topilmadi. Filial qo‘shilgach bu yerda uning ish vaqtini "
                                        "sozlashingiz mumkin."),
                         m_branchContent));
    }
    for (qsizetype index = 0; index < m_form.branchHours.size(); ++index) {
        const MarketBranchHoursDraft& draft = m_form.branchHours[index];
        const QString id = draft.branchId;
        auto* card = new QFrame(m_branchContent);
        card->setObjectName(QStringLiteral("branchHoursCard"));
        card->setProperty("marketTile", true);
        auto* column = insetColumn(card, 14, 12, 8);
        auto* head = new QHBoxLayout;
        auto* shop = iconGlyph(card, QStringLiteral("store"), QColor(0x33, 0x7A, 0xFF), 20);
        head->addWidget(shop);
        auto* name = plainLabel(draft.branchName, card, QStringLiteral("branchHoursName"));
        makeBold(*name);
        head->addWidget(name, 1);
        column->addLayout(head);
        auto* allDay =
            new ThreeDSwitchListTile(m_tr, QStringLiteral("24 soat ishlaydi (24/7)"), draft.open24Hours, card);
        allDay->setObjectName(QStringLiteral("branchOpen24"));
        connect(allDay, &ThreeDSwitchListTile::changed, this, [this, index](bool on) {
            if (index >= m_form.branchHours.size())
                return;
            m_form.branchHours[index].open24Hours = on;
            later([this] { rebuildBranchHours(); });
        });
        column->addWidget(allDay);
        if (draft.open24Hours) {
            column->addWidget(
                settingsNote(m_tr, QStringLiteral("Bu filial Marketda doimo ochiq ko‘rinadi."), card, NoteTone::good));
        } else {
            auto* times = new QHBoxLayout;
            auto* open = new MarketField(m_tr, QStringLiteral("Ochiladi"), QStringLiteral("09:00"), QString(), card);
            auto* close = new MarketField(m_tr, QStringLiteral("Yopiladi"), QStringLiteral("18:00"), QString(), card);
            open->edit()->setObjectName(QStringLiteral("branchOpenTime"));
            close->edit()->setObjectName(QStringLiteral("branchCloseTime"));
            open->edit()->setText(draft.openTime);
            close->edit()->setText(draft.closeTime);
            for (MarketField* time : {open, close}) {
                time->setPicker(QStringLiteral("schedule"));
                times->addWidget(time, 1);
            }
            connect(open, &MarketField::clicked, this, [this, open, index] {
                pickTime(open, [this, index](const QString& text) {
                    if (index < m_form.branchHours.size())
                        m_form.branchHours[index].openTime = text;
                });
            });
            connect(close, &MarketField::clicked, this, [this, close, index] {
                pickTime(close, [this, index](const QString& text) {
                    if (index < m_form.branchHours.size())
                        m_form.branchHours[index].closeTime = text;
                });
            });
            m_branchFields.insert(field::branchOpen(id), open);
            m_branchFields.insert(field::branchClose(id), close);
            column->addLayout(times);
        }
        const bool hasArea = draft.deliveryArea && !draft.deliveryArea->trimmed().isEmpty();
        auto* area = new QPushButton(card);
        area->setObjectName(QStringLiteral("branchDeliveryArea"));
        AppStyle::setIcon(*area, QStringLiteral("polyline"), QColor(0x33, 0x7A, 0xFF), 18);
        bindText(
            *area, m_tr,
            hasArea ? QStringLiteral("Yetkazish hududini tahrirlash") : QStringLiteral("Yetkazish hududini chizish"));
        connect(area, &QPushButton::clicked, this, [this, id] { later([this, id] { editDeliveryArea(id); }); });
        column->addWidget(area, 0, Qt::AlignLeft);
        auto* status = new QHBoxLayout;
        auto* mark =
            iconGlyph(card, hasArea ? QStringLiteral("check_circle") : QStringLiteral("radio_button_unchecked"),
                      hasArea ? kGreenText : QColor(0x90, 0xA4, 0xAE), 18);
        status->addWidget(mark, 0, Qt::AlignTop);
        QLabel* line =
            marketLabel(m_tr,
                        hasArea ? QStringLiteral("MultiPolygon belgilanadi — Market faqat shu hudud ichidagi "
                                                 "mijozga ko‘rinadi.")
                                : QStringLiteral("Hudud belgilanmagan — eski radius qoidasi ishlaydi."),
                        card, !hasArea);
        line->setObjectName(QStringLiteral("branchAreaStatus"));
        line->setProperty("good", hasArea);
        status->addWidget(line, 1);
        column->addLayout(status);
        cards->addWidget(card);
    }
    m_branchBox->addWidget(m_branchContent);
}

void WebSettingsPage::editDeliveryArea(const QString& branchId) {
    if (m_editorPage)
        return;
    qsizetype index = -1;
    for (qsizetype i = 0; i < m_form.branchHours.size(); ++i) {
        if (m_form.branchHours[i].branchId == branchId)
            index = i;
    }
    if (index < 0)
        return;
    const MarketBranchHoursDraft& draft = m_form.branchHours[index];
    const MapCentre centre = editorCentre(draft);
    auto* editor = new MarketDeliveryAreaEditor(m_tr, draft.branchName, GeoPoint{centre.latitude, centre.longitude},
                                                draft.deliveryArea, m_hooks.tilesBase, m_stack);
    m_editorPage = editor;
    m_stack->addWidget(editor);
    m_stack->setCurrentWidget(editor);
    connect(editor, &MarketDeliveryAreaEditor::closed, this, [this, editor, branchId](std::optional<QString> area) {
        m_stack->setCurrentWidget(m_formPage);
        m_stack->removeWidget(editor);
        editor->deleteLater();
        m_editorPage = nullptr;
        if (!area)
            return;
        for (MarketBranchHoursDraft& draft : m_form.branchHours) {
            if (draft.branchId != branchId)
                continue;
            draft.deliveryArea = area->trimmed().isEmpty() ? std::nullopt : std::optional<QString>(*area);
        }
        rebuildBranchHours();
    });
}

void WebSettingsPage::rebuildRules() {
    if (m_rulesContent) {
        m_rulesBox->removeWidget(m_rulesContent);
        m_rulesContent->hide();
        m_rulesContent->deleteLater();
    }
    m_rulesContent = new QWidget;
    m_rulesContent->setObjectName(QStringLiteral("halolNasiyaRules"));
    m_rulesContent->setProperty("enabledRules", m_form.halolNasiyaEnabled);
    auto* column = flushColumn(m_rulesContent, 10);
    if (!m_form.halolNasiyaEnabled) {
        column->addWidget(
            settingsNote(m_tr,
                         QStringLiteral("O‘chirilgan holatda web orderda nasiya to‘lov usuli ko‘rsatilmaydi. "
                                        "Saqlangan qoidalar keyin qayta yoqilganda qoladi."),
                         m_rulesContent));
        m_rulesBox->addWidget(m_rulesContent);
        return;
    }
    for (qsizetype index = 0; index < m_form.rules.size(); ++index) {
        auto* card = new QFrame(m_rulesContent);
        card->setObjectName(QStringLiteral("halolNasiyaRuleCard"));
        card->setProperty("marketTile", true);
        auto* cardColumn = insetColumn(card, 14, 12);
        auto* head = new QHBoxLayout;
        auto* badge = new QLabel(QString::number(index + 1), card);
        badge->setObjectName(QStringLiteral("halolNasiyaRuleNumber"));
        badge->setProperty("marketBadge", true);
        badge->setAlignment(Qt::AlignCenter);
        badge->setFixedSize(26, 26);
        head->addWidget(badge);
        QLabel* title = marketLabel(m_tr, QStringLiteral("Nasiya qoidasi"), card);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        head->addWidget(title, 1);
        auto* remove = tippedToolButton(card, QStringLiteral("halolNasiyaRuleRemove"), QStringLiteral("delete"),
                                        QColor(0xD3, 0x2F, 0x2F), 18, m_tr, QStringLiteral("Qoidani o‘chirish"));
        connect(remove, &QToolButton::clicked, this, [this, index] {
            later([this, index] {
                if (index < m_form.rules.size())
                    m_form.rules.removeAt(index);
                rebuildRules();
            });
        });
        head->addWidget(remove);
        cardColumn->addLayout(head);
        auto* fields = new QWidget(card);
        auto* fieldRow = new QBoxLayout(QBoxLayout::LeftToRight, fields);
        fieldRow->setContentsMargins(0, 0, 0, 0);
        auto* percent =
            new MarketField(m_tr, QStringLiteral("Bosh to‘lovi"), QStringLiteral("20"), QStringLiteral("%"), fields);
        auto* term =
            new MarketField(m_tr, QStringLiteral("Muddat"), QStringLiteral("12"), QStringLiteral("oy"), fields);
        auto* price = new MarketField(m_tr, QStringLiteral("100 000 uchun nasiya narxi"), QStringLiteral("150 000"),
                                      QStringLiteral("units.som_turned"), fields);
        percent->edit()->setObjectName(QStringLiteral("rulePercent"));
        term->edit()->setObjectName(QStringLiteral("ruleTerm"));
        price->edit()->setObjectName(QStringLiteral("rulePrice"));
        const WebHalolNasiyaRuleDraft& draft = m_form.rules[index];
        percent->edit()->setText(draft.percent);
        term->edit()->setText(draft.term);
        price->edit()->setText(draft.price);
        for (MarketField* field : {percent, term, price}) {
            field->edit()->setAlignment(Qt::AlignRight);
            QFont heavy = field->edit()->font();
            heavy.setBold(true);
            field->edit()->setFont(heavy);
        }
        // Only digits survive in the term.
        term->edit()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), term));
        fieldRow->addWidget(percent, 1);
        fieldRow->addWidget(term, 1);
        fieldRow->addWidget(price, 2);
        fieldRow->setDirection(width() >= kRuleRowWidth + 80 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        cardColumn->addWidget(fields);
        auto* figures = new QHBoxLayout;
        QLabel* values[3] = {};
        const QString labels[3] = {QStringLiteral("Ustama"), QStringLiteral("Bosh to‘lovi"),
                                   QStringLiteral("Oyiga taxminan")};
        for (int i = 0; i < 3; ++i) {
            auto* metric = new QFrame(card);
            metric->setProperty("marketMetric", true);
            auto* metricColumn = insetColumn(metric, 10, 6);
            QLabel* caption = marketLabel(m_tr, labels[i], metric, true);
            metricColumn->addWidget(caption);
            values[i] = new QLabel(metric);
            values[i]->setObjectName(QStringLiteral("ruleFigure%1").arg(i));
            values[i]->setTextFormat(Qt::PlainText);
            values[i]->setFont(bold);
            metricColumn->addWidget(values[i]);
            figures->addWidget(metric);
        }
        figures->addStretch();
        cardColumn->addLayout(figures);
        auto update = [this, index, values] {
            if (index >= m_form.rules.size())
                return;
            const NasiyaFigures shown = nasiyaFigures(m_form.rules[index]);
            values[0]->setText(shown.markup);
            values[1]->setText(shown.downPayment + u' ' + ShownUnits::som(m_tr, ShownUnits::Spelling::Turned));
            values[2]->setText(shown.monthly + u' ' + ShownUnits::som(m_tr, ShownUnits::Spelling::Turned));
        };
        update();
        connect(percent->edit(), &QLineEdit::textChanged, card, [this, index, update](const QString& text) {
            if (index < m_form.rules.size())
                m_form.rules[index].percent = text;
            update();
        });
        connect(term->edit(), &QLineEdit::textChanged, card, [this, index, update](const QString& text) {
            if (index < m_form.rules.size())
                m_form.rules[index].term = text;
            update();
        });
        connect(price->edit(), &QLineEdit::textChanged, card, [this, index, update](const QString& text) {
            if (index < m_form.rules.size())
                m_form.rules[index].price = text;
            update();
        });
        column->addWidget(card);
    }
    auto* add = new QPushButton(m_rulesContent);
    add->setObjectName(QStringLiteral("halolNasiyaRuleAdd"));
    AppStyle::setIcon(*add, QStringLiteral("add"), QColor(0x33, 0x7A, 0xFF), 18);
    bindText(*add, m_tr, QStringLiteral("Nasiya qoidasini qo‘shish"));
    connect(add, &QPushButton::clicked, this, [this] {
        later([this] {
            m_form.rules.append(WebHalolNasiyaRuleDraft::initial());
            rebuildRules();
        });
    });
    column->addWidget(add);
    if (m_form.rules.isEmpty()) {
        column->addWidget(
            settingsNote(m_tr,
                         QStringLiteral("Hozircha qoida qo‘shilmagan. Nasiya to‘lovi ko‘rinishi uchun kamida bitta "
                                        "qoida kiriting."),
                         m_rulesContent));
    }
    m_rulesBox->addWidget(m_rulesContent);
}

void WebSettingsPage::showErrors(const FieldErrors& errors) {
    for (auto field = m_fields.constBegin(); field != m_fields.constEnd(); ++field)
        field.value()->setError(errors.contains(field.key()) ? std::optional<QString>(errors.value(field.key()))
                                                             : std::nullopt);
    for (auto field = m_branchFields.constBegin(); field != m_branchFields.constEnd(); ++field)
        field.value()->setError(errors.contains(field.key()) ? std::optional<QString>(errors.value(field.key()))
                                                             : std::nullopt);
}

void WebSettingsPage::setSaving(bool saving) {
    m_saving = saving;
    for (QPushButton* button : {m_topSave, m_bottomSave}) {
        if (!button)
            continue;
        // A record that could not be read is not saved over: it would put defaults in its place.
        button->setEnabled(!saving && m_loaded);
        button->setToolTip(m_loaded ? QString() : m_tr.text(QStringLiteral("Sozlamalar yuklanmadi: saqlab bo‘lmaydi")));
    }
}

QCoro::Task<void> WebSettingsPage::_save() {
    if (m_saving || m_loading)
        co_return;
    if (!m_loaded) {
        _show(m_tr.text(QStringLiteral("Sozlamalar yuklanmadi: saqlab bo‘lmaydi")), true);
        co_return;
    }
    auto prepared = prepareSave(m_form);
    if (const auto* refused = std::get_if<SaveRefusal>(&prepared)) {
        showErrors(refused->fields);
        if (!refused->notice.isEmpty())
            _show(m_tr.text(refused->notice), true);
        co_return;
    }
    showErrors({});
    const QPointer<WebSettingsPage> self(this);
    setSaving(true);
    try {
        auto updating = m_service.update(m_businessId, std::get<WebSettingsValues>(std::move(prepared)));
        const boost::json::object stored = co_await updating;
        if (!self)
            co_return;
        WebSettingsForm next = m_form;
        applyRecord(next, stored, m_branches);
        m_form = std::move(next);
        m_logoId = recordLogoId(stored);
        fill();
        _show(m_tr.text(QStringLiteral("Saqlendi ✅")));
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        _show(m_tr.text(QStringLiteral("Saqlashda xatolik: ")) + saveFailureText(error), true);
    }
    setSaving(false);
}

}  // namespace kavsar::online_market
