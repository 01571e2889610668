#include "features/product_editor/view/product_global_dialog.h"

#include "core/translation/tr.h"
#include "features/catalogue/reference/catalogue_widgets.h"
#include "features/product_editor/view/online_fields.h"
#include "features/product_editor/widgets/online_photo_gallery.h"
#include "features/product_editor/widgets/product_form_fields.h"
#include "features/product_editor/widgets/web_category_dropdown.h"
#include "kit/widgets/dialog_buttons.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/select_on_focus.h"
#include "kit/widgets/toggle_switch.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/numbers/number_reader.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar::product_editor {

double ProductGlobalDialog::discountOf(const QString& text) {
    const QString normal = text.trimmed().replace(u',', u'.');
    const std::optional<double> read =
        toolkit::numbers::read(normal, {.decimalSeparator = u'.', .groupSeparator = {}, .exponent = false});
    return std::clamp(read.value_or(0.0), 0.0, 100.0);
}

ProductGlobalDialog::ProductGlobalDialog(QString productId, ProductEditorContext context, QWidget* parent)
    : AppDialog(QString(), parent), m_context(std::move(context)),
      m_bloc(std::make_unique<EditProductBloc>(m_context.images, m_context.catalogue.products,
                                               m_context.catalogue.users, std::move(productId))),
      m_previous(std::make_unique<EditProductState>(m_bloc->state())), m_stack(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("productGlobalDialog"));
    setMaximumWidth(840);
    Tr& tr = m_context.catalogue.tr;
    QVBoxLayout* column = content();
    setTitle(tr.text(QStringLiteral("productForm.online_settings")));
    titleLabel()->setProperty("editorText", QStringLiteral("largeTitle"));
    column->addWidget(
        onlineCaption(tr, QStringLiteral("Mahsulotni web sayt katalogida ko‘rinadigan qilib sozlang"), this, "muted"));
    auto* loading = new QWidget(m_stack);
    loading->setFixedHeight(320);
    auto* ring = new QVBoxLayout(loading);
    ring->addWidget(progressRing(loading, QStringLiteral("productGlobalLoading")), 0, Qt::AlignCenter);
    m_stack->addWidget(loading);
    column->addWidget(m_stack, 1);
    m_save =
        addCancelAndConfirm(*this, *column, {tr.text(QStringLiteral("cancel")), QStringLiteral("productGlobalCancel")},
                            {tr.text(QStringLiteral("save")), QStringLiteral("productGlobalSave")});
    // The whole record goes with the product's main photo unchanged; this dialog asks for no
    // required field.
    connect(m_save, &QPushButton::clicked, this, [this] { m_bloc->add(AddProduct{}); });
    connect(m_bloc.get(), &toolkit::bloc::BlocBase::stateChanged, this, &ProductGlobalDialog::render);
    m_bloc->add(DataLoaded{});
    render();
}

ProductGlobalDialog::~ProductGlobalDialog() {
    delete m_stack;
    m_bloc->close();
}

QWidget* ProductGlobalDialog::section(const QString& title, QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("productGlobalSection"));
    auto* column = new QVBoxLayout(card);
    column->addWidget(onlineCaption(m_context.catalogue.tr, title, card, "bold"));
    return card;
}

