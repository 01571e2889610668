#include "features/assistant/dialogs/add_product_dialog.h"

#include "core/api_client/api_client.h"
#include "core/repositories/image_repository.h"
#include "core/repositories/product_repository.h"
#include "core/repositories/unit_repository.h"
#include "core/repositories/user_repository.h"
#include "core/translation/tr.h"
#include "features/product_editor/bloc/edit_product_bloc.h"
#include "features/product_editor/view/product_pages.h"
#include "features/product_editor/widgets/image_source_sheet.h"
#include "features/product_editor/widgets/product_form_fields.h"
#include "kit/images/cached_image.h"
#include "kit/images/image_source.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/dialog_result.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_text.h"
#include "shell/root/app.h"

#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavsar::assistant {

using namespace product_editor;

namespace {

// The form's own line for no branch chosen.
const QString kNoBranchLine = QStringLiteral("Filial tanlanmagan");
const QString kFormTitle = QStringLiteral("Mahsulot qo‘shish");

}  // namespace

ProductCreationServices productCreationServicesOf(App& app, ApiClient& client) {
    return {{client, app.productRepository(), app.userRepository(), app.unitRepository(), app.tr(),
             app.numberFormatStore()},
            app.imageRepository(),
            app.numberFormatStore().currentConfig()};
}

ProductCreationForm::ProductCreationForm(ProductCreationServices services, EditProductBloc& bloc, bool embedded,
                                         std::function<void()> onSaved, std::function<void()> onCancel, QWidget* parent)
    : QWidget(parent),
      m_services(services),
      m_bloc(bloc),
      m_embedded(embedded),
      m_onSaved(std::move(onSaved)),
      m_onCancel(std::move(onCancel)),
      m_pictures(std::make_unique<ImageSource>([&client = m_services.catalogue.client](QString path, ImageProgress) {
          return client.downloadFile(std::move(path));
      })),
      m_previous(std::make_unique<EditProductState>(bloc.state())) {
    setObjectName(QStringLiteral("productCreationForm"));
    flushColumn(this);
    connect(&m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, &ProductCreationForm::onState);
    relayout();
}

ProductCreationForm::~ProductCreationForm() = default;

ProductCreationForm::Layout ProductCreationForm::layoutFor(EditProductStatus status, bool embedded, int windowWidth) {
    if (status == EditProductStatus::loading)
        return Layout::loading;
    if (embedded && windowWidth >= 700)
        return Layout::compact;
    return Layout::full;
}

void ProductCreationForm::onState() {
    const EditProductState state = m_bloc.state();
    relayout();
    if (m_compactSave)
        m_compactSave->setEnabled(state.isValid());
    if (m_photo && state.uploadProductModel.photoId != m_shownPhotoId)
        showPhoto();
    react(state);
    *m_previous = state;
}

void ProductCreationForm::react(const EditProductState& state) {
    if (state.status == EditProductStatus::failure)
        AppToast::errorToast(this, state.errorText);
    // Only the change into the saved status counts: typing on afterwards must not report a
    // second product to the host.
    if (state.status != EditProductStatus::editing || m_previous->status == EditProductStatus::editing)
        return;
    AppToast::successToast(this, m_services.catalogue.tr.text(QStringLiteral("Muvaffaqiyatli amalga oshdi")));
    if (m_onSaved) {
        m_onSaved();
        return;
    }
    if (auto* dialog = qobject_cast<QDialog*>(window()))
        dialog->accept();
}

bool ProductCreationForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_watchedWindow && event->type() == QEvent::Resize)
        relayout();
    return QWidget::eventFilter(watched, event);
}

void ProductCreationForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_watchedWindow != window()) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = window();
        m_watchedWindow->installEventFilter(this);
    }
    relayout();
}

void ProductCreationForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitNameRow();
}

void ProductCreationForm::relayout() {
    const Layout wanted = layoutFor(m_bloc.state().status, m_embedded, window()->width());
    if (m_built && wanted == m_layout)
        return;
    m_built = true;
    m_layout = wanted;
    m_nameRow = nullptr;
    m_photoFrame = nullptr;
    m_photo = nullptr;
    m_compactSave = nullptr;
    if (m_body) {
        layout()->removeWidget(m_body);
        m_body->hide();
        m_body->deleteLater();
    }
    switch (wanted) {
    case Layout::loading:
        m_body = buildLoading();
        break;
    case Layout::compact:
        m_body = buildCompact();
        break;
    case Layout::full:
        m_body = buildFull();
        break;
    }
    layout()->addWidget(m_body);
    fitNameRow();
    // Whatever the layout, a product made here is a single one. The form is built while a
    // state is being shown, so the event goes out after it.
    if (wanted != Layout::loading) {
        EditProductBloc* container = &m_bloc;
        QMetaObject::invokeMethod(
            this, [container] { container->add(ProductTypeStatusChanged{product_editor::ProductType::unique}); },
            Qt::QueuedConnection);
    }
}

