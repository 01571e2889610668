#include "features/product_editor/widgets/variant_editor.h"
#include "kit/widgets/line_field.h"
#include "kit/widgets/repolish.h"

#include "core/api_client/api_client.h"
#include "core/translation/tr.h"
#include "features/product_editor/view/product_dialogs.h"
#include "features/product_editor/widgets/barcode_scan.h"
#include "kit/images/cached_image.h"
#include "kit/images/image_source.h"
#include "kit/images/pick_image.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/bold_font.h"
#include "kit/style/dialog_result.h"
#include "kit/style/plain_label.h"
#include "kit/style/surface.h"
#include "kit/widgets/dialog_buttons.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/retire_widget.h"
#include "kit/widgets/translated_text.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace kavsar::product_editor {

namespace {

QLabel* variantEditorText(const QString& text, QWidget* parent, const char* look = nullptr) {
    auto* label = plainLabel(text, parent);
    if (look)
        label->setProperty("editorText", QString::fromLatin1(look));
    return label;
}

// A column for `host` that starts with a head row: `title` in the `look` of the pane's texts, and at the
// row's end `end`, named `endName`.
QVBoxLayout* headedColumn(QWidget* host, const QString& title, const char* look, QWidget* end, const QString& endName) {
    QVBoxLayout* column = flushColumn(host);
    auto* head = new QHBoxLayout;
    head->addWidget(variantEditorText(title, host, look), 1);
    end->setObjectName(endName);
    head->addWidget(end);
    column->addLayout(head);
    return column;
}

QString countText(const Tr& tr, qsizetype count) {
    return tr.text(QStringLiteral("variantEditor.count")).arg(count);
}

QStringList valueIds(const QList<kavsar::ProductType>& values) {
    QStringList ids;
    for (const kavsar::ProductType& value : values)
        ids << value.id;
    return ids;
}

bool allTicked(const QStringList& filtered, const QStringList& selected) {
    return !filtered.isEmpty() &&
           std::all_of(filtered.begin(), filtered.end(), [&](const QString& id) { return selected.contains(id); });
}

// Ticking "all" adds the filtered ids after those already ticked; unticking removes them.
QStringList withAll(QStringList selected, const QStringList& filtered, bool on) {
    for (const QString& id : filtered) {
        if (on && !selected.contains(id))
            selected << id;
        if (!on)
            selected.removeAll(id);
    }
    return selected;
}

QStringList toggled(QStringList selected, const QString& id, bool on) {
    if (on && !selected.contains(id))
        selected << id;
    if (!on)
        selected.removeAll(id);
    return selected;
}

// Check rows of the filtered values; each row carries its value's id.
void fillValueList(QListWidget* list, const QList<kavsar::ProductType>& values, const QStringList& selected) {
    const QSignalBlocker quiet(list);
    list->clear();
    for (const kavsar::ProductType& value : values) {
        auto* item = new QListWidgetItem(value.name, list);
        item->setData(Qt::UserRole, value.id);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(selected.contains(value.id) ? Qt::Checked : Qt::Unchecked);
    }
}

enum class CardText { plain, muted, strong };

// A text of a row card, coloured and weighted by palette and font.
QLabel* variantCardText(const QString& text, QWidget* parent, CardText look) {
    auto* label = plainLabel(text, parent);
    if (look == CardText::muted)
        label->setForegroundRole(QPalette::PlaceholderText);
    if (look == CardText::strong) {
        makeBold(*label);
    }
    return label;
}

// The removal mark of a card: a white cross on a red circle, drawn once for all cards.
QIcon variantRemoveIcon() {
    QPixmap mark(44, 44);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::red);
    painter.drawEllipse(mark.rect());
    painter.drawPixmap(QRect(11, 11, 22, 22),
                       AppStyle::icon(QStringLiteral("close"), AppColors::white, 22).pixmap(22, 22));
    painter.end();
    return QIcon(mark);
}

QFrame* variantPanel(QWidget* parent, const QString& name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    return panel;
}

QString typeIdOf(const std::optional<ProductTypeModel>& type) {
    return type ? type->productTypeId : QString();
}

}  // namespace

QList<kavsar::ProductType> filteredTypeValues(const ProductTypeModel& type, const QString& query) {
    const QString needle = query.toLower();
    QList<kavsar::ProductType> values;
    for (const kavsar::ProductType& value : type.values) {
        if (value.name.toLower().contains(needle))
            values << value;
    }
    return values;
}

// --- the type pickers ------------------------------------------------------------------------

