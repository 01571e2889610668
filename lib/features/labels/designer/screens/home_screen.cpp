#include "features/labels/designer/screens/home_screen.h"

#include "core/translation/tr.h"
#include "features/labels/designer/label_template_manager.h"
#include "features/labels/designer/provider/design_provider.h"
#include "features/labels/designer/widgets/canvas_area.h"
#include "features/labels/designer/widgets/paper_size_bar.h"
#include "features/labels/designer/widgets/property_panel.h"
#include "features/labels/designer/widgets/widget_palette.h"
#include "features/labels/widgets/label_page_title.h"
#include "features/labels/widgets/show_snack_bar.h"
#include "kit/style/bold_font.h"
#include "kit/style/dialog_result.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/translated_text.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcDesignerScreen, "kavsar.products.designer.screen")

namespace kavsar::labels {

namespace {

constexpr std::chrono::milliseconds kDesignerNoticeTime{2000};

void warnDesigner(const char* what, const std::exception& error) {
    qCWarning(lcDesignerScreen).noquote() << QString::fromUtf8(what) << QString::fromUtf8(error.what());
}

QPushButton* designerAction(const QString& objectName, const Tr& tr, const QString& key, QStyle::StandardPixmap icon,
                            QWidget* parent) {
    auto* button = new QPushButton(parent->style()->standardIcon(icon), QString(), parent);
    bindText(*button, tr, key);
    button->setObjectName(objectName);
    button->setFlat(true);
    return button;
}

// Deletes a template from the load dialog's list; the card goes once the store has let go
// of it, and stays when it could not.
QCoro::Task<void> deleteTemplateCard(const PersistentStorage& storage, QString id, QPointer<QDialog> dialog,
                                     std::shared_ptr<QList<LabelTemplate>> templates,
                                     std::shared_ptr<std::function<void()>> render) {
    LabelTemplateManager manager(storage);
    try {
        QCoro::Task<void> removing = manager.deleteTemplate(id);
        co_await std::move(removing);
    } catch (const std::exception& error) {
        warnDesigner("❌ Shablonni o'chirib bo'lmadi:", error);
        co_return;
    }
    if (!dialog || !*render)
        co_return;
    templates->removeIf([&id](const LabelTemplate& t) { return t.id == id; });
    (*render)();
}

}  // namespace

HomeScreen::HomeScreen(DesignProvider& provider, const PersistentStorage& storage, const Tr& tr, QWidget* parent)
    : QWidget(parent), m_provider(provider), m_tr(tr), m_storage(storage) {
    setObjectName(QStringLiteral("LabelDesignerScreen"));
    auto* layout = flushColumn(this);

    auto* bar = new QHBoxLayout();
    bar->addWidget(labelPageTitle(tr, QStringLiteral("Label Designer"), this, QStringLiteral("designerTitle")), 1);
    QPushButton* load =
        designerAction(QStringLiteral("templatesButton"), tr, QStringLiteral("Shablonlar"), QStyle::SP_DirIcon, this);
    QPushButton* save = designerAction(QStringLiteral("saveTemplateButton"), tr, QStringLiteral("Saqlash"),
                                       QStyle::SP_DialogSaveButton, this);
    auto* clear = new QToolButton(this);
    clear->setObjectName(QStringLiteral("clearCanvasButton"));
    clear->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    bindToolTip(*clear, tr, QStringLiteral("Clear Canvas"));
    bar->addWidget(load);
    bar->addWidget(save);
    bar->addWidget(clear);
    layout->addLayout(bar);
    connect(load, &QPushButton::clicked, this, [this] { showLoadDialog(); });
    connect(save, &QPushButton::clicked, this, [this] { showSaveDialog(); });
    connect(clear, &QToolButton::clicked, this, &HomeScreen::showClearDialog);

    // The three columns keep 900 pixels; a narrower window scrolls them sideways.
    auto* sideways = new QScrollArea(this);
    sideways->setWidgetResizable(true);
    sideways->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* row = new QWidget(sideways);
    row->setMinimumWidth(900);
    auto* columns = flushRow(row);
    auto* middle = new QWidget(row);
    auto* middleColumn = flushColumn(middle);
    middleColumn->addWidget(new PaperSizeBar(m_provider, tr, middle));
    middleColumn->addWidget(horizontalRule(middle));
    m_canvasArea = new CanvasArea(m_provider, middle);
    middleColumn->addWidget(m_canvasArea, 1);
    columns->addWidget(new WidgetPalette(m_provider, *m_canvasArea->canvas(), tr, row));
    columns->addWidget(middle, 1);
    columns->addWidget(new PropertyPanel(m_provider, tr, row));
    sideways->setWidget(row);
    layout->addWidget(sideways, 1);
}

void HomeScreen::showClearDialog() {
    auto* dialog = new AppDialog(m_tr.text(QStringLiteral("Clear Canvas?")), this);
    dialog->setObjectName(QStringLiteral("clearCanvasDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QVBoxLayout* column = dialog->content();
    column->addWidget(plainLabel(m_tr.text(QStringLiteral("This will remove all widgets from the canvas.")), dialog));
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* cancel = buttons->addButton(m_tr.text(QStringLiteral("Bekor qilish")), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    QPushButton* confirm = buttons->addButton(m_tr.text(QStringLiteral("Clear")), QDialogButtonBox::AcceptRole);
    confirm->setObjectName(QStringLiteral("clearButton"));
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::accepted, dialog, [this, dialog] {
        m_provider.clearCanvas();
        dialog->accept();
    });
    column->addWidget(buttons);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
}

QCoro::Task<void> HomeScreen::showSaveDialog() {
    auto* frame = new AppDialog(m_tr.text(QStringLiteral("Shablonni saqlash")), this);
    frame->setObjectName(QStringLiteral("saveTemplateDialog"));
    QVBoxLayout* column = frame->content();
    QPointer<QDialog> dialog = frame;
    auto* name = new QLineEdit(dialog);
    name->setObjectName(QStringLiteral("templateNameField"));
    const QString nameHint = m_tr.text(QStringLiteral("Shablon nomi (Masalan: 58x40 Katta)"));
    name->setPlaceholderText(nameHint);
    column->addWidget(plainLabel(nameHint, dialog));
    column->addWidget(name);
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* cancel = buttons->addButton(m_tr.text(QStringLiteral("Bekor qilish")), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    QPushButton* save = buttons->addButton(m_tr.text(QStringLiteral("Saqlash")), QDialogButtonBox::ActionRole);
    save->setObjectName(QStringLiteral("saveButton"));
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    connect(save, &QPushButton::clicked, dialog, [this, dialog, name, save] {
        saveTemplateOfDialog(dialog, name->text(), save);
    });
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    name->setFocus();
    DialogResult closed{dialog.data()};
    co_await closed;
    if (dialog)
        dialog->deleteLater();
}

QCoro::Task<void> HomeScreen::saveTemplateOfDialog(QPointer<QDialog> dialog, QString typed, QPointer<QPushButton> save) {
    const QString trimmed = typed.trimmed();
    if (trimmed.isEmpty())
        co_return;
    QPointer<HomeScreen> self(this);
    // A save in progress keeps the button from sending a second one.
    save->setEnabled(false);
    LabelTemplateManager manager(m_storage);
    bool saved = false;
    try {
        QCoro::Task<void> saving = manager.saveTemplate(trimmed, m_provider.getTemplateJson());
        co_await std::move(saving);
        saved = true;
    } catch (const std::exception& error) {
        warnDesigner("❌ Shablonni saqlab bo'lmadi:", error);
    }
    if (!self || !dialog)
        co_return;
    if (save)
        save->setEnabled(true);
    if (!saved)
        co_return;
    dialog->accept();
    showSnackBar(this, m_tr.text(QStringLiteral("%1 shabloni saqlandi! ✅")).arg(typed), kDesignerNoticeTime);
}

QCoro::Task<void> HomeScreen::showLoadDialog() {
    QPointer<HomeScreen> self(this);
    LabelTemplateManager manager(m_storage);
    auto templates = std::make_shared<QList<LabelTemplate>>();
    try {
        QCoro::Task<QList<LabelTemplate>> reading = manager.getTemplates();
        *templates = co_await std::move(reading);
    } catch (const std::exception& error) {
        warnDesigner("❌ Shablonlarni o'qib bo'lmadi:", error);
        co_return;
    }
    if (!self)
        co_return;
    auto* frame = new AppDialog(m_tr.text(QStringLiteral("Saqlangan shablonlar")), this);
    frame->setObjectName(QStringLiteral("loadTemplatesDialog"));
    QVBoxLayout* column = frame->content();
    QPointer<QDialog> dialog = frame;
    auto* box = new QScrollArea(dialog);
    box->setFixedSize(300, 400);
    box->setWidgetResizable(true);
    column->addWidget(box);
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* closeButton = buttons->addButton(m_tr.text(QStringLiteral("Yopish")), QDialogButtonBox::RejectRole);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    column->addWidget(buttons);

    auto render = std::make_shared<std::function<void()>>();
    *render = [this, dialog, box, templates, render] {
        auto* list = new QWidget();
        auto* cards = new QVBoxLayout(list);
        if (templates->isEmpty()) {
            QLabel* none =
                plainLabel(m_tr.text(QStringLiteral("Hozircha shablonlar yo'q")), list, QStringLiteral("noTemplates"));
            none->setAlignment(Qt::AlignCenter);
            cards->addWidget(none, 1);
        }
        for (const LabelTemplate& entry : *templates) {
            QFrame* card = panelFrame(list, QStringLiteral("templateCard"));
            auto* row = new QHBoxLayout(card);
            auto* open = new QPushButton(style()->standardIcon(QStyle::SP_FileIcon), entry.name, card);
            open->setObjectName(QStringLiteral("openTemplateButton"));
            open->setFlat(true);
            makeBold(*open);
            auto* remove = new QToolButton(card);
            remove->setObjectName(QStringLiteral("deleteTemplateButton"));
            remove->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
            remove->setToolTip(m_tr.text(QStringLiteral("O'chirish")));
            row->addWidget(open, 1);
            row->addWidget(remove);
            cards->addWidget(card);
            const LabelTemplate chosen = entry;
            connect(open, &QPushButton::clicked, dialog, [this, dialog, chosen] {
                try {
                    m_provider.loadDesignFromJson(chosen.templateJson);
                } catch (const std::exception& error) {
                    warnDesigner("❌ Shablonni yuklab bo'lmadi:", error);
                    return;
                }
                dialog->accept();
                showSnackBar(this, m_tr.text(QStringLiteral("%1 yuklandi")).arg(chosen.name), kDesignerNoticeTime);
            });
            const PersistentStorage* storage = &m_storage;
            connect(remove, &QToolButton::clicked, dialog, [storage, dialog, templates, render, chosen] {
                deleteTemplateCard(*storage, chosen.id, dialog, templates, render);
            });
        }
        cards->addStretch();
        QWidget* previous = box->takeWidget();
        box->setWidget(list);
        if (previous) {
            previous->hide();
            previous->deleteLater();
        }
    };
    (*render)();
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    DialogResult closed{dialog.data()};
    co_await closed;
    if (dialog)
        dialog->deleteLater();
    // The rendering step holds itself through its captures; let go of it with the dialog.
    *render = nullptr;
}

}  // namespace kavsar::labels
