#include "features/role_dashboards/panels/widget_panel_builder_page.h"

#include "core/api_client/api_client.h"
#include "core/repositories/failure_text.h"
#include "core/translation/tr.h"
#include "features/role_dashboards/editor/dashboard_editor_colours.h"
#include "features/role_dashboards/panels/widget_panel.h"
#include "features/role_dashboards/panels/zone_frame.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/bold_font.h"
#include "kit/style/plain_label.h"
#include "kit/style/sized_font.h"
#include "kit/widgets/card_drag.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>

#include <boost/json.hpp>

namespace kavsar::role_dashboards {

namespace {

constexpr int kBuilderWideFrom = 1000;
constexpr int kBuilderInputsSideBySideFrom = 600;
const QColor kBuilderGrey = QColor::fromRgba(0xFF9CA3AF);

// An input of the editor under its caption, the translation of `captionKey`.
QVBoxLayout* builderInputColumn(QWidget* parent, Tr& tr, const QString& captionKey, QWidget* input) {
    auto* column = new QVBoxLayout();
    auto* caption = new QLabel(parent);
    bindText(*caption, tr, captionKey);
    column->addWidget(caption);
    column->addWidget(input);
    return column;
}

QWidget* builderSidePanel(QWidget* parent, Tr& tr, const QString& titleKey, const QString& objectName,
                          QVBoxLayout*& body) {
    auto* box = new ZoneFrame(parent);
    box->setObjectName(objectName);
    box->setLook(Qt::white, AppColors::border, 1);
    auto* layout = paddedColumn(box, 14, 10);
    auto* title = new QLabel(box);
    title->setObjectName(objectName + QStringLiteral("Title"));
    scaleFont(*title, 1.1, true);
    bindText(*title, tr, titleKey);
    layout->addWidget(title);
    body = layout;
    return box;
}

}  // namespace

WidgetPanelBuilderPage::WidgetPanelBuilderPage(ApiClient& client, Tr& tr, QString businessId,
                                               QList<WidgetPaletteEntry> palette, QWidget* parent, Clock now)
    : QWidget(parent),
      m_tr(tr),
      m_businessId(std::move(businessId)),
      m_palette(std::move(palette)),
      m_now(std::move(now)),
      m_service(client) {
    setObjectName(QStringLiteral("widgetPanelBuilderPage"));
    auto* layout = flushColumn(this);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);
    m_stack->addWidget(progressRing(m_stack, QStringLiteral("widgetPanelBuilderLoading")));
    buildBody();
    m_drag = new CardDrag(
        this, CardDrag::Settings{QStringLiteral("widgetPaletteGhost"), 240, 0},
        [this](const QPoint& globalPos) { return slotAt(globalPos); }, [](int, const QString&) { return true; },
        [this](const QString& slot) {
            m_hoveredSlot = slot;
            renderSlots();
        },
        [this](int number, const QString& slot) {
            if (number < 0 || number >= m_palette.size())
                return;
            // The drop is told while the release is still being delivered to the tile.
            QTimer::singleShot(0, this, [this, slot, key = m_palette.at(number).key] { assign(slot, key); });
        });
    m_drag->setPicture([](int, QWidget* shown) {
        QPixmap picture(shown->size() * shown->devicePixelRatioF());
        picture.setDevicePixelRatio(shown->devicePixelRatioF());
        picture.fill(editor_colours::lightBlue);
        QPainter painter(&picture);
        shown->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        return picture;
    });
    for (int index = 0; index < m_paletteTiles.size(); ++index)
        m_drag->watch(m_paletteTiles.at(index), index);
    connect(&m_tr, &Tr::languageChanged, this, [this] {
        renderHeading();
        renderSaved();
        renderSlots();
    });
    load();
}

WidgetPanelBuilderPage::~WidgetPanelBuilderPage() = default;