ProductTypeDropdown::ProductTypeDropdown(bool isSecondary, ProductFormContext context, QWidget* parent)
    : ProductFormControl(context, parent), m_secondary(isSecondary), m_button(new QPushButton(this)) {
    auto* column = flushColumn(this);
    QLabel* caption = variantEditorText(QString(), this, "strong");
    bindText(*caption, context.tr,
             isSecondary ? QStringLiteral("Qo‘shimcha tur (ixtiyoriy)") : QStringLiteral("product_type_label"));
    column->addWidget(caption);
    const QString name = isSecondary ? QStringLiteral("variantSecondType") : QStringLiteral("variantMainType");
    setObjectName(name + QStringLiteral("Picker"));
    m_button->setObjectName(name);
    m_button->setMinimumHeight(40);
    column->addWidget(m_button);
    connect(m_button, &QPushButton::clicked, this, &ProductTypeDropdown::pick);
    follow();
    followLanguage(*m_button, context.tr, [this] { render(bloc().state(), bloc().state()); });
}

void ProductTypeDropdown::render(const EditProductState& state, const EditProductState& previous) {
    const auto& own = m_secondary ? state.secondaryProductType : state.productType;
    const bool enabled = !m_secondary || state.productType.has_value();
    if (&state != &previous) {
        const auto& ownBefore = m_secondary ? previous.secondaryProductType : previous.productType;
        const auto& otherBefore = m_secondary ? previous.productType : previous.secondaryProductType;
        const auto& other = m_secondary ? state.productType : state.secondaryProductType;
        if (own == ownBefore && other == otherBefore && state.productTypes == previous.productTypes)
            return;
    }
    m_button->setEnabled(enabled);
    if (own)
        m_button->setText(own->name);
    else
        m_button->setText(enabled ? context().tr.text(QStringLiteral("select_type_hint"))
                                  : context().tr.text(QStringLiteral("Avval asosiy turni tanlang")));
}

void ProductTypeDropdown::pick() {
    const EditProductState& state = bloc().state();
    const auto& own = m_secondary ? state.secondaryProductType : state.productType;
    const auto& other = m_secondary ? state.productType : state.secondaryProductType;
    Tr& tr = context().tr;
    auto* dialog = new AppDialog(tr.text(QStringLiteral("select_product_type_title")), window());
    dialog->setObjectName(QStringLiteral("variantTypeDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setMaximumWidth(400);
    const QPointer<ProductTypeDropdown> self(this);
    for (const ProductTypeModel& type : state.productTypes) {
        const bool selected = own && own->productTypeId == type.productTypeId;
        const bool taken = other && other->productTypeId == type.productTypeId;
        auto* tile = new QPushButton(selected ? QStringLiteral("✓  ") + type.name : type.name, dialog);
        tile->setObjectName(QStringLiteral("variantTypeTile_") + type.productTypeId);
        tile->setEnabled(!taken);
        tile->setCheckable(true);
        tile->setChecked(selected);
        tile->setProperty("variantTypeTile", true);
        tile->setProperty("chosen", selected);
        connect(tile, &QPushButton::clicked, dialog, [self, dialog, type] {
            if (self)
                self->bloc().add(ProductTypeChanged{type, self->m_secondary});
            dialog->accept();
        });
        dialog->content()->addWidget(tile);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    if (m_secondary && own) {
        auto* clear = new QPushButton(tr.text(QStringLiteral("Qo‘shimcha turni olib tashlash")), dialog);
        clear->setObjectName(QStringLiteral("variantTypeClear"));
        connect(clear, &QPushButton::clicked, dialog, [self, dialog] {
            if (self)
                self->bloc().add(ProductTypeSelectionCleared{true});
            dialog->accept();
        });
        buttons->addWidget(clear);
    }
    auto* close = new QPushButton(tr.text(QStringLiteral("close")), dialog);
    close->setObjectName(QStringLiteral("variantTypeClose"));
    close->setProperty("role", QStringLiteral("primary"));
    connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    buttons->addWidget(close);
    dialog->content()->addLayout(buttons);
    dialog->open();
}

// --- the value panes -------------------------------------------------------------------------

ValueSelectionPane::ValueSelectionPane(ProductTypeModel type, QStringList selectedIds, bool forceInline, Tr& tr,
                                       const QString& name, QWidget* parent)
    : QFrame(parent),
      m_type(std::move(type)),
      m_selected(std::move(selectedIds)),
      m_forceInline(forceInline),
      m_tr(tr),
      m_inline(new QWidget(this)),
      m_all(new QCheckBox(m_inline)),
      m_list(new QListWidget(m_inline)),
      m_compact(new QWidget(this)),
      m_count(variantEditorText(QString(), m_compact)),
      m_choose(new QPushButton(m_compact)) {
    setObjectName(name + QStringLiteral("Pane"));
    setProperty("valuePane", true);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(10, 8, 10, 8);
    frame->addWidget(m_inline);
    frame->addWidget(m_compact);

    QVBoxLayout* inlineColumn = headedColumn(m_inline, m_type.name, "bold", m_all, name + QStringLiteral("All"));
    auto* search = lineField(m_inline, name + QStringLiteral("Search"), tr.text(QStringLiteral("search")));
    search->setClearButtonEnabled(true);
    inlineColumn->addWidget(search);
    m_list->setObjectName(name + QStringLiteral("Values"));
    inlineColumn->addWidget(m_list, 1);

    QVBoxLayout* compactColumn = headedColumn(m_compact, m_type.name, "title", m_count, name + QStringLiteral("Count"));
    m_choose->setObjectName(name + QStringLiteral("Choose"));
    m_choose->setMinimumHeight(36);
    compactColumn->addWidget(m_choose);
    compactColumn->addStretch();

    connect(search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_query = text;
        renderInline();
    });
    connect(m_all, &QCheckBox::clicked, this, [this](bool on) {
        const QStringList filtered = valueIds(filteredTypeValues(m_type, m_query));
        Q_EMIT changed(withAll(m_selected, filtered, on));
    });
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        Q_EMIT changed(toggled(m_selected, item->data(Qt::UserRole).toString(), item->checkState() == Qt::Checked));
    });
    connect(m_choose, &QPushButton::clicked, this, &ValueSelectionPane::choose);
    showForm(!m_forceInline);
}

