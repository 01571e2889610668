#include "features/product_editor/view/online_fields.h"

#include "core/translation/tr.h"
#include "features/catalogue/reference/catalogue_context.h"
#include "features/product_editor/view/product_global_dialog.h"
#include "features/product_editor/widgets/online_photo_gallery.h"
#include "features/product_editor/widgets/web_category_dropdown.h"
#include "kit/widgets/select_on_focus.h"
#include "kit/widgets/toggle_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace kavsar::product_editor {

QLabel* onlineCaption(const QString& text, QWidget* parent, const char* style) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(QString::fromLatin1(style));
    return label;
}

ToggleSwitch* onlineToggleRow(const QString& label, const char* name, QVBoxLayout* into, QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->addWidget(onlineCaption(label, parent), 1);
    auto* toggle = new ToggleSwitch(parent);
    toggle->setObjectName(QString::fromLatin1(name));
    row->addWidget(toggle);
    into->addLayout(row);
    return toggle;
}

QString onlineDiscountText(double percent) {
    if (percent == 0)
        return {};
    const QString text = QString::number(percent, 'g', 15);
    return text.contains(u'.') ? text : text + QStringLiteral(".0");
}

void followOnlineText(QPlainTextEdit* area, const QString& value, const QString& before) {
    if (value == before || value == area->toPlainText() || area->hasFocus())
        return;
    const QSignalBlocker quiet(area);
    area->setPlainText(value);
}

QPlainTextEdit* onlineTextArea(const QString& label, const QString& hint, const char* name, QVBoxLayout* into,
                               QWidget* parent) {
    into->addWidget(onlineCaption(label, parent));
    auto* area = new QPlainTextEdit(parent);
    area->setObjectName(QString::fromLatin1(name));
    area->setPlaceholderText(hint);
    const int line = area->fontMetrics().lineSpacing();
    area->setMinimumHeight(line * 3 + 12);
    area->setMaximumHeight(line * 6 + 12);
    into->addWidget(area);
    return area;
}

