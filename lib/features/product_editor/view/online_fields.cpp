#include "features/product_editor/view/online_fields.h"

#include "core/translation/tr.h"
#include "features/catalogue/reference/catalogue_context.h"
#include "features/product_editor/view/product_global_dialog.h"
#include "features/product_editor/widgets/online_photo_gallery.h"
#include "features/product_editor/widgets/web_category_dropdown.h"
#include "kit/widgets/select_on_focus.h"
#include "kit/widgets/toggle_switch.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace kavsar::product_editor {

QLabel* onlineCaption(const Tr& tr, const QString& key, QWidget* parent, const char* look) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setProperty("editorText", QString::fromLatin1(look));
    if (!key.isEmpty())
        bindText(*label, tr, key);
    return label;
}

ToggleSwitch* onlineToggleRow(const Tr& tr, const QString& labelKey, const char* name, QVBoxLayout* into,
                              QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->addWidget(onlineCaption(tr, labelKey, parent), 1);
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

void showProductKinds(const Tr& tr, ToggleSwitch* subscription, ToggleSwitch* rawMaterial, ToggleSwitch* finished,
                      const ProductUploadModel& record) {
    for (auto [toggle, on] : {std::pair(subscription, record.subscription), std::pair(rawMaterial, record.rawMaterial),
                              std::pair(finished, record.finishedProduct)}) {
        const QSignalBlocker quiet(toggle);
        toggle->setChecked(on);
        toggle->setText(tr.text(on ? QStringLiteral("productForm.on") : QStringLiteral("productForm.off")));
    }
}

QPlainTextEdit* onlineTextArea(const Tr& tr, const QString& labelKey, const QString& hintKey, const char* name,
                               QVBoxLayout* into, QWidget* parent, const QString& text,
                               std::function<void(const QString&)> edited) {
    into->addWidget(onlineCaption(tr, labelKey, parent));
    auto* area = new QPlainTextEdit(parent);
    area->setObjectName(QString::fromLatin1(name));
    followLanguage(*area, tr, [area, &tr, hintKey] { area->setPlaceholderText(tr.text(hintKey)); });
    const int line = area->fontMetrics().lineSpacing();
    area->setMinimumHeight(line * 3 + 12);
    area->setMaximumHeight(line * 6 + 12);
    into->addWidget(area);
    area->setPlainText(text);
    QObject::connect(area, &QPlainTextEdit::textChanged, area,
                     [area, edited = std::move(edited)] { edited(area->toPlainText()); });
    return area;
}

HybridOnlineFields::HybridOnlineFields(ProductFormContext form, const ProductEditorContext& editor, QWidget* parent)
    : ProductFormControl(form, parent),
      m_global(new ToggleSwitch(this)),
      m_note(onlineCaption(form.tr, QString(), this, "muted")),
      m_online(new QWidget(this)) {
    const Tr& tr = form.tr;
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
    online->addWidget(onlineCaption(tr, QStringLiteral("Online chegirma foizi"), m_online));
    auto* discountRow = new QHBoxLayout;
    auto* discount = new QLineEdit(onlineDiscountText(record.onlineDiscountPercent), m_online);
    discount->setObjectName(QStringLiteral("hybridDiscount"));
    bindPlaceholder(*discount, tr, QStringLiteral("Masalan: 10"));
    selectWholeTextOnFocus(*discount);
    discountRow->addWidget(discount, 1);
    discountRow->addWidget(onlineCaption(tr, QStringLiteral("%"), m_online));
    online->addLayout(discountRow);
    online->addWidget(
        onlineCaption(tr, QStringLiteral("0–100%. Bo‘sh bo‘lsa chegirma qo‘llanmaydi."), m_online, "muted"));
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
    m_description = onlineTextArea(tr, QStringLiteral("Mahsulot tavsifi"),
                                   QStringLiteral("Web saytda ko‘rinadigan batafsil tavsif"), "hybridDescription",
                                   online, m_online, record.longDescription,
                                   [this](const QString& text) { bloc().add(LongDescriptionChanged{text}); });
    m_prompt =
        onlineTextArea(tr, QStringLiteral("AI uchun prompt"),
                       QStringLiteral("AI mahsulotni qanday ohangda tushuntirishini yozing"), "hybridPrompt", online,
                       m_online, record.aiPrompt, [this](const QString& text) { bloc().add(AiPromptChanged{text}); });
    online->addWidget(onlineCaption(tr, QStringLiteral("O‘lcham va qo‘shimcha ma’lumotlar"), m_online, "bold"));
    online->addWidget(new ProductSizeFields(form, true, m_online));
    online->addWidget(new OnlinePhotoGallery(OnlinePhotoGallery::Place::hybridForm, form, editor.catalogue.client,
                                             m_online));
    online->addWidget(onlineCaption(tr, QStringLiteral("productForm.kinds"), m_online, "bold"));
    m_subscription =
        onlineToggleRow(tr, QStringLiteral("Subscription (Obuna/Servis)"), "hybridSubscription", online, m_online);
    m_rawMaterial =
        onlineToggleRow(tr, QStringLiteral("productForm.raw_material"), "hybridRawMaterial", online, m_online);
    m_finished = onlineToggleRow(tr, QStringLiteral("productForm.finished"), "hybridFinished", online, m_online);
    connect(m_subscription, &ToggleSwitch::clicked, this, [this](bool on) { bloc().add(SubscriptionToggled{on}); });
    connect(m_rawMaterial, &ToggleSwitch::clicked, this, [this](bool on) { bloc().add(RawMaterialToggled{on}); });
    connect(m_finished, &ToggleSwitch::clicked, this, [this](bool on) { bloc().add(FinishedProductToggled{on}); });
    follow();
    followLanguage(*m_note, tr, [this] { render(bloc().state(), bloc().state()); });
}

void HybridOnlineFields::render(const EditProductState& state, const EditProductState& previous) {
    const ProductUploadModel& record = state.uploadProductModel;
    m_global->setChecked(record.global);
    const Tr& tr = context().tr;
    m_global->setText(tr.text(record.global ? QStringLiteral("Online sotiladi") : QStringLiteral("Faqat ichki savdo")));
    m_note->setText(tr.text(record.global ? QStringLiteral("Mahsulot web sayt katalogida ko‘rinadi.")
                                          : QStringLiteral("Mahsulot web saytga chiqarilmaydi.")));
    m_online->setVisible(record.global);
    m_webCategory->setSelection(record.webCategoryId, record.subWebCategoryId);
    followOnlineText(m_description, record.longDescription, previous.uploadProductModel.longDescription);
    followOnlineText(m_prompt, record.aiPrompt, previous.uploadProductModel.aiPrompt);
    showProductKinds(tr, m_subscription, m_rawMaterial, m_finished, record);
}

}  // namespace kavsar::product_editor