void ValueSelectionPane::setSelectedIds(const QStringList& ids) {
    if (ids == m_selected)
        return;
    m_selected = ids;
    renderInline();
    renderCompact();
}

void ValueSelectionPane::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    showForm(!m_forceInline && event->size().width() < 520);
}

void ValueSelectionPane::showForm(bool compact) {
    m_compactShown = compact;
    m_inline->setVisible(!compact);
    m_compact->setVisible(compact);
    renderInline();
    renderCompact();
}

void ValueSelectionPane::renderInline() {
    const QList<kavsar::ProductType> filtered = filteredTypeValues(m_type, m_query);
    fillValueList(m_list, filtered, m_selected);
    const QSignalBlocker quiet(m_all);
    m_all->setChecked(allTicked(valueIds(filtered), m_selected));
}

void ValueSelectionPane::renderCompact() {
    m_count->setText(countText(m_tr, m_selected.size()));
    m_count->setProperty("editorText", m_selected.isEmpty() ? QStringLiteral("faint") : QStringLiteral("accent"));
    repolish(*m_count);
    QStringList names;
    for (const kavsar::ProductType& value : m_type.values) {
        if (m_selected.contains(value.id))
            names << value.name;
    }
    const QString text =
        names.isEmpty() ? m_tr.text(QStringLiteral("Qiymatlarni tanlang")) : names.join(QStringLiteral(", "));
    m_choose->setToolTip(text);
    const int room = std::max(60, m_choose->width() - 24);
    m_choose->setText(m_choose->fontMetrics().elidedText(text, Qt::ElideRight, room));
}

QCoro::Task<void> ValueSelectionPane::choose() {
    const QPointer<ValueSelectionPane> self(this);
    auto* dialog = new ValueSelectionDialog(m_type, m_selected, m_tr, window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<ValueSelectionDialog> alive(dialog);
    QStringList answer;
    connect(dialog, &QDialog::accepted, this, [&answer, alive] {
        if (alive)
            answer = alive->selectedIds();
    });
    DialogResult closed{dialog};
    dialog->open();
    const int result = co_await closed;
    // A pane the editor replaced meanwhile is hidden until it is deleted.
    if (!self || !self->isVisible() || result != QDialog::Accepted)
        co_return;
    Q_EMIT changed(answer);
}

ValueSelectionDialog::ValueSelectionDialog(ProductTypeModel type, QStringList initialIds, Tr& tr, QWidget* parent)
    : AppDialog(QString(), parent),
      m_type(std::move(type)),
      m_selected(std::move(initialIds)),
      m_tr(tr),
      m_count(variantEditorText(QString(), this)),
      m_all(new QCheckBox(tr.text(QStringLiteral("Barchasini tanlash")), this)),
      m_list(new QListWidget(this)) {
    setObjectName(QStringLiteral("variantValueDialog"));
    setTitle(tr.text(QStringLiteral("variantEditor.values_of")).arg(m_type.name));
    m_count->setObjectName(QStringLiteral("variantValueCount"));
    auto* box = new QWidget(this);
    const QRect screenArea = screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 800);
    box->setFixedSize(std::min(int(screenArea.width() * 0.84), 460), std::min(int(screenArea.height() * 0.58), 520));
    auto* column = flushColumn(box);
    column->addWidget(m_count, 0, Qt::AlignRight);
    auto* search = lineField(box, QStringLiteral("variantValueSearch"), tr.text(QStringLiteral("search")));
    search->setClearButtonEnabled(true);
    column->addWidget(search);
    m_all->setObjectName(QStringLiteral("variantValueAll"));
    column->addWidget(m_all);
    m_list->setObjectName(QStringLiteral("variantValueList"));
    column->addWidget(m_list, 1);
    content()->addWidget(box);
    QPushButton* done = addCancelAndConfirm(
        *this, *content(), {tr.text(QStringLiteral("Bekor qilish")), QStringLiteral("variantValueCancel")},
        {tr.text(QStringLiteral("variantEditor.done")), QStringLiteral("variantValueDone")});

    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    connect(search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_query = text;
        render();
    });
    connect(m_all, &QCheckBox::clicked, this, [this](bool on) {
        m_selected = withAll(m_selected, valueIds(filteredTypeValues(m_type, m_query)), on);
        render();
    });
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        m_selected = toggled(m_selected, item->data(Qt::UserRole).toString(), item->checkState() == Qt::Checked);
        render();
    });
    render();
}

