#include "features/settings/branches/branch_dialogs.h"

#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "features/settings/branches/branch_service.h"
#include "features/settings/business/typed_number.h"
#include "kit/images/pick_image.h"
#include "kit/map/map_view.h"
#include "kit/style/app_style.h"
#include "kit/style/dialog_result.h"
#include "kit/style/open_until_accepted.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/dialog_buttons.h"
#include "kit/widgets/form_submit.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/line_field.h"
#include "kit/widgets/repolish.h"
#include "kit/widgets/toggle_switch.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace kavsar::settings {

namespace {

constexpr int kBranchMapHeight = 250;
const QColor kBranchBlue = QColor::fromRgb(0x19, 0x76, 0xD2);

// A map on `point` whose taps move the point and its pin.
MapView* pointMap(const QUrl& tilesBase, GeoPoint* point, QWidget* parent) {
    auto* map = new MapView(tilesBase, *point, BranchDialogHelper::kStartZoom, true, parent);
    map->setObjectName(QStringLiteral("branchMap"));
    map->setFixedHeight(kBranchMapHeight);
    map->setMarker(*point);
    QObject::connect(map, &MapView::pointPicked, map, [map, point](GeoPoint picked) {
        *point = picked;
        map->setMarker(picked);
    });
    return map;
}

QLabel* sectionTitle(const QString& text, QWidget* parent) {
    QLabel* title = plainLabel(text.toUpper(), parent);
    QFont font = title->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 0.85);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    title->setFont(font);
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, kBranchBlue);
    title->setPalette(palette);
    return title;
}

// An outlined field with a leading icon and its label inside, and an optional suffix text.
QLineEdit* inputField(const QString& label, const QIcon& icon, const QString& name, QWidget* parent,
                      const QString& suffix = {}) {
    auto* field = lineField(parent, name, label);
    field->setToolTip(label);
    field->addAction(icon, QLineEdit::LeadingPosition);
    if (!suffix.isEmpty()) {
        QLabel* unit = plainLabel(suffix, field);
        auto* row = new QHBoxLayout(field);
        row->setContentsMargins(0, 0, 10, 0);
        row->addStretch();
        row->addWidget(unit);
    }
    return field;
}

// A tile that shows the picked picture, or an add-photo sign over its label until one is picked.
class ImagePickerTile : public QToolButton {
public:
    ImagePickerTile(const QString& label, const QString& name, QWidget* parent) : QToolButton(parent), m_label(label) {
        setObjectName(name);
        setFixedHeight(100);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        render();
    }