QWidget* ProductGlobalDialog::buildBody() {
    auto* area = framelessScroll(m_stack);
    auto* content = new QWidget(area);
    content->setMaximumWidth(800);
    auto* column = new QVBoxLayout(content);
    const ProductUploadModel& record = m_bloc->state().uploadProductModel;
    Tr& tr = m_context.catalogue.tr;

    QWidget* sale = section(QStringLiteral("Sotuv holati"), content);
    m_global = new ToggleSwitch(sale);
    m_global->setObjectName(QStringLiteral("productGlobalSwitch"));
    m_globalNote = onlineCaption(tr, QString(), sale, "muted");
    sale->layout()->addWidget(m_global);
    sale->layout()->addWidget(m_globalNote);
    connect(m_global, &ToggleSwitch::toggled, this, [this](bool on) { m_bloc->add(IsGlobalChanged{on}); });
    column->addWidget(sale);

    QWidget* discount = section(QStringLiteral("Online chegirma"), content);
    auto* discountColumn = static_cast<QVBoxLayout*>(discount->layout());
    discountColumn->addWidget(onlineCaption(tr, QStringLiteral("productForm.discount_percent"), discount));
    m_discount = new QLineEdit(onlineDiscountText(record.onlineDiscountPercent), discount);
    m_discount->setObjectName(QStringLiteral("productGlobalDiscount"));
    bindPlaceholder(*m_discount, tr, QStringLiteral("Masalan: 10"));
    selectWholeTextOnFocus(*m_discount);
    auto* discountRow = new QHBoxLayout;
    discountRow->addWidget(m_discount, 1);
    discountRow->addWidget(onlineCaption(tr, QStringLiteral("%"), discount));
    discountColumn->addLayout(discountRow);
    discountColumn->addWidget(onlineCaption(
        tr, QStringLiteral("0 dan 100 gacha. Bo‘sh qoldirilsa chegirma qo‘llanmaydi."), discount, "muted"));
    discountColumn->addWidget(
        onlineCaption(tr, QStringLiteral("Marketda eski narx ustidan chiziq va chegirmadan keyingi narx ko‘rsatiladi."),
                      discount, "muted"));
    connect(m_discount, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_bloc->add(OnlineDiscountChanged{discountOf(text)}); });
    column->addWidget(discount);

    const ProductFormContext form{*m_bloc, tr, m_context.numberFormat};
    // Shows itself only while the product is online and the web settings ask for it.
    column->addWidget(new OnlineDeliveryTimeField(form, m_context.catalogue.client, m_context.catalogue.users, content));

    QWidget* webCategory = section(QStringLiteral("Web katalog kategoriyasi"), content);
    m_webCategory = new WebCategoryDropdown(
        m_context.webCategories, tr, record.webCategoryId, record.subWebCategoryId,
        [this](const std::optional<QString>& category, const std::optional<QString>& sub) {
            m_bloc->add(WebCategoryChanged{category.value_or(QString()), sub});
        },
        webCategory);
    webCategory->layout()->addWidget(m_webCategory);
    column->addWidget(webCategory);

    QWidget* texts = section(QStringLiteral("Web tavsifi va AI ko‘rsatmasi"), content);
    auto* textColumn = static_cast<QVBoxLayout*>(texts->layout());
    m_description = onlineTextArea(
        tr, QStringLiteral("Mahsulot tavsifi"),
        QStringLiteral("Xususiyatlari, afzalliklari va mijoz bilishi kerak bo‘lgan ma’lumotlarni yozing."),
        "productGlobalDescription", textColumn, texts, record.longDescription,
        [this](const QString& text) { m_bloc->add(LongDescriptionChanged{text}); });
    m_prompt =
        onlineTextArea(tr, QStringLiteral("AI uchun prompt"),
                       QStringLiteral("AI ushbu mahsulot haqida mijozga qanday ohangda va qaysi muhim ma’lumotlar "
                                      "bilan javob berishini yozing."),
                       "productGlobalPrompt", textColumn, texts, record.aiPrompt,
                       [this](const QString& text) { m_bloc->add(AiPromptChanged{text}); });
    auto* divider = new QFrame(texts);
    divider->setFrameShape(QFrame::HLine);
    divider->setObjectName(QStringLiteral("productGlobalDivider"));
    textColumn->addWidget(divider);
    textColumn->addWidget(onlineCaption(tr, QStringLiteral("O‘lcham va qo‘shimcha ma’lumotlar"), texts));
    textColumn->addWidget(new ProductSizeFields(form, false, texts));
    column->addWidget(texts);

    QWidget* photos = section(QStringLiteral("Mahsulot rasmlari"), content);
    photos->layout()->addWidget(new OnlinePhotoGallery(OnlinePhotoGallery::Place::onlineDialog, form,
                                                       m_context.catalogue.client, photos));
    column->addWidget(photos);

    QWidget* kinds = section(QStringLiteral("productForm.kinds"), content);
    auto* kindColumn = static_cast<QVBoxLayout*>(kinds->layout());
    m_subscription = onlineToggleRow(tr, QStringLiteral("Subscription (Obuna/Servis)"), "productGlobalSubscription",
                                     kindColumn, kinds);
    m_rawMaterial =
        onlineToggleRow(tr, QStringLiteral("productForm.raw_material"), "productGlobalRawMaterial", kindColumn, kinds);
    m_finished =
        onlineToggleRow(tr, QStringLiteral("productForm.finished"), "productGlobalFinished", kindColumn, kinds);
    connect(m_subscription, &ToggleSwitch::clicked, this, [this](bool on) { m_bloc->add(SubscriptionToggled{on}); });
    connect(m_rawMaterial, &ToggleSwitch::clicked, this, [this](bool on) { m_bloc->add(RawMaterialToggled{on}); });
    connect(m_finished, &ToggleSwitch::clicked, this, [this](bool on) { m_bloc->add(FinishedProductToggled{on}); });
    column->addWidget(kinds);
    column->addStretch();
    m_onlineSections = {discount, webCategory, texts, photos, kinds};
    area->setWidget(content);
    return area;
}

void ProductGlobalDialog::render() {
    const EditProductState state = m_bloc->state();
    const EditProductState previous = *m_previous;
    *m_previous = state;
    const bool loading = state.status == EditProductStatus::loading;
    m_save->setEnabled(!loading);
    if (loading) {
        m_stack->setCurrentIndex(0);
    } else {
        if (!m_body) {
            m_body = buildBody();
            m_stack->addWidget(m_body);
        }
        m_stack->setCurrentWidget(m_body);
        const ProductUploadModel& record = state.uploadProductModel;
        {
            const QSignalBlocker quiet(m_global);
            m_global->setChecked(record.global);
        }
        const Tr& tr = m_context.catalogue.tr;
        m_global->setText(
            tr.text(record.global ? QStringLiteral("Online sotiladi") : QStringLiteral("Faqat ichki savdo")));
        m_globalNote->setText(tr.text(record.global ? QStringLiteral("Mahsulot web sayt katalogida chiqadi.")
                                                    : QStringLiteral("Mahsulot web saytga chiqarilmaydi.")));
        for (QWidget* card : m_onlineSections)
            card->setVisible(record.global);
        m_webCategory->setSelection(record.webCategoryId, record.subWebCategoryId);
        followOnlineText(m_description, record.longDescription, previous.uploadProductModel.longDescription);
        followOnlineText(m_prompt, record.aiPrompt, previous.uploadProductModel.aiPrompt);
        showProductKinds(tr, m_subscription, m_rawMaterial, m_finished, record);
    }
    if (state.status == previous.status)
        return;
    if (state.status == EditProductStatus::editing) {
        catalogue::showCatalogueNotice(
            this, QString(), m_context.catalogue.tr.text(QStringLiteral("productForm.success_title")), true, 2000);
        QTimer::singleShot(100, this, [this] {
            if (isVisible())
                accept();
        });
    } else if (state.status == EditProductStatus::failure) {
        // The server's own reason says more than a general failure.
        const QString reason = state.errorText;
        catalogue::showCatalogueNotice(
            this, QString(),
            reason.isEmpty() ? m_context.catalogue.tr.text(QStringLiteral("Xatolik yuz berdi")) : reason, false, 3000);
    }
}

}  // namespace kavsar::product_editor