void ValueSelectionDialog::render() {
    const QList<kavsar::ProductType> filtered = filteredTypeValues(m_type, m_query);
    fillValueList(m_list, filtered, m_selected);
    m_count->setText(countText(m_tr, m_selected.size()));
    const QSignalBlocker quiet(m_all);
    m_all->setChecked(allTicked(valueIds(filtered), m_selected));
}

// --- the editor ------------------------------------------------------------------------------

ProductTypeWidgets::ProductTypeWidgets(ProductFormContext context, ApiClient& client, QWidget* parent)
    : ProductFormControl(context, parent),
      m_pictures(std::make_unique<ImageSource>(
          [&client](QString path, ImageProgress) { return client.downloadFile(std::move(path)); })),
      m_scanIcon(AppStyle::icon(QStringLiteral("qr_code_scanner"), AppColors::blue, 20)),
      m_removeIcon(variantRemoveIcon()),
      m_pickers(new QBoxLayout(QBoxLayout::LeftToRight)) {
    setObjectName(QStringLiteral("productTypeWidgets"));
    auto* column = flushColumn(this, 10);
    m_pickers->addWidget(new ProductTypeDropdown(false, context, this), 1);
    m_pickers->addWidget(new ProductTypeDropdown(true, context, this), 1);
    column->addLayout(m_pickers);
    follow();
    // What is typed goes to the form's state at once, so the body can be drawn anew in the new language.
    connect(&context.tr, &Tr::languageChanged, this, [this] { rebuildBody(bloc().state()); });
}

ProductTypeWidgets::~ProductTypeWidgets() = default;

ProductTypeWidgets::Layout ProductTypeWidgets::layoutFor(int width) const {
    if (width >= 900)
        return Layout::desktop;
    return width >= 620 ? Layout::column : Layout::narrow;
}