HybridOnlineFields::HybridOnlineFields(ProductFormContext form, const ProductEditorContext& editor, QWidget* parent)
    : ProductFormControl(form, parent), m_global(new ToggleSwitch(this)),
      m_note(onlineCaption(QString(), this, "color: #6B7280;")), m_online(new QWidget(this)) {
    setObjectName(QStringLiteral("hybridOnlineFields"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_global->setObjectName(QStringLiteral("hybridGlobalSwitch"));
    column->addWidget(m_global);
    column->addWidget(m_note);
    column->addWidget(m_online);
    connect(m_global, &ToggleSwitch::clicked, this, [this](bool on) { bloc().add(IsGlobalChanged{on}); });

    const ProductUploadModel& record = bloc().state().uploadProductModel;
    auto* online = new QVBoxLayout(m_online);
    online->setContentsMargins(0, 0, 0, 0);
    online->setSpacing(10);
    online->addWidget(onlineCaption(QStringLiteral("Online chegirma foizi"), m_online));
    auto* discountRow = new QHBoxLayout;
    auto* discount = new QLineEdit(onlineDiscountText(record.onlineDiscountPercent), m_online);
    discount->setObjectName(QStringLiteral("hybridDiscount"));
    discount->setPlaceholderText(QStringLiteral("Masalan: 10"));
    selectWholeTextOnFocus(*discount);
    discountRow->addWidget(discount, 1);
    discountRow->addWidget(onlineCaption(QStringLiteral("%"), m_online));
    online->addLayout(discountRow);
    online->addWidget(onlineCaption(QStringLiteral("0–100%. Bo‘sh bo‘lsa chegirma qo‘llanmaydi."), m_online,
                                          "color: #6B7280;"));
    connect(discount, &QLineEdit::textEdited, this, [this](const QString& text) {
        bloc().add(OnlineDiscountChanged{ProductGlobalDialog::discountOf(text)});
    });
    online->addWidget(new OnlineDeliveryTimeField(form, editor.catalogue.client, editor.catalogue.users, m_online));
    m_webCategory = new WebCategoryDropdown(
        editor.webCategories, form.tr, record.webCategoryId, record.subWebCategoryId,
        [this](const std::optional<QString>& category, const std::optional<QString>& sub) {
            bloc().add(WebCategoryChanged{category.value_or(QString()), sub});
        },
        m_online);
    online->addWidget(m_webCategory);
    m_description = onlineTextArea(QStringLiteral("Mahsulot tavsifi"),
                                   QStringLiteral("Web saytda ko‘rinadigan batafsil tavsif"), "hybridDescription",
                                   online, m_online);
    m_description->setPlainText(record.longDescription);
    connect(m_description, &QPlainTextEdit::textChanged, this,
            [this] { bloc().add(LongDescriptionChanged{m_description->toPlainText()}); });
    m_prompt = onlineTextArea(QStringLiteral("AI uchun prompt"),
                              QStringLiteral("AI mahsulotni qanday ohangda tushuntirishini yozing"), "hybridPrompt",
                              online, m_online);
    m_prompt->setPlainText(record.aiPrompt);
    connect(m_prompt, &QPlainTextEdit::textChanged, this,
            [this] { bloc().add(AiPromptChanged{m_prompt->toPlainText()}); });
    online->addWidget(
        onlineCaption(QStringLiteral("O‘lcham va qo‘shimcha ma’lumotlar"), m_online, "font-weight: 700;"));
    online->addWidget(new ProductSizeFields(form, true, m_online));
    online->addWidget(new OnlinePhotoGallery(OnlinePhotoGallery::Place::hybridForm, form, editor.catalogue.client,
                                             m_online));
    online->addWidget(onlineCaption(QStringLiteral("Mahsulot turi"), m_online, "font-weight: 700;"));
    m_subscription =
        onlineToggleRow(QStringLiteral("Subscription (Obuna/Servis)"), "hybridSubscription", online, m_online);
    m_rawMaterial = onlineToggleRow(QStringLiteral("Homashyo"), "hybridRawMaterial", online, m_online);
    m_finished = onlineToggleRow(QStringLiteral("Tayyor mahsulot"), "hybridFinished", online, m_online);
    connect(m_subscription, &ToggleSwitch::clicked, this, [this](bool on) { bloc().add(SubscriptionToggled{on}); });
    connect(m_rawMaterial, &ToggleSwitch::clicked, this, [this](bool on) { bloc().add(RawMaterialToggled{on}); });
    connect(m_finished, &ToggleSwitch::clicked, this, [this](bool on) { bloc().add(FinishedProductToggled{on}); });
    follow();
}

void HybridOnlineFields::render(const EditProductState& state, const EditProductState& previous) {
    const ProductUploadModel& record = state.uploadProductModel;
    m_global->setChecked(record.global);
    m_global->setText(record.global ? QStringLiteral("Online sotiladi") : QStringLiteral("Faqat ichki savdo"));
    m_note->setText(record.global ? QStringLiteral("Mahsulot web sayt katalogida ko‘rinadi.")
                                  : QStringLiteral("Mahsulot web saytga chiqarilmaydi."));
    m_online->setVisible(record.global);
    m_webCategory->setSelection(record.webCategoryId, record.subWebCategoryId);
    followOnlineText(m_description, record.longDescription, previous.uploadProductModel.longDescription);
    followOnlineText(m_prompt, record.aiPrompt, previous.uploadProductModel.aiPrompt);
    for (auto [toggle, on] : {std::pair(m_subscription, record.subscription),
                              std::pair(m_rawMaterial, record.rawMaterial),
                              std::pair(m_finished, record.finishedProduct)}) {
        toggle->setChecked(on);
        toggle->setText(on ? QStringLiteral("On") : QStringLiteral("Off"));
    }
}

}  // namespace kavsar::product_editor