QWidget* ProductCreationForm::buildLoading() {
    auto* area = new QWidget(this);
    area->setFixedHeight(400);
    auto* column = new QVBoxLayout(area);
    column->addWidget(progressRing(area, QStringLiteral("productCreationLoading")), 0, Qt::AlignCenter);
    return area;
}

QWidget* ProductCreationForm::buildCompact() {
    const ProductFormContext form{m_bloc, m_services.catalogue.tr, m_services.numberFormat};
    QScrollArea* area = framelessScroll(this, QStringLiteral("productCreationCompact"));
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* box = new QFrame(area);
    box->setObjectName(QStringLiteral("productCreationCompactBox"));
    auto* row = new QHBoxLayout(box);
    const auto place = [row](QWidget* control, int width) {
        control->setFixedWidth(width);
        row->addWidget(control, 0, Qt::AlignBottom);
    };
    place(new ProductNameTextField(form, box), 210);
    place(new BarcodeTextField(form, box), 180);
    place(new ReferencePicker(ReferencePicker::Kind::measurement, form, box), 180);
    place(new SelectCustomerBranch(form, box), 260);
    row->addWidget(new SingleTypeProductFields(form, box, true), 0, Qt::AlignBottom);
    m_compactSave = roleButton(m_services.catalogue.tr.text(QStringLiteral("Saqlash")), box,
                               QStringLiteral("productCreationSave"), ButtonRole::primary);
    m_compactSave->setFixedHeight(52);
    m_compactSave->setEnabled(m_bloc.state().isValid());
    connect(m_compactSave, &QPushButton::clicked, this, [this] {
        if (m_bloc.state().isValid())
            m_bloc.add(AddProduct{});
    });
    row->addWidget(m_compactSave, 0, Qt::AlignBottom);
    row->addStretch();
    area->setWidget(box);
    area->setMinimumHeight(box->sizeHint().height() + 20);
    return area;
}

QWidget* ProductCreationForm::buildFull() {
    const ProductFormContext form{m_bloc, m_services.catalogue.tr, m_services.numberFormat};
    QScrollArea* area = framelessScroll(this, QStringLiteral("productCreationFull"));
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(area);
    content->setObjectName(QStringLiteral("productCreationContent"));
    content->setMaximumWidth(900);
    auto* column = new QVBoxLayout(content);
    column->setSpacing(12);

    // In its dialog the frame's title row names the form and closes it.
    if (m_embedded)
        column->addLayout(buildHeader(content));
    auto* names = new QWidget(content);
    names->setObjectName(QStringLiteral("productCreationNameRow"));
    m_nameRow = new QBoxLayout(QBoxLayout::LeftToRight, names);
    m_nameRow->setContentsMargins(0, 0, 0, 0);
    m_nameRow->addWidget(new ProductNameTextField(form, names), 1);
    m_nameRow->addWidget(new BarcodeTextField(form, names), 1);
    column->addWidget(names);
    column->addWidget(new ReferencePicker(ReferencePicker::Kind::measurement, form, content));
    column->addWidget(new SelectCustomerBranch(form, content));
    column->addWidget(buildPhoto(content));
    column->addWidget(new MoreInfoSection(
        form, [this](int which) { return editProductReference(this, m_services.catalogue, which); }, content));
    auto* prices = new QFrame(content);
    prices->setObjectName(QStringLiteral("productCreationPrices"));
    auto* pricesColumn = new QVBoxLayout(prices);
    pricesColumn->addWidget(new SingleTypeProductFields(form, prices));
    column->addWidget(prices);
    QPushButton* save = roleButton(content, QStringLiteral("productCreationSave"), m_services.catalogue.tr,
                                   QStringLiteral("save"), ButtonRole::primary);
    save->setFixedSize(200, 70);
    connect(save, &QPushButton::clicked, this, &ProductCreationForm::save);
    column->addWidget(save, 0, Qt::AlignHCenter);
    column->addStretch();
    area->setWidget(content);
    return area;
}

QHBoxLayout* ProductCreationForm::buildHeader(QWidget* parent) {
    auto* header = new QHBoxLayout;
    QLabel* title = plainLabel(m_services.catalogue.tr.text(kFormTitle), parent, QStringLiteral("productCreationTitle"));
    header->addWidget(title, 1);
    auto* close = new QPushButton(parent);
    close->setObjectName(QStringLiteral("productCreationClose"));
    close->setFlat(true);
    bindToolTip(*close, m_services.catalogue.tr, QStringLiteral("close"));
    AppStyle::setIcon(*close, QStringLiteral("close"), QColor(0x61, 0x61, 0x61), 22);
    connect(close, &QPushButton::clicked, this, [this] {
        if (m_onCancel)
            m_onCancel();
    });
    header->addWidget(close);
    return header;
}

