#include "features/product_editor/view/product_pages.h"

#include "core/api_client/api_client.h"
#include "core/repositories/image_repository.h"
#include "core/repositories/product_repository.h"
#include "core/repositories/user_repository.h"
#include "core/storage/session_drafts.h"
#include "core/translation/tr.h"
#include "features/catalogue/reference/brands/brands_view.h"
#include "features/catalogue/reference/catalogue_errors.h"
#include "features/catalogue/reference/catalogue_widgets.h"
#include "features/catalogue/reference/categories/edit_category_dialog.h"
#include "features/product_editor/view/online_fields.h"
#include "features/product_editor/widgets/image_source_sheet.h"
#include "features/product_editor/widgets/product_form_fields.h"
#include "kit/images/cached_image.h"
#include "kit/images/image_source.h"
#include "kit/images/pick_image.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace kavsar::product_editor {

namespace {

// Where a product's picture comes from: a file, or none when the choice was given up.
using PictureChoice = std::function<QCoro::Task<std::optional<QString>>(QWidget* context)>;

struct ProductFormPicture {
    ApiClient& client;
    QString label;
    PictureChoice chooser;
};

QWidget* pageProgress(QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    auto* ring = new QProgressBar(holder);
    ring->setObjectName(QStringLiteral("productFormProgress"));
    ring->setRange(0, 0);
    ring->setMaximumWidth(160);
    column->addStretch();
    column->addWidget(ring, 0, Qt::AlignCenter);
    column->addStretch();
    return holder;
}

QWidget* scrolling(QWidget* content, QWidget* parent) {
    auto* area = framelessScroll(parent);
    area->setWidget(content);
    return area;
}

// The product's picture in a dashed blue frame under its label; a tap chooses another, which
// the container uploads.
class ProductPicturePanel : public ProductFormControl {
public:
    ProductPicturePanel(const ProductFormContext& form, ApiClient& client, const QString& label, PictureChoice chooser,
                        QWidget* parent)
        : ProductFormControl(form, parent),
          m_pictures(std::make_unique<ImageSource>(
              [&client](QString path, ImageProgress) { return client.downloadFile(std::move(path)); })),
          m_choose(std::move(chooser)),
          m_picture(new QPushButton(this)) {
        setObjectName(QStringLiteral("productPicturePanel"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(12, 10, 12, 12);
        auto* caption = plainLabel(label, this, QStringLiteral("productPictureLabel"));
        column->addWidget(caption, 0, Qt::AlignHCenter);
        m_picture->setObjectName(QStringLiteral("productPicture"));
        m_picture->setToolTip(label);
        m_picture->setFlat(true);
        m_picture->setFixedSize(100, 100);
        column->addWidget(m_picture, 0, Qt::AlignHCenter);
        connect(m_picture, &QPushButton::clicked, this, [this] { choose(); });
        follow();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(AppColors::blue, 1.5);
        pen.setDashPattern({6.0 / 1.5, 4.0 / 1.5});
        painter.setPen(pen);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
    }

private:
    void render(const EditProductState& state, const EditProductState& previous) override {
        const QString& id = state.uploadProductModel.photoId;
        if (&state != &previous && id == m_shown)
            return;
        m_shown = id;
        delete m_image;
        m_image = new CachedImage(*m_pictures, id, 8, 100, 100, m_picture);
        m_image->setObjectName(QStringLiteral("productPictureImage"));
        m_image->setProperty("photoId", id);
        m_image->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_image->show();
    }

    QCoro::Task<void> choose() {
        const QPointer<ProductPicturePanel> self(this);
        QCoro::Task<std::optional<QString>> choosing = m_choose(this);
        const std::optional<QString> file = co_await choosing;
        if (self && file)
            bloc().add(ProductImageChanged{*file});
    }

    std::unique_ptr<ImageSource> m_pictures;
    PictureChoice m_choose;
    QPushButton* m_picture;
    QPointer<CachedImage> m_image;
    QString m_shown;
};

// The unit and the branches on the left, the picture panel on the right.
QWidget* unitBranchesAndPicture(const ProductFormContext& form, ProductFormPicture picture, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = flushRow(row, 16);
    auto* left = new QWidget(row);
    auto* column = flushColumn(left);
    column->addWidget(new ReferencePicker(ReferencePicker::Kind::measurement, form, left));
    column->addWidget(new SelectCustomerBranch(form, left));
    column->addStretch();
    layout->addWidget(left, 1);
    layout->addWidget(new ProductPicturePanel(form, picture.client, picture.label, std::move(picture.chooser), row), 1);
    return row;
}

// The prices of the add and edit pages in a white card of their own.
QWidget* priceCard(const ProductFormContext& form, int minimumHeight, QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("productPriceCard"));
    card->setMinimumHeight(minimumHeight);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    column->addWidget(new SingleTypeProductFields(form, card));
    column->addStretch();
    return card;
}

QCoro::Task<std::optional<QString>> pickGalleryPicture(QWidget* context) {
    QCoro::Task<std::optional<QFileInfo>> picking = pickImageFromGallery(context);
    const std::optional<QFileInfo> picked = co_await picking;
    if (!picked)
        co_return std::nullopt;
    co_return picked->absoluteFilePath();
}

QPushButton* filledButton(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setProperty("role", QStringLiteral("primary"));
    return button;
}

// A quarter-open white ring turned by `angle` degrees, in the place of a button's icon.
QIcon turningRingIcon(double angle, int size) {
    QPixmap picture = AppStyle::transparentPixmap(size);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap));
    const QRectF circle(1.5, 1.5, size - 3.0, size - 3.0);
    painter.drawArc(circle, int(-angle * 16), 270 * 16);
    painter.end();
    QIcon icon;
    icon.addPixmap(picture, QIcon::Normal);
    icon.addPixmap(picture, QIcon::Disabled);
    return icon;
}

}  // namespace