void WidgetPanelBuilderPage::buildBody() {
    auto* body = new QWidget(m_stack);
    body->setObjectName(QStringLiteral("widgetPanelBuilderBody"));
    auto* layout = insetColumn(body, 16, 12, 12);

    auto* bar = new QHBoxLayout();
    auto* title = new QLabel(body);
    title->setObjectName(QStringLiteral("widgetPanelBuilderTitle"));
    scaleFont(*title, 1.3, true);
    bindText(*title, m_tr, QStringLiteral("Widgetli panel yaratish"));
    bar->addWidget(title, 1);
    auto* newButton = new QPushButton(body);
    newButton->setObjectName(QStringLiteral("widgetPanelNewButton"));
    newButton->setIcon(AppStyle::icon(QStringLiteral("add"), editor_colours::blue, 18));
    bindText(*newButton, m_tr, QStringLiteral("Yangi panel"));
    connect(newButton, &QPushButton::clicked, this, [this] { newPanel(); });
    bar->addWidget(newButton);
    m_saveButton = new QPushButton(body);
    m_saveButton->setObjectName(QStringLiteral("widgetPanelSaveButton"));
    m_saveButton->setProperty("role", QStringLiteral("primary"));
    m_saveButton->setIcon(AppStyle::icon(QStringLiteral("save"), Qt::white, 18));
    connect(m_saveButton, &QPushButton::clicked, this, [this] { save(); });
    bar->addWidget(m_saveButton);
    layout->addLayout(bar);

    auto* outer = framelessScroll(body, QStringLiteral("widgetPanelBuilderScroll"));
    auto* columnsHost = new QWidget(outer);
    m_columns = new QBoxLayout(QBoxLayout::TopToBottom, columnsHost);
    m_columns->setContentsMargins(0, 0, 0, 0);
    m_columns->setSpacing(14);
    outer->setWidget(columnsHost);
    layout->addWidget(outer, 1);

    // Saved panels, with the search that filters the palette.
    QVBoxLayout* savedBody = nullptr;
    m_savedColumn = builderSidePanel(columnsHost, m_tr, QStringLiteral("Saqlangan panellar"),
                                     QStringLiteral("widgetPanelSavedColumn"), savedBody);
    m_searchInput = new QLineEdit(m_savedColumn);
    m_searchInput->setObjectName(QStringLiteral("widgetPanelSearch"));
    m_searchInput->addAction(AppStyle::icon(QStringLiteral("search"), AppColors::mutedText, 18),
                             QLineEdit::LeadingPosition);
    bindPlaceholder(*m_searchInput, m_tr, QStringLiteral("Qidirish..."));
    connect(m_searchInput, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_searchText = text;
        renderPalette();
    });
    savedBody->addWidget(m_searchInput);
    auto* savedScroll = framelessScroll(m_savedColumn);
    auto* savedHost = new QWidget(savedScroll);
    m_savedList = flushColumn(savedHost, 8);
    m_savedList->addStretch();
    savedScroll->setWidget(savedHost);
    savedBody->addWidget(savedScroll, 1);

    // The editor of one panel.
    m_editorScroll = framelessScroll(columnsHost, QStringLiteral("widgetPanelEditor"));
    auto* editor = new QWidget(m_editorScroll);
    auto* editorLayout = insetColumn(editor, 4, 0, 10);
    auto* headingRow = new QHBoxLayout();
    QLabel* headingIcon = iconGlyph(editor, QStringLiteral("dashboard_customize"), editor_colours::blue, 22);
    headingRow->addWidget(headingIcon);
    m_heading = new QLabel(editor);
    m_heading->setObjectName(QStringLiteral("widgetPanelEditorHeading"));
    makeBold(*m_heading);
    headingRow->addWidget(m_heading, 1);
    editorLayout->addLayout(headingRow);

    m_inputs = new QBoxLayout(QBoxLayout::TopToBottom);
    m_inputs->setSpacing(10);
    m_nameInput = new QLineEdit(editor);
    m_nameInput->setObjectName(QStringLiteral("widgetPanelName"));
    QVBoxLayout* nameColumn = builderInputColumn(editor, m_tr, QStringLiteral("Panel nomi"), m_nameInput);
    nameColumn->addStretch();
    m_inputs->addLayout(nameColumn, 1);
    m_descriptionInput = new QPlainTextEdit(editor);
    m_descriptionInput->setObjectName(QStringLiteral("widgetPanelDescription"));
    m_descriptionInput->setFixedHeight(m_nameInput->sizeHint().height() * 2 + 8);
    m_descriptionInput->setTabChangesFocus(true);
    m_inputs->addLayout(builderInputColumn(editor, m_tr, QStringLiteral("Tavsif"), m_descriptionInput), 1);
    editorLayout->addLayout(m_inputs);

    auto* caption = new QLabel(editor);
    makeBold(*caption);
    bindText(*caption, m_tr, QStringLiteral("Joylashuvni tanlang"));
    editorLayout->addWidget(caption);
    for (const WidgetPanelRow& row : widgetPanelRows()) {
        auto* rowLabel = new QLabel(editor);
        rowLabel->setProperty("muted", true);
        bindText(*rowLabel, m_tr, row.sizeLabel);
        editorLayout->addWidget(rowLabel);
        auto* slotRow = new QHBoxLayout();
        slotRow->setSpacing(row.compact ? 6 : 10);
        for (const QString& name : row.slotNames) {
            auto* frame = new ZoneFrame(editor);
            frame->setObjectName(QStringLiteral("widgetSlot_") + name);
            frame->setProperty("slotName", name);
            frame->setProperty("compact", row.compact);
            frame->setMinimumHeight(row.compact ? 88 : 116);
            frame->setMinimumWidth(0);
            frame->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            QVBoxLayout* inner = paddedColumn(frame, row.compact ? 6 : 12, row.compact ? 2 : 6);
            auto* icon = new QLabel(frame);
            icon->setObjectName(QStringLiteral("slotIcon"));
            inner->addWidget(icon, 0, Qt::AlignHCenter);
            auto* title = plainLabel(QString(), frame, QStringLiteral("slotTitle"), LabelWrap::Words);
            title->setAlignment(Qt::AlignCenter);
            inner->addWidget(title);
            auto* hint = new QLabel(frame);
            hint->setObjectName(QStringLiteral("slotHint"));
            hint->setAlignment(Qt::AlignCenter);
            hint->setWordWrap(true);
            hint->setProperty("muted", true);
            inner->addWidget(hint);
            connect(frame, &ZoneFrame::tapped, this, [this, name] {
                if (!widget(slotValue(name)))
                    return;
                m_slots.removeIf([&name](const std::pair<QString, QString>& entry) { return entry.first == name; });
                renderSlots();
            });
            m_slotFrames.insert(name, frame);
            slotRow->addWidget(frame, 1);
        }
        editorLayout->addLayout(slotRow);
    }
    auto* hint = new QLabel(editor);
    hint->setWordWrap(true);
    hint->setProperty("muted", true);
    bindText(*hint, m_tr,
             QStringLiteral("Widgetni o‘ng tomondan tortib istalgan joyga qo‘ying. Joydagi widgetni bosib olib "
                            "tashlashingiz mumkin."));
    editorLayout->addWidget(hint);
    editorLayout->addStretch();
    m_editorScroll->setWidget(editor);

    // The palette of report kinds.
    QVBoxLayout* paletteBody = nullptr;
    m_paletteColumn = builderSidePanel(columnsHost, m_tr, QStringLiteral("Widgetlar"),
                                       QStringLiteral("widgetPanelPaletteColumn"), paletteBody);
    auto* paletteScroll = framelessScroll(m_paletteColumn);
    auto* paletteHost = new QWidget(paletteScroll);
    m_paletteList = flushColumn(paletteHost, 8);
    for (const WidgetPaletteEntry& entry : m_palette) {
        QWidget* tile = makeWidgetTile(entry, paletteHost);
        m_paletteTiles.append(tile);
        m_paletteList->addWidget(tile);
    }
    m_paletteList->addStretch();
    paletteScroll->setWidget(paletteHost);
    paletteBody->addWidget(paletteScroll, 1);

    m_stack->addWidget(body);
    arrangeColumns();
    renderHeading();
    renderSlots();
    setSaving(false);
}

