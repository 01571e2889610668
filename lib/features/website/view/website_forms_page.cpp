#include "features/website/view/website_forms_page.h"

#include "core/repositories/failure_text.h"
#include "core/translation/tr.h"
#include "kit/style/app_style.h"
#include "kit/style/bold_font.h"
#include "kit/style/plain_label.h"
#include "kit/style/sized_font.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::website {

namespace {

Q_LOGGING_CATEGORY(lcWebsiteForms, "kavsar.website.forms")

const QString kEmptySchema = QStringLiteral("{\"fields\":[]}");

QLabel* formLabel(const QString& text, QWidget* parent, bool bold = false) {
    auto* label = plainLabel(text, parent, LabelWrap::Words);
    if (bold) {
        makeBold(*label);
    }
    return label;
}

QScrollArea* scrollingColumn(QWidget* parent, QVBoxLayout*& column) {
    auto* scroll = framelessScroll(parent);
    auto* canvas = new QWidget(scroll);
    column = paddedColumn(canvas, 16, 10);
    scroll->setWidget(canvas);
    return scroll;
}

QFrame* card(QWidget* parent, const QString& name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setProperty("websiteCard", true);
    return frame;
}

// One row of the forms tab: an icon, a title and a line under it.
QWidget* listRow(const QString& icon, const QString& title, const QString& line, const QString& name, QWidget* parent) {
    auto* row = card(parent, name);
    auto* layout = new QHBoxLayout(row);
    auto* glyph = iconGlyph(row, icon, QColor(0x15, 0x5E, 0xEF), 24);
    layout->addWidget(glyph);
    auto* texts = new QVBoxLayout;
    auto* titleLabel = formLabel(title, row, true);
    titleLabel->setObjectName(name + QStringLiteral("Title"));
    texts->addWidget(titleLabel);
    auto* lineLabel = formLabel(line, row);
    lineLabel->setObjectName(name + QStringLiteral("Line"));
    lineLabel->setProperty("muted", true);
    texts->addWidget(lineLabel);
    layout->addLayout(texts, 1);
    return row;
}

QString labelOr(const WebsiteRecord& record, std::string_view fallbackKey) {
    const QString label = recordText(record, "label");
    return label.isEmpty() ? recordText(record, fallbackKey) : label;
}

// Where a form's answers go, by its name; a kind this program does not know yet is shown as sent.
QString destinationName(const Tr& tr, const QString& code) {
    if (code.isEmpty())
        return code;
    const QString key = QStringLiteral("website.destination.") + code.toLower();
    const QString name = tr.text(key);
    return name == key ? code : name;
}

}  // namespace