void ProductTypeWidgets::resizeEvent(QResizeEvent* event) {
    ProductFormControl::resizeEvent(event);
    const Layout layout = layoutFor(event->size().width());
    if (layout == m_layout)
        return;
    m_layout = layout;
    m_pickers->setDirection(layout == Layout::narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_pickers->setSpacing(layout == Layout::narrow ? 10 : 12);
    rebuildBody(bloc().state());
}

void ProductTypeWidgets::render(const EditProductState& state, const EditProductState& previous) {
    const bool first = &state == &previous;
    if (first || typeIdOf(state.productType) != typeIdOf(previous.productType) ||
        typeIdOf(state.secondaryProductType) != typeIdOf(previous.secondaryProductType)) {
        m_primary.clear();
        m_secondary.clear();
        m_showBuilder = state.uploadProductModel.productTypePricePostDtoList.isEmpty();
    }
    rebuildBody(state);
}

void ProductTypeWidgets::rebuildBody(const EditProductState& state) {
    const auto& rows = state.uploadProductModel.productTypePricePostDtoList;
    const bool collapsed = m_layout == Layout::narrow && !m_showBuilder && !rows.isEmpty();
    const QStringList key{QString::number(int(m_layout)), typeIdOf(state.productType),
                          typeIdOf(state.secondaryProductType),
                          rows.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"),
                          collapsed ? QStringLiteral("c") : QStringLiteral("b")};
    if (m_body && key == m_bodyKey) {
        if (m_primaryPane)
            m_primaryPane->setSelectedIds(m_primary);
        if (m_secondaryPane)
            m_secondaryPane->setSelectedIds(m_secondary);
        selectionChanged();
        rebuildCards(state);
        refreshCounts(state);
        return;
    }
    m_bodyKey = key;
    m_cardsKey.clear();
    m_cards = nullptr;
    m_primaryPane = nullptr;
    m_secondaryPane = nullptr;
    m_generate = nullptr;
    if (m_body)
        // Rebuilt from a click inside it: it leaves the editor now and goes once the event is over.
        retireWidget(m_body);
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("variantBody"));
    static_cast<QVBoxLayout*>(layout())->addWidget(m_body, 1);
    auto* column = flushColumn(m_body);

    if (!state.productType) {
        column->addStretch();
        auto* badge = new QLabel(m_body);
        badge->setObjectName(QStringLiteral("variantNoTypeBadge"));
        badge->setPixmap(AppStyle::icon(QStringLiteral("style"), AppColors::blue, 40).pixmap(40, 40));
        badge->setAlignment(Qt::AlignCenter);
        badge->setFixedSize(80, 80);
        column->addWidget(badge, 0, Qt::AlignHCenter);
        auto* none =
            variantEditorText(context().tr.text(QStringLiteral("Maxsulot turi hali yo'q")), m_body, "largeTitle");
        none->setObjectName(QStringLiteral("variantNoType"));
        none->setAlignment(Qt::AlignCenter);
        column->addWidget(none);
        auto* hint =
            variantEditorText(context().tr.text(QStringLiteral("Avval asosiy turni tanlang")), m_body, "slateLarge");
        hint->setAlignment(Qt::AlignCenter);
        column->addWidget(hint);
        column->addStretch();
        return;
    }

    if (m_layout == Layout::desktop) {
        auto* panels = new QHBoxLayout;
        panels->setSpacing(16);
        QFrame* left = variantPanel(m_body, QStringLiteral("variantValuesPanel"));
        left->setFixedWidth(500);
        auto* leftColumn = new QVBoxLayout(left);
        leftColumn->addWidget(
            variantEditorText(context().tr.text(QStringLiteral("Qiymatlarni tanlash")), left, "bold"));
        leftColumn->addWidget(variantEditorText(
            context().tr.text(QStringLiteral("Variantlar uchun qiymatlarni belgilang")), left, "slate"));
        leftColumn->addWidget(buildBuilder(state, true, left));
        leftColumn->addStretch();
        panels->addWidget(left);
        QFrame* right = variantPanel(m_body, QStringLiteral("variantRowsPanel"));
        auto* rightColumn = new QVBoxLayout(right);
        auto* head = new QHBoxLayout;
        auto* titles = new QVBoxLayout;
        titles->addWidget(variantEditorText(context().tr.text(QStringLiteral("Mahsulot variantlari")), right, "bold"));
        titles->addWidget(variantEditorText(
            rows.isEmpty() ? context().tr.text(QStringLiteral("Hali variant yaratilmagan"))
                           : context().tr.text(QStringLiteral("Har bir variant narxi va barcode-ni kiriting")),
            right, "slate"));
        head->addLayout(titles, 1);
        if (!rows.isEmpty()) {
            auto* badge = variantEditorText(QString(), right);
            badge->setObjectName(QStringLiteral("variantRowCount"));
            head->addWidget(badge, 0, Qt::AlignTop);
        }
        rightColumn->addLayout(head);
        rightColumn->addWidget(buildRows(state, true, right), 1);
        panels->addWidget(right, 1);
        column->addLayout(panels, 1);
    } else {
        if (m_layout == Layout::narrow && !m_showBuilder && !rows.isEmpty()) {
            // The call in the primary colour, the row count after it in grey.
            auto* expand = new QPushButton(m_body);
            expand->setObjectName(QStringLiteral("variantExpandBuilder"));
            expand->setMinimumHeight(40);
            expand->setAccessibleName(context().tr.text(QStringLiteral("Yangi kombinatsiya qo‘shish")));
            auto* inside = new QHBoxLayout(expand);
            inside->setContentsMargins(12, 0, 12, 0);
            auto* plus = new QLabel(expand);
            AppStyle::setIcon(*plus, QStringLiteral("add"), AppColors::blue, 18);
            inside->addWidget(plus);
            inside->addWidget(
                variantEditorText(context().tr.text(QStringLiteral("Yangi kombinatsiya qo‘shish")), expand, "accent"));
            auto* count = variantEditorText(QString(), expand, "faint");
            count->setObjectName(QStringLiteral("variantExpandCount"));
            inside->addWidget(count);
            inside->addStretch();
            for (QLabel* part : expand->findChildren<QLabel*>())
                part->setAttribute(Qt::WA_TransparentForMouseEvents);
            connect(expand, &QPushButton::clicked, this, [this] {
                m_showBuilder = true;
                rebuildBody(bloc().state());
            });
            column->addWidget(expand);
        } else {
            column->addWidget(buildBuilder(state, false, m_body));
        }
        column->addSpacing(m_layout == Layout::narrow ? 6 : 10);
        column->addWidget(buildRows(state, false, m_body), 1);
    }
    rebuildCards(state);
    refreshCounts(state);
}