// The one-scroll page's save button: "Mahsulotni saqlash" with a save icon, or, while a save
// runs, "Saqlanmoqda..." with a small turning ring, and no press.
class HybridSaveButton : public QPushButton {
public:
    HybridSaveButton(const Tr& tr, QWidget* parent);
    void showBusy(bool busy);

private:
    const Tr& m_tr;
    bool m_busy = false;
    QVariantAnimation* m_turn;
    QIcon m_saveIcon;
};

HybridSaveButton::HybridSaveButton(const Tr& tr, QWidget* parent)
    : QPushButton(parent),
      m_tr(tr),
      m_turn(new QVariantAnimation(this)),
      m_saveIcon(AppStyle::icon(QStringLiteral("save"), Qt::white, 18)) {
    setObjectName(QStringLiteral("productSave"));
    setProperty("role", QStringLiteral("primary"));
    setMinimumHeight(54);
    setIconSize(QSize(18, 18));
    m_turn->setObjectName(QStringLiteral("productSaveRing"));
    m_turn->setStartValue(0.0);
    m_turn->setEndValue(360.0);
    m_turn->setDuration(900);
    m_turn->setLoopCount(-1);
    connect(m_turn, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& angle) { setIcon(turningRingIcon(angle.toDouble(), iconSize().width())); });
    followLanguage(*this, tr, [this] {
        setText(m_tr.text(m_busy ? QStringLiteral("product_page.saving") : QStringLiteral("product_page.save")));
    });
    showBusy(false);
}

void HybridSaveButton::showBusy(bool busy) {
    m_busy = busy;
    setEnabled(!busy);
    setText(m_tr.text(busy ? QStringLiteral("product_page.saving") : QStringLiteral("product_page.save")));
    if (!busy) {
        m_turn->stop();
        setIcon(m_saveIcon);
        return;
    }
    if (m_turn->state() == QAbstractAnimation::Running)
        return;
    setIcon(turningRingIcon(0, iconSize().width()));
    m_turn->start();
}

void showMissingRequiredFields(QWidget* context, const Tr& tr, const QStringList& missing) {
    QStringList lines;
    for (const QString& entry : missing)
        lines << QStringLiteral("• ") + entry;
    catalogue::showCatalogueNotice(context, tr.text(QStringLiteral("⚠️ Talab etilayotgan maydonlar")),
                                   lines.join(u'\n'), false, 4000);
}