WebsiteFormsPage::WebsiteFormsPage(ApiClient& client, const Tr& tr, QString websiteId, std::function<void()> onBack,
                                   QWidget* parent)
    : QWidget(parent), m_service(client), m_tr(tr), m_websiteId(std::move(websiteId)) {
    setObjectName(QStringLiteral("websiteFormsPage"));
    auto* outer = flushColumn(this);
    m_screens = new QStackedWidget(this);
    outer->addWidget(m_screens);
    m_screens->addWidget(progressRing(m_screens, QStringLiteral("websiteFormsLoading")));

    auto* shown = new QWidget(m_screens);
    auto* column = flushColumn(shown);
    auto* bar = new QWidget(shown);
    auto* barRow = insetRow(bar, QMargins(12, 8, 16, 8));
    if (onBack) {
        QToolButton* back = iconToolButton(bar, QStringLiteral("websiteFormsBack"), QStringLiteral("arrow_back"),
                                           QColor(0x1F, 0x29, 0x37), 22, tr, QStringLiteral("Orqaga"));
        connect(back, &QToolButton::clicked, this, std::move(onBack));
        barRow->addWidget(back);
    }
    auto* title = new QLabel(bar);
    scaleFont(*title, 1.2, true);
    bindText(*title, tr, QStringLiteral("Forms va ma’lumotlar"));
    barRow->addWidget(title, 1);
    column->addWidget(bar);
    m_tabs = new QTabWidget(shown);
    m_tabs->setObjectName(QStringLiteral("websiteFormsTabs"));
    column->addWidget(m_tabs, 1);

    QVBoxLayout* formsColumn = nullptr;
    m_tabs->addTab(scrollingColumn(m_tabs, formsColumn), QString());
    m_errorLabel = new QLabel(formsColumn->parentWidget());
    m_errorLabel->setObjectName(QStringLiteral("websiteFormsError"));
    m_errorLabel->setTextFormat(Qt::PlainText);
    m_errorLabel->setWordWrap(true);
    m_errorLabel->hide();
    formsColumn->addWidget(m_errorLabel);
    auto* creator = card(formsColumn->parentWidget(), QStringLiteral("websiteCollectionCard"));
    auto* creatorColumn = new QVBoxLayout(creator);
    auto* heading = new QLabel(creator);
    heading->setFont(title->font());
    bindText(*heading, tr, QStringLiteral("Yangi collection"));
    creatorColumn->addWidget(heading);
    auto* fieldsRow = new QHBoxLayout;
    auto* fields = new QVBoxLayout;
    const auto labelled = [&](const QString& key, QWidget* field) {
        auto* label = new QLabel(creator);
        bindText(*label, tr, key);
        fields->addWidget(label);
        fields->addWidget(field);
    };
    m_keyField = new QLineEdit(creator);
    m_keyField->setObjectName(QStringLiteral("websiteCollectionKey"));
    labelled(QStringLiteral("website.key"), m_keyField);
    m_nameField = new QLineEdit(creator);
    m_nameField->setObjectName(QStringLiteral("websiteCollectionName"));
    labelled(QStringLiteral("Nomi"), m_nameField);
    m_schemaField = new QPlainTextEdit(creator);
    m_schemaField->setObjectName(QStringLiteral("websiteCollectionSchema"));
    m_schemaField->setPlainText(kEmptySchema);
    m_schemaField->setTabChangesFocus(true);
    m_schemaField->setFixedHeight(5 * m_schemaField->fontMetrics().lineSpacing() + 12);
    labelled(QStringLiteral("website.collection_schema"), m_schemaField);
    fieldsRow->addLayout(fields, 1);
    auto* create = roleButton(QString(), creator, QStringLiteral("websiteCollectionCreate"), ButtonRole::primary);
    AppStyle::setIcon(*create, QStringLiteral("add"), Qt::white, 18);
    bindText(*create, tr, QStringLiteral("Yaratish"));
    connect(create, &QPushButton::clicked, this, [this] { _create(); });
    m_createButton = create;
    fieldsRow->addWidget(create, 0, Qt::AlignBottom);
    creatorColumn->addLayout(fieldsRow);
    formsColumn->addWidget(creator);
    m_formRows = new QVBoxLayout;
    m_formRows->setSpacing(8);
    formsColumn->addLayout(m_formRows);
    formsColumn->addStretch();

    QVBoxLayout* dataColumn = nullptr;
    m_tabs->addTab(scrollingColumn(m_tabs, dataColumn), QString());
    m_dataCards = new QVBoxLayout;
    m_dataCards->setSpacing(8);
    dataColumn->addLayout(m_dataCards);
    dataColumn->addStretch();
    m_screens->addWidget(shown);
    followLanguage(*this, tr, [this] {
        m_tabs->setTabText(0, m_tr.text(QStringLiteral("website.forms")));
        m_tabs->setTabText(1, m_tr.text(QStringLiteral("Ma’lumotlar")));
        redraw();
    });
    _load();
}

void WebsiteFormsPage::setError(std::optional<QString> text) {
    m_error = std::move(text);
    m_errorLabel->setVisible(m_error.has_value());
    m_errorLabel->setText(m_error.value_or(QString()));
}

QCoro::Task<void> WebsiteFormsPage::_load() {
    const QPointer<WebsiteFormsPage> self(this);
    try {
        auto readingForms = m_service.forms(m_websiteId);
        QList<WebsiteRecord> forms = co_await readingForms;
        if (!self)
            co_return;
        auto readingCollections = m_service.collections(m_websiteId);
        QList<WebsiteRecord> collections = co_await readingCollections;
        if (!self)
            co_return;
        m_forms = std::move(forms);
        m_collections = std::move(collections);
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        setError(ownOrShownReason(error));
    }
    m_loading = false;
    redraw();
}