QWidget* ProductTypeWidgets::buildBuilder(const EditProductState& state, bool desktop, QWidget* parent) {
    auto* builder = new QWidget(parent);
    builder->setObjectName(QStringLiteral("variantBuilder"));
    auto* column = flushColumn(builder);
    const bool stacked = !desktop && m_layout == Layout::narrow;
    auto* panes = new QBoxLayout(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    panes->setSpacing(stacked ? 10 : 12);
    Tr& tr = context().tr;
    // Side by side on the desktop the main pane always lists its values in place; the additional
    // pane, and both panes elsewhere, turn compact when they are narrow.
    // A pane of the values of `type`, the ids chosen on it kept in `chosen`.
    const auto addPane = [&](const ProductTypeModel& type, QStringList& chosen, bool inPlace, const QString& name) {
        auto* pane = new ValueSelectionPane(type, chosen, inPlace, tr, name, builder);
        pane->setFixedHeight(stacked ? 156 : 190);
        panes->addWidget(pane, 1);
        connect(pane, &ValueSelectionPane::changed, this, [this, pane, &chosen](const QStringList& ids) {
            chosen = ids;
            pane->setSelectedIds(ids);
            selectionChanged();
        });
        return pane;
    };
    m_primaryPane = addPane(*state.productType, m_primary, desktop, QStringLiteral("variantMain"));
    if (state.secondaryProductType)
        m_secondaryPane = addPane(*state.secondaryProductType, m_secondary, false, QStringLiteral("variantSecond"));
    column->addLayout(panes);
    column->addSpacing(8);
    m_generate = new QPushButton(state.secondaryProductType
                                     ? context().tr.text(QStringLiteral("Kombinatsiyalarni yaratish"))
                                     : context().tr.text(QStringLiteral("Tanlangan qiymatlarni qo‘shish")),
                                 builder);
    m_generate->setObjectName(QStringLiteral("variantGenerate"));
    m_generate->setProperty("role", QStringLiteral("primary"));
    connect(m_generate, &QPushButton::clicked, this, &ProductTypeWidgets::addCombinations);
    column->addWidget(m_generate);
    selectionChanged();
    return builder;
}

QWidget* ProductTypeWidgets::buildRows(const EditProductState& state, bool desktop, QWidget* parent) {
    auto* area = new QWidget(parent);
    auto* column = flushColumn(area);
    const auto& rows = state.uploadProductModel.productTypePricePostDtoList;
    if (rows.isEmpty()) {
        auto* empty = variantEditorText(state.secondaryProductType
                                            ? context().tr.text(QStringLiteral("Rang va razmer qiymatlarini tanlang"))
                                            : context().tr.text(QStringLiteral("Qiymatlardan birini tanlang")),
                                        area, "slate");
        empty->setObjectName(QStringLiteral("variantNoRows"));
        empty->setAlignment(Qt::AlignCenter);
        column->addWidget(empty, 1);
        return area;
    }
    auto* head = new QBoxLayout(m_layout == Layout::narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    if (!desktop) {
        auto* title = new QHBoxLayout;
        title->addWidget(variantEditorText(context().tr.text(QStringLiteral("variantEditor.variants")), area, "title"));
        auto* badge = variantEditorText(QString(), area);
        badge->setObjectName(QStringLiteral("variantRowCount"));
        title->addWidget(badge);
        title->addStretch();
        head->addLayout(title, 1);
    } else {
        head->addStretch();
    }
    auto* apply = new QPushButton(context().tr.text(QStringLiteral("apply_price_barcode")), area);
    apply->setObjectName(QStringLiteral("variantApply"));
    connect(apply, &QPushButton::clicked, this, &ProductTypeWidgets::applyFirstRow);
    head->addWidget(apply);
    column->addLayout(head);
    auto* scroll = new QScrollArea(area);
    scroll->setObjectName(QStringLiteral("variantCards"));
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* list = new QWidget(scroll);
    auto* listColumn = new QVBoxLayout(list);
    m_cards = new QVBoxLayout;
    m_cards->setSpacing(10);
    listColumn->addLayout(m_cards);
    listColumn->addStretch();
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    return area;
}

void ProductTypeWidgets::refreshCounts(const EditProductState& state) {
    const qsizetype rows = state.uploadProductModel.productTypePricePostDtoList.size();
    if (auto* badge = m_body->findChild<QLabel*>(QStringLiteral("variantRowCount"))) {
        badge->setText(countText(context().tr, rows));
    }
    if (auto* count = m_body->findChild<QLabel*>(QStringLiteral("variantExpandCount")))
        count->setText(countText(context().tr, rows));
}

void ProductTypeWidgets::rebuildCards(const EditProductState& state) {
    if (!m_cards)
        return;
    const auto& rows = state.uploadProductModel.productTypePricePostDtoList;
    QStringList identities;
    QStringList key;
    for (const ProductTypePricePostDtoList& row : rows) {
        identities << (row.productTypePriceId.isEmpty() ? variantKey(row) : row.productTypePriceId);
        key << identities.last() + u'|' + row.photoId;
    }
    if (key == m_cardsKey)
        return;
    m_cardsKey = key;
    retireLayoutItems(*m_cards);
    for (int i = 0; i < rows.size(); ++i)
        m_cards->addWidget(buildCard(rows[i], i, identities[i]));
}

namespace {

// A row card below 560 wide puts its barcode under the name and picture and its buy and sale
// prices one above the other; wider, the barcode stands under the name beside the picture and
// the two prices side by side.
class VariantCardFrame : public QFrame {
public:
    VariantCardFrame(QBoxLayout* prices, QWidget* parent) : QFrame(parent), m_prices(prices) {}

    void placeBarcode(QWidget* barcode, QVBoxLayout* beside, QVBoxLayout* below) {
        m_barcode = barcode;
        m_beside = beside;
        m_below = below;
        m_beside->addWidget(m_barcode);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QFrame::resizeEvent(event);
        const bool narrow = event->size().width() < 560;
        m_prices->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
        QVBoxLayout* place = narrow ? m_below : m_beside;
        if (!m_barcode || place->indexOf(m_barcode) >= 0)
            return;
        (narrow ? m_beside : m_below)->removeWidget(m_barcode);
        if (narrow)
            m_below->insertWidget(1, m_barcode);
        else
            m_beside->addWidget(m_barcode);
    }

private:
    QBoxLayout* m_prices;
    QWidget* m_barcode = nullptr;
    QVBoxLayout* m_beside = nullptr;
    QVBoxLayout* m_below = nullptr;
};

}  // namespace

QWidget* ProductTypeWidgets::buildCard(const ProductTypePricePostDtoList& row, int index, const QString& identity) {
    auto* prices = new QBoxLayout(QBoxLayout::LeftToRight);
    auto* card = new VariantCardFrame(prices, nullptr);
    card->setObjectName(QStringLiteral("variantCard_") + identity);
    // Cards are drawn by the palette, not style sheets: a product has up to fifty of them, and
    // a sheet on each (or on their list) cost more than the rest of the form together.
    card->setFrameShape(QFrame::StyledPanel);
    fillBackground(*card, Qt::white);
    auto* column = new QVBoxLayout(card);
    column->setSpacing(10);
    auto* head = new QHBoxLayout;
    head->setSpacing(14);
    auto* left = new QVBoxLayout;
    left->setSpacing(8);
    left->addWidget(variantCardText(context().tr.text(QStringLiteral("variantEditor.variant")), card, CardText::muted));
    const QString title = row.productTypeName.isEmpty()
                              ? row.productTypeValueName
                              : row.productTypeName + QStringLiteral(": ") + row.productTypeValueName;
    auto* name = variantCardText(title, card, CardText::strong);
    name->setObjectName(QStringLiteral("variantName_%1").arg(index));
    left->addWidget(name);
    if (!row.subProductTypeValueName.isEmpty()) {
        auto* sub = variantCardText(row.subProductTypeName + QStringLiteral(": ") + row.subProductTypeValueName, card,
                                    CardText::muted);
        sub->setObjectName(QStringLiteral("variantSubName_%1").arg(index));
        left->addWidget(sub);
    }

    auto* barcodeBox = new QWidget(card);
    auto* barcodeColumn = flushColumn(barcodeBox);
    barcodeColumn->addWidget(
        variantCardText(context().tr.text(QStringLiteral("barcode_label")), barcodeBox, CardText::plain));
    auto* barcodeRow = new QHBoxLayout;
    auto* barcode = new QLineEdit(row.barcode, barcodeBox);
    barcode->setObjectName(QStringLiteral("variantBarcode_%1").arg(index));
    bindPlaceholder(*barcode, context().tr, QStringLiteral("barcode"));
    barcode->setClearButtonEnabled(true);
    barcodeRow->addWidget(barcode, 1);
    auto* scan = new QToolButton(barcodeBox);
    scan->setObjectName(QStringLiteral("variantBarcodeScan_%1").arg(index));
    bindToolTip(*scan, context().tr, QStringLiteral("Skanerlash"));
    scan->setIcon(m_scanIcon);
    scan->setIconSize(QSize(20, 20));
    barcodeRow->addWidget(scan);
    barcodeColumn->addLayout(barcodeRow);
    connect(barcode, &QLineEdit::textChanged, this, [this, index](const QString& text) {
        const auto& now = bloc().state().uploadProductModel.productTypePricePostDtoList;
        if (index < now.size() && now[index].barcode != text)
            bloc().add(ProductTypeBarcodeChanged{text, index});
    });
    connect(scan, &QToolButton::clicked, barcode, [barcode] {
        scanBarcodeInto(barcode, desktopBarcodeScanner(), [barcode](const QString& code) { barcode->setText(code); });
    });
    connect(&bloc(), &toolkit::bloc::BlocBase::stateChanged, barcode, [this, barcode, index] {
        const auto& now = bloc().state().uploadProductModel.productTypePricePostDtoList;
        if (index < now.size() && now[index].barcode != barcode->text())
            barcode->setText(now[index].barcode);
    });
    head->addLayout(left, 1);

    auto* corner = new QWidget(card);
    corner->setFixedSize(88, 88);
    auto* picture = new QPushButton(corner);
    picture->setObjectName(QStringLiteral("variantPicture_%1").arg(index));
    picture->setToolTip(context().tr.text(QStringLiteral("variantEditor.picture")));
    picture->setFlat(true);
    picture->setGeometry(0, 8, 80, 80);
    auto* image = new CachedImage(*m_pictures, row.photoId, 8, 80, 80, picture);
    image->setObjectName(QStringLiteral("variantPhoto_%1").arg(index));
    image->setProperty("photoId", row.photoId);
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* remove = new QToolButton(corner);
    remove->setObjectName(QStringLiteral("variantRemove_%1").arg(index));
    remove->setToolTip(context().tr.text(QStringLiteral("yes_delete")));
    remove->setIcon(m_removeIcon);
    remove->setIconSize(QSize(22, 22));
    remove->setAutoRaise(true);
    remove->setGeometry(88 - 24, 4, 22, 22);
    const QPointer<QWidget> alive(card);
    connect(picture, &QPushButton::clicked, this, [this, alive, index] { pickPicture(alive, index); });
    connect(remove, &QToolButton::clicked, this, [this, alive, row] { confirmRemoval(alive, row); });
    head->addWidget(corner, 0, Qt::AlignTop);
    column->addLayout(head);
    card->placeBarcode(barcodeBox, left, column);

    const ProductFormContext form = context();
    prices->addWidget(new ProductTypePriceField(ProductTypePriceField::Price::buy, index, form, card), 1);
    prices->addWidget(new ProductTypePriceField(ProductTypePriceField::Price::sale, index, form, card), 1);
    column->addLayout(prices);
    column->addWidget(new ProductTypePriceField(ProductTypePriceField::Price::wholesale, index, form, card));
    return card;
}

QCoro::Task<void> ProductTypeWidgets::pickPicture(QWidget* card, int index) {
    const QPointer<QWidget> alive(card);
    const QPointer<ProductTypeWidgets> self(this);
    QCoro::Task<std::optional<QFileInfo>> picking = pickImageFromGallery(this);
    const std::optional<QFileInfo> file = co_await picking;
    if (!self || !showsCard(alive) || !file)
        co_return;
    bloc().add(ProductTypePhotoChanded{file->absoluteFilePath(), index});
}

void ProductTypeWidgets::confirmRemoval(QWidget* card, const ProductTypePricePostDtoList& row) {
    Tr& tr = context().tr;
    const QPointer<QWidget> alive(card);
    const QPointer<ProductTypeWidgets> self(this);
    AppDialog::confirm(this,
                       {tr.text(QStringLiteral("confirm")), tr.text(QStringLiteral("delete_this_type_q")),
                        tr.text(QStringLiteral("yes_delete")), tr.text(QStringLiteral("cancel")), true},
                       [self, alive, row] {
                           if (self && self->showsCard(alive))
                               self->bloc().add(ProductTypeDeleted{row});
                       });
}

bool ProductTypeWidgets::showsCard(const QPointer<QWidget>& card) const {
    // A replaced card leaves the editor at once and is deleted later; until then it still
    // exists but no longer stands for the row at its place.
    return card && isAncestorOf(card);
}

void ProductTypeWidgets::selectionChanged() {
    if (!m_generate)
        return;
    const bool secondary = bloc().state().secondaryProductType.has_value();
    m_generate->setEnabled(!m_primary.isEmpty() && (!secondary || !m_secondary.isEmpty()));
}

void ProductTypeWidgets::addCombinations() {
    const QStringList primary = m_primary;
    const QStringList secondary = m_secondary;
    m_primary.clear();
    m_secondary.clear();
    m_showBuilder = false;
    bloc().add(ProductTypeCombinationsAdded{primary, secondary});
    rebuildBody(bloc().state());
}

void ProductTypeWidgets::applyFirstRow() {
    const auto rows = bloc().state().uploadProductModel.productTypePricePostDtoList;
    for (int i = 1; i < rows.size(); ++i) {
        ProductTypePricePostDtoList copy = rows[0];
        copy.barcode = rows[0].barcode + u'-' + QString::number(i);
        copy.productTypeValueId = rows[i].productTypeValueId;
        copy.productTypeValueName = rows[i].productTypeValueName;
        copy.subProductTypeValueId = rows[i].subProductTypeValueId;
        copy.subProductTypeValueName = rows[i].subProductTypeValueName;
        copy.photoId = rows[i].photoId;
        bloc().add(UpdateProductTypePriceAtIndex{i, copy});
    }
}

}  // namespace kavsar::product_editor