QWidget* WidgetPanelBuilderPage::makeWidgetTile(const WidgetPaletteEntry& entry, QWidget* parent) {
    auto* tile = new ZoneFrame(parent);
    tile->setObjectName(QStringLiteral("widgetTile_") + entry.key);
    tile->setLook(Qt::white, AppColors::border, 1);
    tile->setCursor(Qt::OpenHandCursor);
    auto* layout = insetRow(tile, 10, 8);
    QLabel* icon = iconGlyph(tile, entry.icon, entry.color, 24);
    layout->addWidget(icon);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    auto* title = plainLabel(m_tr.text(entry.title), tile, QStringLiteral("widgetTileTitle"), LabelWrap::Words);
    makeBold(*title);
    texts->addWidget(title);
    // Wrapped rather than cut: a description cut mid-word told nothing of what the widget shows.
    auto* description =
        plainLabel(m_tr.text(entry.description), tile, QStringLiteral("widgetTileDescription"), LabelWrap::Words);
    description->setProperty("muted", true);
    texts->addWidget(description);
    layout->addLayout(texts, 1);
    QLabel* handle = iconGlyph(tile, QStringLiteral("drag_indicator"), kBuilderGrey, 20);
    layout->addWidget(handle);
    followLanguage(*tile, m_tr, [this, title, description, entry] {
        title->setText(m_tr.text(entry.title));
        description->setText(m_tr.text(entry.description));
    });
    return tile;
}

void WidgetPanelBuilderPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrangeColumns();
}

void WidgetPanelBuilderPage::arrangeColumns() {
    const bool wide = width() >= kBuilderWideFrom;
    const bool sideBySide = m_editorScroll->width() > kBuilderInputsSideBySideFrom;
    m_inputs->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    if (wide == m_wide && m_columns->count() > 0)
        return;
    m_wide = wide;
    m_columns->removeWidget(m_savedColumn);
    m_columns->removeWidget(m_editorScroll);
    m_columns->removeWidget(m_paletteColumn);
    if (wide) {
        m_columns->setDirection(QBoxLayout::LeftToRight);
        m_savedColumn->setMinimumHeight(0);
        m_savedColumn->setMaximumHeight(QWIDGETSIZE_MAX);
        m_savedColumn->setFixedWidth(285);
        m_paletteColumn->setMinimumHeight(0);
        m_paletteColumn->setMaximumHeight(QWIDGETSIZE_MAX);
        m_paletteColumn->setFixedWidth(300);
        m_editorScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_editorScroll->setMinimumHeight(0);
        m_columns->addWidget(m_savedColumn);
        m_columns->addWidget(m_editorScroll, 1);
        m_columns->addWidget(m_paletteColumn);
    } else {
        m_columns->setDirection(QBoxLayout::TopToBottom);
        m_savedColumn->setMinimumWidth(0);
        m_savedColumn->setMaximumWidth(QWIDGETSIZE_MAX);
        m_savedColumn->setFixedHeight(430);
        m_paletteColumn->setMinimumWidth(0);
        m_paletteColumn->setMaximumWidth(QWIDGETSIZE_MAX);
        m_paletteColumn->setFixedHeight(560);
        // In one column the outer area scrolls; the editor shows whole.
        m_editorScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_editorScroll->setMinimumHeight(m_editorScroll->widget()->sizeHint().height());
        m_columns->addWidget(m_editorScroll);
        m_columns->addWidget(m_savedColumn);
        m_columns->addWidget(m_paletteColumn);
    }
}