QWidget* ProductCreationForm::buildPhoto(QWidget* parent) {
    auto* block = new QWidget(parent);
    auto* column = flushColumn(block);
    QLabel* caption = plainLabel(QString(), block, QStringLiteral("productCreationPhotoCaption"));
    bindText(*caption, m_services.catalogue.tr, QStringLiteral("product.image"));
    column->addWidget(caption);
    auto* frame = new QPushButton(block);
    frame->setObjectName(QStringLiteral("productCreationPhoto"));
    bindToolTip(*frame, m_services.catalogue.tr, QStringLiteral("product.image"));
    frame->setFixedSize(116, 116);
    paddedColumn(frame, 6);
    connect(frame, &QPushButton::clicked, this, &ProductCreationForm::pickPhoto);
    column->addWidget(frame);
    m_photoFrame = frame;
    showPhoto();
    return block;
}

void ProductCreationForm::showPhoto() {
    if (!m_photoFrame)
        return;
    if (m_photo) {
        m_photoFrame->layout()->removeWidget(m_photo);
        m_photo->deleteLater();
    }
    m_shownPhotoId = m_bloc.state().uploadProductModel.photoId;
    auto* picture = new CachedImage(*m_pictures, m_shownPhotoId, 8, 100, 100, m_photoFrame);
    picture->setObjectName(QStringLiteral("productCreationPicture"));
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_photoFrame->layout()->addWidget(picture);
    m_photo = picture;
}

void ProductCreationForm::fitNameRow() {
    if (!m_nameRow)
        return;
    const bool beside = width() >= kSideBySideWidth;
    m_nameRow->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

void ProductCreationForm::save() {
    const EditProductState& state = m_bloc.state();
    if (state.isValid()) {
        m_bloc.add(AddProduct{});
        return;
    }
    showWhyNotSaved(this, m_services.catalogue.tr, state, kNoBranchLine);
}

QCoro::Task<void> ProductCreationForm::pickPhoto() {
    const QPointer<ProductCreationForm> self(this);
    QCoro::Task<std::optional<QString>> asking = showImageSourceActionSheet(this, m_services.catalogue.tr);
    const std::optional<QString> file = co_await asking;
    if (!self || !file)
        co_return;
    m_bloc.add(ProductImageChanged{*file});
}

InlineProductCreation::InlineProductCreation(ProductCreationServices services, QString initialName,
                                             std::function<void()> onSaved, std::function<void()> onCancel,
                                             QWidget* parent)
    : QWidget(parent),
      m_bloc(std::make_unique<EditProductBloc>(services.images, services.catalogue.products, services.catalogue.users)),
      m_initialName(std::move(initialName)) {
    setObjectName(QStringLiteral("inlineProductCreation"));
    m_bloc->add(DataLoaded{});
    m_bloc->add(ProductNameChanged{m_initialName});
    auto* column = flushColumn(this);
    column->addWidget(new ProductCreationForm(services, *m_bloc, true, std::move(onSaved), std::move(onCancel), this));
}

InlineProductCreation::~InlineProductCreation() {
    // The form's controls hold the container: they go first.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    m_bloc->close();
}

void InlineProductCreation::setInitialName(const QString& name) {
    if (name == m_initialName)
        return;
    m_initialName = name;
    m_bloc->add(ProductNameChanged{name});
}

QCoro::Task<bool> AddProductDialog::show(QWidget* context, ProductCreationServices services, QString initialName) {
    QWidget* window = context ? context->window() : nullptr;
    auto* dialog = new AppDialog(services.catalogue.tr.text(kFormTitle), window);
    dialog->setObjectName(QStringLiteral("addProductDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto bloc =
        std::make_shared<EditProductBloc>(services.images, services.catalogue.products, services.catalogue.users);
    bloc->add(DataLoaded{});
    const QString name = initialName.trimmed();
    if (!name.isEmpty())
        bloc->add(ProductNameChanged{name});
    auto* form = new ProductCreationForm(services, *bloc, false, {}, {}, dialog);
    dialog->content()->addWidget(form);
    // The container outlives the form's controls, which are deleted with the dialog.
    QObject::connect(dialog, &QObject::destroyed, [bloc] { bloc->close(); });
    if (window)
        dialog->resize(std::max(400, window->width() - 64), std::max(400, window->height() - 64));
    dialog->open();
    DialogResult closed{dialog};
    const int result = co_await closed;
    co_return result == QDialog::Accepted;
}

}  // namespace kavsar::assistant