QCoro::Task<void> WebsiteFormsPage::_create() {
    const QString key = m_keyField->text().trimmed();
    const QString name = m_nameField->text().trimmed();
    if (key.isEmpty() || name.isEmpty() || m_creating)
        co_return;
    const QString schema = m_schemaField->toPlainText();
    try {
        toolkit::json::parse(schema.toStdString());
    } catch (const std::exception& error) {
        // The reader's own words name offsets and tokens; the owner is told what to mend.
        qCWarning(lcWebsiteForms).noquote() << "collection schema is not JSON:" << error.what();
        setError(m_tr.text(QStringLiteral("website.schema_invalid")));
        co_return;
    }
    const QPointer<WebsiteFormsPage> self(this);
    // One collection at a time: a second press while the first is out would create it twice.
    m_creating = true;
    m_createButton->setEnabled(false);
    try {
        auto creating = m_service.createCollection(m_websiteId, key, name, schema);
        co_await creating;
        if (!self)
            co_return;
        m_keyField->clear();
        m_nameField->clear();
        setError(std::nullopt);
        m_creating = false;
        m_createButton->setEnabled(true);
        auto reloading = _load();
        co_await reloading;
        co_return;
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        setError(ownOrShownReason(error));
    }
    m_creating = false;
    m_createButton->setEnabled(true);
}

void WebsiteFormsPage::redraw() {
    m_screens->setCurrentIndex(m_loading ? 0 : 1);
    for (QWidget* widget : std::as_const(m_drawn))
        delete widget;
    m_drawn.clear();
    QWidget* formsCanvas = m_formRows->parentWidget();
    for (const WebsiteRecord& form : std::as_const(m_forms)) {
        QWidget* row = listRow(QStringLiteral("description"), labelOr(form, "formKey"),
                               destinationName(m_tr, recordText(form, "destinationType")),
                               QStringLiteral("websiteFormRow"), formsCanvas);
        m_formRows->addWidget(row);
        m_drawn.append(row);
    }
    for (const WebsiteRecord& collection : std::as_const(m_collections)) {
        QWidget* row = listRow(QStringLiteral("table_chart"), labelOr(collection, "collectionKey"),
                               m_tr.text(QStringLiteral("Collection: ")) + recordText(collection, "collectionKey"),
                               QStringLiteral("websiteCollectionRow"), formsCanvas);
        m_formRows->addWidget(row);
        m_drawn.append(row);
    }
    QWidget* dataCanvas = m_dataCards->parentWidget();
    if (m_collections.isEmpty()) {
        auto* empty = card(dataCanvas, QStringLiteral("websiteNoCollections"));
        auto* layout = new QVBoxLayout(empty);
        auto* text = new QLabel(empty);
        text->setText(m_tr.text(QStringLiteral("Hozircha collection mavjud emas.")));
        layout->addWidget(text);
        m_dataCards->addWidget(empty);
        m_drawn.append(empty);
    }
    for (const WebsiteRecord& collection : std::as_const(m_collections)) {
        auto* item = card(dataCanvas, QStringLiteral("websiteDataCard"));
        auto* layout = new QHBoxLayout(item);
        auto* texts = new QVBoxLayout;
        auto* title = formLabel(recordText(collection, "label"), item, true);
        title->setObjectName(QStringLiteral("websiteDataCardTitle"));
        texts->addWidget(title);
        auto* line = formLabel(m_tr.text(QStringLiteral("Recordlar server API orqali yuklanadi")), item);
        line->setProperty("muted", true);
        texts->addWidget(line);
        layout->addLayout(texts, 1);
        auto* arrow = iconGlyph(item, QStringLiteral("chevron_right"), QColor(0x6B, 0x72, 0x80), 22);
        layout->addWidget(arrow);
        m_dataCards->addWidget(item);
        m_drawn.append(item);
    }
}

}  // namespace kavsar::website