void showRefusedPrices(QWidget* context, const Tr& tr, const EditProductState& state,
                       const QList<RefusedPrice>& refused) {
    const QList<ProductTypePricePostDtoList>& rows = state.uploadProductModel.productTypePricePostDtoList;
    QStringList lines;
    for (const RefusedPrice& price : refused) {
        QString line = QStringLiteral("• ");
        if (price.variant && *price.variant < rows.size()) {
            const ProductTypePricePostDtoList& row = rows[*price.variant];
            line += row.productTypeValueName;
            if (!row.subProductTypeValueName.isEmpty())
                line += QStringLiteral(" / ") + row.subProductTypeValueName;
            line += QStringLiteral(" — ");
        }
        const QString caption = price.variant ? variantCaptionKey(price.field) : captionKey(price.field);
        lines << line + tr.text(caption) + QStringLiteral(": ") + tr.text(refusalKey(price.reason));
    }
    catalogue::showCatalogueNotice(context, tr.text(QStringLiteral("productForm.price_refused_title")),
                                   lines.join(u'\n'), false, 4000);
}

void showWhyNotSaved(QWidget* context, const Tr& tr, const EditProductState& state, const QString& noBranch) {
    const QStringList missing = missingRequiredFields(state, noBranch);
    if (!missing.isEmpty()) {
        showMissingRequiredFields(context, tr, missing);
        return;
    }
    if (const QList<RefusedPrice> refused = refusedPrices(state); !refused.isEmpty()) {
        showRefusedPrices(context, tr, state, refused);
        return;
    }
    const QList<RefusedStock> refused = refusedStockAmounts(state);
    QStringList lines;
    for (const BranchModel& branch : state.selectedBranches) {
        for (const RefusedStock& stock : refused) {
            if (stock.branchId == branch.id)
                lines << QStringLiteral("• ") + branch.name + QStringLiteral(": ") + tr.text(refusalKey(stock.reason));
        }
    }
    catalogue::showCatalogueNotice(context, tr.text(QStringLiteral("productForm.stock_refused_title")),
                                   lines.join(u'\n'), false, 4000);
}

QCoro::Task<bool> editProductReference(QWidget* context, const catalogue::CatalogueContext& catalogue, int which) {
    if (which == 0)
        return catalogue::showEditBrand(context, catalogue);
    return catalogue::showEditCategory(
        context, catalogue,
        which == 1 ? catalogue::CategoryOption::category : catalogue::CategoryOption::childCategory);
}