    void setFile(const QFileInfo& file) {
        m_file = file.absoluteFilePath();
        render();
    }
    const std::optional<QString>& file() const { return m_file; }

private:
    void render() {
        if (m_file) {
            const QPixmap picture(*m_file);
            setText(QString());
            setIcon(QIcon(picture.scaled(QSize(240, 92), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
                              .copy(0, 0, 240, 92)));
            setIconSize(QSize(240, 92));
            return;
        }
        setText(m_label);
        setIcon(AppStyle::icon(QStringLiteral("add_photo_alternate"), QColor(0x9E, 0x9E, 0x9E), 32));
        setIconSize(QSize(32, 32));
    }

    QString m_label;
    std::optional<QString> m_file;
};

// The picked file replaces the tile's; a cancelled choice leaves it as it was.
QCoro::Task<void> pickInto(ImagePickerTile* tile) {
    QPointer<QToolButton> alive(tile);
    const std::optional<QFileInfo> picked = co_await BranchDialogHelper::pickImage(tile);
    if (alive && picked)
        tile->setFile(*picked);
}

ToggleSwitch* buttonSwitch(const QString& text, bool on, const QString& name, QWidget* parent) {
    auto* toggle = new ToggleSwitch(text, parent);
    toggle->setObjectName(name);
    toggle->setChecked(on);
    return toggle;
}

// The form's send for submitForm: a branch the server took becomes the dialog's result.
std::function<QCoro::Task<std::optional<QString>>()> sendChosen(const SendBranch& send, BranchDto dto,
                                                                std::shared_ptr<std::optional<BranchDto>> chosen) {
    return [send, dto, chosen]() -> QCoro::Task<std::optional<QString>> {
        auto sending = send(dto);
        std::optional<QString> failure = co_await std::move(sending);
        if (!failure)
            *chosen = dto;
        co_return failure;
    };
}

// Where a branch dialog starts from: the device's position, when it gives one, and the business.
struct DialogStart {
    std::optional<GeoPoint> device;
    QString businessId;
};

// None when the screen has gone meanwhile.
QCoro::Task<std::optional<DialogStart>> startDialog(QPointer<QWidget> shown, BranchService& service) {
    const std::optional<GeoPoint> device = co_await service.determineCurrentPosition();
    const QString businessId = co_await service.getBusinessId();
    if (!shown)
        co_return std::nullopt;
    co_return DialogStart{device, businessId};
}

// What the dialog's send stored in `chosen`, once the dialog is accepted; none otherwise.
QCoro::Task<std::optional<BranchDto>> chosenOnAccept(QDialog* dialog,
                                                     std::shared_ptr<std::optional<BranchDto>> chosen) {
    QCoro::Task<bool> answering = openUntilAccepted(dialog);
    const bool accepted = co_await answering;
    if (!accepted)
        co_return std::nullopt;
    std::optional<BranchDto> dto = *chosen;
    co_return dto;
}

// A branch dialog, gone once it closes.
AppDialog* branchDialog(const QString& title, const QString& name, QWidget* shown) {
    auto* dialog = new AppDialog(title, shown);
    dialog->setObjectName(name);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    return dialog;
}

// The branch as it stands on the map, before the settings of a dialog that has them.
BranchDto placedBranch(const QString& businessId, const GeoPoint& point, const QString& name) {
    BranchDto dto;
    dto.businessId = businessId;
    dto.latitude = point.latitude;
    dto.longitude = point.longitude;
    dto.name = name;
    return dto;
}

// A built branch dialog: the button that sends it, and the branch it sends (none while what
// was typed cannot be sent, the dialog then saying why where it says anything).
struct BranchForm {
    AppDialog* dialog;
    QPushButton* confirm;
    std::function<std::optional<BranchDto>()> filled;
};
using BuildBranchForm = std::function<BranchForm(const DialogStart&, QWidget* shown, const BranchDialogContext&)>;

// What the add and the edit dialogs share: the wait for where they start, then each click of
// the button sends what it holds, and the branch the server took is the answer once the
// dialog is accepted.
QCoro::Task<std::optional<BranchDto>> runBranchDialog(QWidget* screen, BranchDialogContext context, SendBranch send,
                                                      BuildBranchForm build) {
    QPointer<QWidget> shown(screen);
    QCoro::Task<std::optional<DialogStart>> starting = startDialog(shown, context.service);
    const std::optional<DialogStart> start = co_await starting;
    if (!start)
        co_return std::nullopt;
    const BranchForm form = build(*start, shown, context);
    auto chosen = std::make_shared<std::optional<BranchDto>>();
    QObject::connect(form.confirm, &QPushButton::clicked, form.dialog, [form, chosen, send] {
        std::optional<BranchDto> dto = form.filled();
        if (dto)
            submitForm(*form.dialog, *form.confirm, sendChosen(send, std::move(*dto), chosen));
    });
    QCoro::Task<std::optional<BranchDto>> answering = chosenOnAccept(form.dialog, chosen);
    std::optional<BranchDto> dto = co_await answering;
    co_return dto;
}

// The add dialog: a name and a point on the map.
BranchForm addBranchForm(const DialogStart& start, QWidget* shown, const BranchDialogContext& context) {
    Tr& tr = context.service.tr();
    auto point = std::make_shared<GeoPoint>(
        start.device.value_or(GeoPoint{BranchDialogHelper::kStartLatitude, BranchDialogHelper::kStartLongitude}));

    AppDialog* dialog = branchDialog(tr.text(QStringLiteral("add_branch")), QStringLiteral("addBranchDialog"), shown);
    dialog->setMinimumWidth(480);
    auto* name = lineField(dialog, QStringLiteral("branchNameField"), tr.text(QStringLiteral("Branch Name")));
    dialog->content()->addWidget(name);
    dialog->content()->addWidget(pointMap(context.tilesBase, point.get(), dialog));
    QPushButton* add = addCancelAndConfirm(*dialog, *dialog->content(),
                                           {tr.text(QStringLiteral("Cancel")), QStringLiteral("addBranchCancel")},
                                           {tr.text(QStringLiteral("add")), QStringLiteral("addBranchAdd")});
    const auto filled = [name, point, businessId = start.businessId]() -> std::optional<BranchDto> {
        // A name of blanks counts: only an empty one keeps the dialog open.
        if (name->text().isEmpty())
            return std::nullopt;
        return placedBranch(businessId, *point, name->text());
    };
    return {dialog, add, filled};
}

// The edit dialog: the branch with its trade settings, pictures, contacts and point.
BranchForm editBranchForm(const Branch& branch, const DialogStart& start, QWidget* shown,
                          const BranchDialogContext& context) {
    Tr& tr = context.service.tr();
    const NumFormatConfig format = context.formats.currentConfig();
    auto point = std::make_shared<GeoPoint>(GeoPoint{
        branch.latitude.value_or(start.device ? start.device->latitude : BranchDialogHelper::kStartLatitude),
        branch.longitude.value_or(start.device ? start.device->longitude : BranchDialogHelper::kStartLongitude),
    });

    AppDialog* dialog =
        branchDialog(tr.text(QStringLiteral("Filialni tahrirlash")), QStringLiteral("editBranchDialog"), shown);
    dialog->setHeadingColor(kBranchBlue);
    dialog->setTitleIcon(QStringLiteral("edit_location_alt"), Qt::white);
    dialog->setFixedWidth(550);
    QScrollArea* scroll = framelessScroll(dialog);
    scroll->setMinimumHeight(460);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    column->setSpacing(10);
    scroll->setWidget(body);
    dialog->content()->addWidget(scroll, 1);

    column->addWidget(sectionTitle(tr.text(QStringLiteral("Umumiy ma'lumotlar")), body));
    auto* name =
        inputField(tr.text(QStringLiteral("Filial nomi")), AppStyle::icon(QStringLiteral("store"), kBranchBlue, 18),
                   QStringLiteral("branchNameField"), body);
    name->setText(branch.name);
    column->addWidget(name);

    column->addWidget(sectionTitle(tr.text(QStringLiteral("Savdo sozlamalari")), body));
    auto* tradePanel = new QFrame(body);
    tradePanel->setObjectName(QStringLiteral("branchTradePanel"));
    auto* trade = new QVBoxLayout(tradePanel);
    auto* discount = buttonSwitch(tr.text(QStringLiteral("Skidka ruxsati")), branch.activeDiscount,
                                  QStringLiteral("branchActiveDiscount"), tradePanel);
    QLabel* discountState = plainLabel(QString(), tradePanel, QStringLiteral("branchDiscountState"));
    auto* discountRow = new QHBoxLayout;
    discountRow->addWidget(iconGlyph(tradePanel, QStringLiteral("percent"), kBranchBlue, 20));
    auto* discountWords = new QVBoxLayout;
    discountWords->addWidget(discount);
    discountWords->addWidget(discountState);
    discountRow->addLayout(discountWords, 1);
    trade->addLayout(discountRow);
    auto* maxDiscount = inputField(tr.text(QStringLiteral("Maksimal skidka foizi")),
                                   AppStyle::icon(QStringLiteral("percent"), kBranchBlue, 18),
                                   QStringLiteral("branchMaxDiscount"), tradePanel, QStringLiteral("%"));
    maxDiscount->setText(typedDecimalText(branch.maxDiscountPercent, format));
    maxDiscount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    trade->addWidget(maxDiscount);
    QLabel* buttonsTitle = plainLabel(tr.text(QStringLiteral("Savdo oynasi tugmalari")), tradePanel);
    trade->addWidget(buttonsTitle);
    auto* buttonBox = new QFrame(tradePanel);
    buttonBox->setObjectName(QStringLiteral("branchButtonsBox"));
    buttonBox->setFrameShape(QFrame::StyledPanel);
    auto* boxColumn = new QVBoxLayout(buttonBox);
    struct ButtonFlag {
        const char* text;
        bool on;
        const char* name;
    };
    const ButtonFlag flags[] = {
        {"Buyurtma olish tugmasi", branch.showOrder, "branchShowOrder"},
        {"Ushlab turish tugmasi", branch.showHold, "branchShowHold"},
        {"Aralash to'lov tugmasi", branch.showMixedPayment, "branchShowMixedPayment"},
        {"Tezkor to'lov usullari (Naqd, Plastik...)", branch.showFastPayment, "branchShowFastPayment"},
        {"Kassani umumiy yopish tugmasi", branch.showCloseCashbox, "branchShowCloseCashbox"},
    };
    QList<ToggleSwitch*> buttonSwitches;
    for (const ButtonFlag& flag : flags) {
        if (!buttonSwitches.isEmpty()) {
            auto* line = new QFrame(buttonBox);
            line->setFrameShape(QFrame::HLine);
            boxColumn->addWidget(line);
        }
        auto* toggle =
            buttonSwitch(tr.text(QString::fromUtf8(flag.text)), flag.on, QString::fromLatin1(flag.name), buttonBox);
        boxColumn->addWidget(toggle);
        buttonSwitches << toggle;
    }
    trade->addWidget(buttonBox);
    column->addWidget(tradePanel);
    const auto showDiscount = [tradePanel, discountState, maxDiscount, &tr](bool on) {
        // Green while a discount is allowed, red while it is not.
        tradePanel->setProperty("allowed", on);
        repolish(*tradePanel);
        discountState->setText(tr.text(on ? QStringLiteral("Ruxsat berilgan") : QStringLiteral("Taqiqlangan")));
        discountState->setProperty("allowed", on);
        repolish(*discountState);
        maxDiscount->setVisible(on);
    };
    showDiscount(branch.activeDiscount);
    QObject::connect(discount, &ToggleSwitch::toggled, dialog, showDiscount);

    column->addWidget(sectionTitle(tr.text(QStringLiteral("Media fayllar")), body));
    auto* tiles = new QHBoxLayout;
    auto* logo = new ImagePickerTile(tr.text(QStringLiteral("Logotip")), QStringLiteral("branchLogoPicker"), body);
    auto* picture =
        new ImagePickerTile(tr.text(QStringLiteral("Filial rasmi")), QStringLiteral("branchImagePicker"), body);
    tiles->addWidget(logo);
    tiles->addWidget(picture);
    column->addLayout(tiles);
    for (ImagePickerTile* tile : {logo, picture}) {
        QObject::connect(tile, &QToolButton::clicked, dialog, [tile] { pickInto(tile); });
    }

    column->addWidget(sectionTitle(tr.text(QStringLiteral("Aloqa va Web")), body));
    auto* phone =
        inputField(tr.text(QStringLiteral("Ikkinchi telefon raqam")),
                   AppStyle::icon(QStringLiteral("phone"), kBranchBlue, 18), QStringLiteral("branchSecondPhone"), body);
    phone->setText(branch.secondPhoneNumber.value_or(QString()));
    column->addWidget(phone);
    auto* website =
        inputField(tr.text(QStringLiteral("Veb-sayt manzili")),
                   AppStyle::icon(QStringLiteral("language"), kBranchBlue, 18), QStringLiteral("branchWebsite"), body);
    website->setText(branch.websiteUrl.value_or(QString()));
    column->addWidget(website);

    column->addWidget(sectionTitle(tr.text(QStringLiteral("Joylashuv (Xaritada belgilang)")), body));
    column->addWidget(pointMap(context.tilesBase, point.get(), body));

    QLabel* problem = plainLabel(QString(), dialog, QStringLiteral("branchProblem"));
    problem->setProperty("error", true);
    problem->setWordWrap(true);
    problem->hide();
    dialog->content()->addWidget(problem);
    QPushButton* save = addCancelAndConfirm(
        *dialog, *dialog->content(), {tr.text(QStringLiteral("Bekor qilish")), QStringLiteral("editBranchCancel")},
        {tr.text(QStringLiteral("Saqlash")), QStringLiteral("editBranchSave")});
    const auto filled = [=, &tr, businessId = start.businessId]() -> std::optional<BranchDto> {
        if (name->text().isEmpty())
            return std::nullopt;
        // Read in the chosen number format; text that is no number counts as 0, and a
        // share outside 0 to 100 is no discount the counter could give.
        const double maxPercent = readTypedDecimal(maxDiscount->text(), format).value_or(0);
        if (maxPercent < 0 || maxPercent > 100) {
            problem->setText(tr.text(QStringLiteral("Maksimal skidka foizi 0 dan 100 gacha bo'lishi kerak")));
            problem->show();
            return std::nullopt;
        }
        BranchDto dto = placedBranch(businessId, *point, name->text());
        dto.branchImage = picture->file();
        dto.logo = logo->file();
        dto.secondPhoneNumber = phone->text();
        dto.websiteUrl = website->text();
        dto.activeDiscount = discount->isChecked();
        dto.maxDiscountPercent = maxPercent;
        dto.showOrder = buttonSwitches[0]->isChecked();
        dto.showHold = buttonSwitches[1]->isChecked();
        dto.showMixedPayment = buttonSwitches[2]->isChecked();
        dto.showFastPayment = buttonSwitches[3]->isChecked();
        dto.showCloseCashbox = buttonSwitches[4]->isChecked();
        problem->hide();
        return dto;
    };
    return {dialog, save, filled};
}

}  // namespace