QCoro::Task<void> WidgetPanelBuilderPage::load() {
    QPointer<WidgetPanelBuilderPage> self(this);
    std::optional<QList<boost::json::object>> panels;
    try {
        QCoro::Task<QList<boost::json::object>> reading = m_service.getPanelsToEdit(m_businessId);
        panels = co_await reading;
    } catch (const std::exception& error) {
        // The page then works as for a business without panels; its first save reads the
        // stored list again, so that the list it sends does not replace panels it never saw.
        logFailure(QStringLiteral("widget panels not read"), error);
    }
    if (!self)
        co_return;
    if (panels)
        m_stored.loaded(std::move(*panels));
    else
        m_stored.failed();
    renderSaved();
    m_stack->setCurrentIndex(1);
}

const QList<boost::json::object>& WidgetPanelBuilderPage::panels() const {
    static const QList<boost::json::object> none;
    return m_stored.canSave() ? m_stored.value() : none;
}

void WidgetPanelBuilderPage::renderHeading() {
    m_heading->setText(m_tr.text(m_currentId ? QStringLiteral("Widgetli sahifani tahrirlash")
                                             : QStringLiteral("Yangi widgetli sahifa")));
}

void WidgetPanelBuilderPage::renderSaved() {
    retireLayoutItems(*m_savedList);
    for (int index = 0; index < panels().size(); ++index)
        m_savedList->addWidget(makeSavedTile(panels().at(index), index));
    m_savedList->addStretch();
}

QWidget* WidgetPanelBuilderPage::makeSavedTile(const boost::json::object& panel, int index) {
    auto* tile = new ZoneFrame(m_savedList->parentWidget());
    tile->setObjectName(QStringLiteral("widgetPanelSavedTile"));
    tile->setProperty("panelIndex", index);
    tile->setCursor(Qt::PointingHandCursor);
    const QString id = widgetPanelText(panel, "id");
    const bool current = m_currentId && *m_currentId == id;
    tile->setProperty("current", current);
    tile->setLook(current ? editor_colours::lightBlue : Qt::white, current ? editor_colours::blue : AppColors::border,
                  current ? 2 : 1);
    auto* layout = insetRow(tile, 10, 8);
    QLabel* icon = iconGlyph(tile, QStringLiteral("dashboard"), editor_colours::blue, 22);
    layout->addWidget(icon);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    const QString name = widgetPanelText(panel, "name");
    auto* title = plainLabel(name.isEmpty() ? m_tr.text(QStringLiteral("Panel")) : name, tile,
                             QStringLiteral("widgetPanelSavedName"));
    makeBold(*title);
    texts->addWidget(title);
    const QString description = widgetPanelText(panel, "description");
    if (!description.isEmpty()) {
        auto* line = plainLabel(description, tile, QStringLiteral("widgetPanelSavedDescription"), LabelWrap::Words);
        line->setProperty("muted", true);
        line->setMaximumHeight(line->fontMetrics().lineSpacing() * 2);
        texts->addWidget(line);
    }
    layout->addLayout(texts, 1);
    QLabel* edit = iconGlyph(tile, QStringLiteral("edit"), kBuilderGrey, 18);
    layout->addWidget(edit);
    connect(tile, &ZoneFrame::tapped, this, [this, index] {
        if (index < panels().size())
            editPanel(panels().at(index));
    });
    return tile;
}