void showGenericErrorDialog(QWidget* context, const Tr& tr, const QString& message) {
    auto* dialog = new AppDialog(tr.text(QStringLiteral("product_page.error")), context ? context->window() : nullptr);
    dialog->setObjectName(QStringLiteral("productErrorDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* text = new QLabel(message.isEmpty() ? tr.text(QStringLiteral("product_page.not_done")) : message, dialog);
    text->setObjectName(QStringLiteral("productErrorText"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    dialog->content()->addWidget(text);
    auto* close = new QPushButton(tr.text(QStringLiteral("product_page.close")), dialog);
    close->setObjectName(QStringLiteral("productErrorClose"));
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    dialog->content()->addWidget(close, 0, Qt::AlignRight);
    dialog->show();
}

ProductFormPage::ProductFormPage(ProductEditorContext context, std::optional<QString> productId,
                                 const QString& titleKey, QWidget* parent)
    : QWidget(parent),
      m_context(std::move(context)),
      m_bloc(std::make_unique<EditProductBloc>(m_context.images, m_context.catalogue.products,
                                               m_context.catalogue.users, std::move(productId))),
      m_stack(new QStackedWidget(this)) {
    auto* column = flushColumn(this, 0);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("productFormTitleBar"));
    auto* barRow = new QHBoxLayout(bar);
    auto* back = new QPushButton(bar);
    back->setObjectName(QStringLiteral("productFormBack"));
    back->setToolTip(m_context.catalogue.tr.text(QStringLiteral("back")));
    back->setFlat(true);
    AppStyle::setIcon(*back, QStringLiteral("arrow_back"), Qt::white, 22);
    barRow->addWidget(back);
    QLabel* caption = translatedLabel(m_context.catalogue.tr, titleKey, bar, QStringLiteral("productFormTitle"));
    barRow->addWidget(caption, 1);
    column->addWidget(bar);
    column->addWidget(m_stack, 1);
    m_stack->addWidget(pageProgress(m_stack));
    connect(back, &QPushButton::clicked, this, [this] {
        if (m_context.leave)
            m_context.leave(false);
    });
}

ProductFormPage::~ProductFormPage() = default;

void ProductFormPage::start() {
    m_previous = m_bloc->state();
    connect(m_bloc.get(), &toolkit::bloc::BlocBase::stateChanged, this, &ProductFormPage::render);
    if (m_context.sessionDrafts && !m_bloc->state().productId) {
        EditProductBloc& bloc = *m_bloc;
        m_context.sessionDrafts->watch(this, QString::fromLatin1(kProductDraftKey),
                                       [&bloc] { return productDraftText(bloc.state()); });
    }
    load();
}

QCoro::Task<void> ProductFormPage::load() {
    const QPointer<ProductFormPage> self(this);
    std::optional<QString> kept;
    if (m_context.sessionDrafts && !m_bloc->state().productId) {
        QCoro::Task<std::optional<QString>> taking =
            m_context.sessionDrafts->takeDraft(QString::fromLatin1(kProductDraftKey));
        kept = co_await taking;
        if (!self)
            co_return;
    }
    m_bloc->add(DataLoaded{kept});
}

void ProductFormPage::render() {
    const EditProductState state = m_bloc->state();
    const EditProductState previous = m_previous;
    m_previous = state;
    if (state.status == EditProductStatus::loading) {
        if (m_form) {
            m_stack->removeWidget(m_form);
            m_form->deleteLater();
            m_form = nullptr;
        }
        m_stack->setCurrentIndex(0);
    } else if (!m_form) {
        const ProductFormContext form{*m_bloc, m_context.catalogue.tr, m_context.numberFormat};
        auto* content = buildForm(form);
        m_form = scrolling(content, m_stack);
        m_stack->addWidget(m_form);
        m_stack->setCurrentWidget(m_form);
    }
    react(state, previous);
}

QCoro::Task<bool> ProductFormPage::editReference(int which) {
    return editProductReference(this, m_context.catalogue, which);
}

void ProductFormPage::answerAdd(const EditProductState& state, const EditProductState& previous,
                                const QString& doneKey) {
    // Once per failure: a dialog on every keystroke while the status stays a failure would
    // bury the form.
    if (state.status == previous.status)
        return;
    if (state.status == EditProductStatus::failure)
        showGenericErrorDialog(this, editor().catalogue.tr, state.errorText);
    if (state.status == EditProductStatus::editing) {
        AppToast::successToast(this, editor().catalogue.tr.text(doneKey));
        if (editor().leave)
            editor().leave(true);
    }
}

AddProductPage::AddProductPage(ProductEditorContext context, QWidget* parent)
    : ProductFormPage(std::move(context), std::nullopt, QStringLiteral("add_product"), parent) {
    setObjectName(QStringLiteral("addProductPage"));
    start();
    bloc().add(ProductTypeStatusChanged{ProductType::unique});
}

QWidget* AddProductPage::buildForm(const ProductFormContext& form) {
    auto* content = new QWidget;
    auto* column = paddedColumn(content, 16, 12);
    column->addWidget(new ProductNameTextField(form, content));
    column->addWidget(new BarcodeTextField(form, content));
    column->addWidget(
        unitBranchesAndPicture(form,
                               {editor().catalogue.client, form.tr.text(QStringLiteral("product.image")),
                                [&tr = form.tr](QWidget* context) { return showImageSourceActionSheet(context, tr); }},
                               content));
    column->addWidget(new MoreInfoSection(
        form, [this](int which) { return editReference(which); }, content));
    column->addWidget(priceCard(form, 0, content));
    auto* save = filledButton(form.tr.text(QStringLiteral("save")), "productSave", content);
    save->setMinimumHeight(70);
    auto* saveRow = new QHBoxLayout;
    saveRow->addStretch(1);
    saveRow->addWidget(save, 1);
    saveRow->addStretch(1);
    connect(save, &QPushButton::clicked, this, &AddProductPage::save);
    column->addLayout(saveRow);
    column->addStretch();
    return content;
}

void AddProductPage::save() {
    const EditProductState& state = bloc().state();
    if (state.isValid()) {
        bloc().add(AddProduct{});
        return;
    }
    showWhyNotSaved(this, editor().catalogue.tr, state,
                    editor().catalogue.tr.text(QStringLiteral("product_page.no_branch")));
}

void AddProductPage::react(const EditProductState& state, const EditProductState& previous) {
    answerAdd(state, previous, QStringLiteral("product_page.done"));
}

// Without a product the page starts one, and is titled so.
EditProductPage::EditProductPage(ProductEditorContext context, std::optional<QString> productId, QWidget* parent)
    : ProductFormPage(std::move(context), productId,
                      productId ? QStringLiteral("product_edit") : QStringLiteral("add_product"), parent) {
    setObjectName(QStringLiteral("editProductPage"));
    start();
}

QWidget* EditProductPage::buildForm(const ProductFormContext& form) {
    auto* content = new QWidget;
    auto* column = paddedColumn(content, 16, 12);
    EditProductBloc* container = &bloc();
    const auto references = [this](int which) { return editReference(which); };
    column->addWidget(new ProductNameTextField(form, content));
    column->addWidget(new BarcodeTextField(form, content));
    column->addWidget(
        unitBranchesAndPicture(form,
                               {editor().catalogue.client,
                                editor().catalogue.tr.text(QStringLiteral("product_page.picture")), pickGalleryPicture},
                               content));
    column->addWidget(wholesaleQuantityField(form, content));
    column->addWidget(pickerWithAdd(ReferencePicker::Kind::brand, form, references, content));
    column->addWidget(pickerWithAdd(ReferencePicker::Kind::category, form, references, content));
    column->addWidget(pickerWithAdd(ReferencePicker::Kind::childCategory, form, references, content));
    // The form is built while a new state is being shown: events it sends go out after that.
    QList<EditProductEvent> seeded;
    column->addLayout(
        staffShareAndWarningRow(form, content, [&seeded](const EditProductEvent& event) { seeded << event; }));
    column->addWidget(new CashbackRow(form, content));
    column->addWidget(new ExpireDatePicker(form, content));
    column->addWidget(priceCard(form, 350, content));
    // A product with variants keeps its kind and its rows: sending the single kind here would
    // save it as a single product with variant rows attached.
    if (bloc().state().uploadProductModel.productTypePricePostDtoList.isEmpty())
        seeded << ProductTypeStatusChanged{ProductType::unique};
    QMetaObject::invokeMethod(
        this,
        [container, seeded] {
            for (const EditProductEvent& event : seeded)
                container->add(event);
        },
        Qt::QueuedConnection);
    m_save = filledButton(form.tr.text(QStringLiteral("save")), "productSave", content);
    m_save->setMinimumHeight(50);
    m_save->setEnabled(bloc().state().isValid());
    connect(m_save, &QPushButton::clicked, this, [container] { container->add(AddProduct{}); });
    auto* saveRow = new QHBoxLayout;
    saveRow->addStretch(1);
    saveRow->addWidget(m_save, 5);
    saveRow->addStretch(1);
    column->addLayout(saveRow);
    column->addStretch();
    return content;
}

void EditProductPage::react(const EditProductState& state, const EditProductState& previous) {
    if (m_save)
        m_save->setEnabled(state.isValid() && state.status != EditProductStatus::submitLoading);
    if (state.status == previous.status)
        return;
    if (state.status == EditProductStatus::failure)
        catalogue::showCatalogueError(this, state.errorText);
    if (state.status == EditProductStatus::editing)
        saved();
}

QCoro::Task<void> EditProductPage::saved() {
    const QPointer<EditProductPage> self(this);
    const std::optional<QString> productId = bloc().state().productId;
    const Tr& tr = editor().catalogue.tr;
    QString message = tr.text(QStringLiteral("product_page.done"));
    if (productId && !productId->isEmpty() && editor().syncScales) {
        QCoro::Task<std::tuple<int, int, bool>> syncing = editor().syncScales(this, *productId);
        const auto [found, sent, deferred] = co_await syncing;
        if (!self)
            co_return;
        if (found < 1)
            message = deferred ? tr.text(QStringLiteral("product_page.scales_deferred"))
                               : tr.text(QStringLiteral("product_page.done"));
        else if (sent == found)
            message = tr.text(QStringLiteral("product_page.scales_all")).arg(sent);
        else
            message = tr.text(QStringLiteral("product_page.scales_some")).arg(sent).arg(found);
    }
    AppToast::successToast(this, message);
    if (editor().leave)
        editor().leave(true);
}

HybridAddProductPage::HybridAddProductPage(ProductEditorContext context, QWidget* parent)
    : ProductFormPage(std::move(context), std::nullopt, QStringLiteral("productForm.online_add_title"), parent) {
    setObjectName(QStringLiteral("hybridAddProductPage"));
    start();
    bloc().add(ProductTypeStatusChanged{ProductType::unique});
    bloc().add(IsGlobalChanged{true});
}

QWidget* HybridAddProductPage::buildForm(const ProductFormContext& form) {
    auto* content = new QWidget;
    auto* outer = new QHBoxLayout(content);
    auto* inner = new QWidget(content);
    inner->setMaximumWidth(960);
    outer->addWidget(inner);
    auto* column = new QVBoxLayout(inner);
    column->setSpacing(14);
    const Tr& tr = editor().catalogue.tr;
    const auto section = [&](const QIcon& icon, const QString& titleKey, const QString& subtitleKey) {
        auto* card = new QFrame(inner);
        card->setObjectName(QStringLiteral("hybridSection"));
        auto* cardColumn = new QVBoxLayout(card);
        auto* head = new QHBoxLayout;
        auto* tile = new QLabel(card);
        tile->setFixedSize(40, 40);
        tile->setAlignment(Qt::AlignCenter);
        tile->setObjectName(QStringLiteral("hybridSectionIcon"));
        tile->setPixmap(icon.pixmap(22, 22));
        head->addWidget(tile, 0, Qt::AlignTop);
        auto* titles = new QVBoxLayout;
        QLabel* heading = translatedLabel(tr, titleKey, card, QString());
        heading->setTextFormat(Qt::PlainText);
        heading->setObjectName(QStringLiteral("hybridSectionTitle"));
        QLabel* note = translatedLabel(tr, subtitleKey, card, QString());
        note->setTextFormat(Qt::PlainText);
        note->setWordWrap(true);
        note->setMaximumHeight(note->fontMetrics().lineSpacing() * 2 + 2);
        note->setProperty("editorText", QStringLiteral("muted"));
        titles->addWidget(heading);
        titles->addWidget(note);
        head->addLayout(titles, 1);
        cardColumn->addLayout(head);
        column->addWidget(card);
        return cardColumn;
    };
    QVBoxLayout* basics = section(AppStyle::icon(QStringLiteral("inventory_2"), AppColors::blue, 22),
                                  QStringLiteral("product_page.basics"), QStringLiteral("product_page.basics_note"));
    basics->addWidget(new ProductNameTextField(form, inner));
    basics->addWidget(new BarcodeTextField(form, inner));
    basics->addWidget(new ReferencePicker(ReferencePicker::Kind::measurement, form, inner));
    basics->addWidget(new SelectCustomerBranch(form, inner));
    basics->addWidget(new BranchStockFields(form, inner));
    QVBoxLayout* prices = section(AppStyle::icon(QStringLiteral("payments"), AppColors::blue, 22),
                                  QStringLiteral("product_page.prices"), QStringLiteral("product_page.prices_note"));
    prices->addWidget(new SingleTypeProductFields(form, inner));
    QVBoxLayout* more = section(AppStyle::icon(QStringLiteral("tune"), AppColors::blue, 22),
                                QStringLiteral("product_page.more"), QStringLiteral("product_page.more_note"));
    more->addWidget(new MoreInfoSection(
        form, [this](int which) { return editReference(which); }, inner));
    QVBoxLayout* online = section(AppStyle::icon(QStringLiteral("public"), AppColors::blue, 22),
                                  QStringLiteral("product_page.online"), QStringLiteral("product_page.online_note"));
    online->addWidget(new HybridOnlineFields(form, editor(), inner));
    m_save = new HybridSaveButton(tr, inner);
    connect(m_save, &QPushButton::clicked, this, &HybridAddProductPage::save);
    column->addWidget(m_save);
    column->addStretch();
    return content;
}

void HybridAddProductPage::save() {
    const EditProductState& state = bloc().state();
    if (!state.isValid()) {
        showWhyNotSaved(this, editor().catalogue.tr, state,
                        editor().catalogue.tr.text(QStringLiteral("product_page.branch")));
        return;
    }
    const QStringList& photos = state.uploadProductModel.onlinePhotoIds;
    bloc().add(AddProduct{photos.isEmpty() ? std::nullopt : std::optional(photos.first())});
}

void HybridAddProductPage::react(const EditProductState& state, const EditProductState& previous) {
    // An AI photo generation runs in the same status as a save, and locks the button alike.
    if (m_save)
        m_save->showBusy(state.status == EditProductStatus::submitLoading);
    answerAdd(state, previous, QStringLiteral("product_page.added"));
}

}  // namespace kavsar::product_editor