QCoro::Task<std::optional<QFileInfo>> BranchDialogHelper::pickImage(QWidget* context) {
    auto picking = pickImageFromGallery(context);
    std::optional<QFileInfo> picked = co_await std::move(picking);
    co_return picked;
}

QCoro::Task<std::optional<BranchDto>> BranchDialogHelper::showAddBranchDialog(QWidget* screen,
                                                                              BranchDialogContext context,
                                                                              SendBranch send) {
    return runBranchDialog(screen, context, std::move(send), addBranchForm);
}

QCoro::Task<std::optional<BranchDto>> BranchDialogHelper::showEditBranchDialog(QWidget* screen, Branch branch,
                                                                               BranchDialogContext context,
                                                                               SendBranch send) {
    return runBranchDialog(
        screen, context, std::move(send),
        [branch = std::move(branch)](const DialogStart& start, QWidget* shown, const BranchDialogContext& forms) {
            return editBranchForm(branch, start, shown, forms);
        });
}

QCoro::Task<bool> BranchDialogHelper::showDeleteBranchDialog(QWidget* screen, Tr& tr) {
    auto answer = std::make_shared<bool>(false);
    const AppDialog::Confirmation question{tr.text(QStringLiteral("Delete Branch")),
                                           tr.text(QStringLiteral("Are you sure you want to delete this branch?")),
                                           tr.text(QStringLiteral("delete")), tr.text(QStringLiteral("Cancel")), true};
    AppDialog* dialog = AppDialog::confirm(screen, question, [answer] { *answer = true; });
    dialog->setObjectName(QStringLiteral("deleteBranchDialog"));
    DialogResult closed{dialog};
    co_await closed;
    co_return std::move(*answer);
}

}  // namespace kavsar::settings