void WidgetPanelBuilderPage::renderSlots() {
    for (auto found = m_slotFrames.cbegin(); found != m_slotFrames.cend(); ++found) {
        ZoneFrame* frame = found.value();
        const bool compact = frame->property("compact").toBool();
        auto* icon = frame->findChild<QLabel*>(QStringLiteral("slotIcon"));
        auto* title = frame->findChild<QLabel*>(QStringLiteral("slotTitle"));
        auto* hint = frame->findChild<QLabel*>(QStringLiteral("slotHint"));
        const int iconSize = compact ? 20 : 30;
        const WidgetPaletteEntry* entry = widget(slotValue(found.key()));
        if (found.key() == m_hoveredSlot) {
            frame->setLook(editor_colours::lightBlue, editor_colours::blue, 2);
            frame->setProperty("look", QStringLiteral("dragOver"));
        } else if (entry) {
            QColor tint = entry->color;
            tint.setAlpha(30);
            frame->setLook(tint, entry->color, 1);
            frame->setProperty("look", QStringLiteral("filled"));
        } else {
            frame->setLook(Qt::white, AppColors::border, 1);
            frame->setProperty("look", QStringLiteral("empty"));
        }
        if (entry) {
            AppStyle::setIcon(*icon, entry->icon, entry->color, iconSize);
            title->setText(m_tr.text(entry->title));
            hint->setText(m_tr.text(QStringLiteral("O‘chirish uchun bosing")));
            frame->setCursor(Qt::PointingHandCursor);
        } else {
            AppStyle::setIcon(*icon, QStringLiteral("add_circle_outline"), editor_colours::blue, iconSize);
            const auto row = std::find_if(widgetPanelRows().cbegin(), widgetPanelRows().cend(),
                                          [&](const WidgetPanelRow& r) { return r.slotNames.contains(found.key()); });
            title->setText(row == widgetPanelRows().cend() ? QString() : m_tr.text(row->sizeLabel));
            hint->setText(m_tr.text(QStringLiteral("Widgetni bu yerga torting")));
            frame->unsetCursor();
        }
    }
}

void WidgetPanelBuilderPage::renderPalette() {
    const QString search = m_searchText.toLower();
    for (int index = 0; index < m_paletteTiles.size(); ++index) {
        const bool shown = search.isEmpty() || m_tr.text(m_palette.at(index).title).toLower().contains(search) ||
                           m_palette.at(index).title.toLower().contains(search);
        m_paletteTiles.at(index)->setVisible(shown);
    }
}

void WidgetPanelBuilderPage::setSaving(bool saving) {
    m_saving = saving;
    m_saveButton->setEnabled(!saving);
    bindText(*m_saveButton, m_tr, saving ? QStringLiteral("Saqlanmoqda...") : QStringLiteral("Saqlash"));
}

QString WidgetPanelBuilderPage::slotValue(const QString& slot) const {
    for (const auto& [name, key] : m_slots) {
        if (name == slot)
            return key;
    }
    return {};
}

const WidgetPaletteEntry* WidgetPanelBuilderPage::widget(const QString& key) const {
    for (const WidgetPaletteEntry& entry : m_palette) {
        if (entry.key == key)
            return &entry;
    }
    return nullptr;
}

QString WidgetPanelBuilderPage::slotAt(const QPoint& globalPos) const {
    for (auto found = m_slotFrames.cbegin(); found != m_slotFrames.cend(); ++found) {
        ZoneFrame* frame = found.value();
        if (frame->isVisible() && frame->rect().contains(frame->mapFromGlobal(globalPos)))
            return found.key();
    }
    return {};
}

void WidgetPanelBuilderPage::newPanel() {
    m_currentId.reset();
    m_nameInput->clear();
    m_descriptionInput->clear();
    m_slots.clear();
    renderHeading();
    renderSaved();
    renderSlots();
}

void WidgetPanelBuilderPage::editPanel(const boost::json::object& panel) {
    QList<std::pair<QString, QString>> slots;
    QStringList taken;
    for (const auto& [name, value] : widgetPanelSlotEntries(panel)) {
        if (taken.contains(value))
            continue;
        taken.append(value);
        slots.append({name, value});
    }
    const QString id = widgetPanelText(panel, "id");
    m_currentId = panel.contains("id") && !panel.at("id").is_null() ? std::optional<QString>(id) : std::nullopt;
    m_nameInput->setText(widgetPanelText(panel, "name"));
    m_descriptionInput->setPlainText(widgetPanelText(panel, "description"));
    m_slots = std::move(slots);
    renderHeading();
    renderSaved();
    renderSlots();
}

void WidgetPanelBuilderPage::assign(const QString& slot, const QString& key) {
    for (const auto& [name, held] : m_slots) {
        if (held == key && name != slot) {
            toast(m_tr.text(QStringLiteral("Bu widget panelga allaqachon qo‘shilgan")), true);
            return;
        }
    }
    bool replaced = false;
    for (auto& [name, held] : m_slots) {
        if (name == slot) {
            held = key;
            replaced = true;
        }
    }
    if (!replaced)
        m_slots.append({slot, key});
    renderSlots();
}

QCoro::Task<void> WidgetPanelBuilderPage::save() {
    if (m_saving)
        co_return;
    const QString name = m_nameInput->text().trimmed();
    if (name.isEmpty()) {
        toast(m_tr.text(QStringLiteral("Panel nomini kiriting")), true);
        co_return;
    }
    const QDateTime now = m_now();
    const QString id = m_currentId.value_or(QStringLiteral("widget_panel_") + QString::number(now.toMSecsSinceEpoch()));
    boost::json::object slots;
    for (const auto& [slot, key] : m_slots)
        slots[toolkit::json::toJsonString(slot)] = toolkit::json::toJsonString(key);
    boost::json::object record;
    record["id"] = toolkit::json::toJsonString(id);
    record["name"] = toolkit::json::toJsonString(name);
    record["description"] = toolkit::json::toJsonString(m_descriptionInput->toPlainText().trimmed());
    record["slots"] = std::move(slots);
    record["updatedAt"] = toolkit::json::toJsonString(now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
    setSaving(true);
    QPointer<WidgetPanelBuilderPage> self(this);
    if (!m_stored.canSave()) {
        std::exception_ptr readFailure;
        QList<boost::json::object> panels;
        try {
            QCoro::Task<QList<boost::json::object>> reading = m_service.getPanelsToEdit(m_businessId);
            panels = co_await reading;
        } catch (...) {
            readFailure = std::current_exception();
        }
        if (!self)
            co_return;
        if (readFailure) {
            setSaving(false);
            toast(m_tr.text(QStringLiteral("Saqlashda xatolik: ")) + saveFailureText(readFailure), true);
            co_return;
        }
        m_stored.loaded(std::move(panels));
    }
    QList<boost::json::object>& stored = m_stored.value();
    const auto found = std::find_if(stored.begin(), stored.end(), [&id](const boost::json::object& panel) {
        return widgetPanelText(panel, "id") == id;
    });
    const bool added = found == stored.end();
    if (added)
        stored.append(record);
    else
        *found = record;
    renderSaved();

    std::exception_ptr failure;
    try {
        QCoro::Task<void> sending = m_service.savePanels(m_businessId, stored);
        co_await sending;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    setSaving(false);
    if (failure) {
        // A new panel the server did not take leaves the list again, so that saving it once
        // more sends it once, not a second copy under another id.
        if (added && m_stored.canSave()) {
            m_stored.value().removeIf(
                [&id](const boost::json::object& panel) { return widgetPanelText(panel, "id") == id; });
            renderSaved();
        }
        toast(m_tr.text(QStringLiteral("Saqlashda xatolik: ")) + saveFailureText(failure), true);
        co_return;
    }
    m_currentId = id;
    renderHeading();
    renderSaved();
    toast(m_tr.text(QStringLiteral("Widget panel saqlandi")), false);
}

void WidgetPanelBuilderPage::toast(const QString& message, bool error) {
    if (!isVisible())
        return;
    NoticeBar::show(this, QString(), message, error ? NoticeBar::kRed : NoticeBar::kGreen, NoticeBar::Edge::Top,
                    std::chrono::milliseconds(3000), QStringLiteral("widgetPanelNotice"));
}

}  // namespace kavsar::role_dashboards
