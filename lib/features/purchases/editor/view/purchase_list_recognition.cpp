#include "features/purchases/editor/view/purchase_list_recognition.h"

#include "core/repositories/failure_text.h"
#include "core/translation/tr.h"
#include "features/purchases/vision/purchase_vision.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/dialog_result.h"
#include "kit/widgets/app_dialog.h"

#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

#include <boost/json.hpp>

#include <memory>

namespace kavsar::purchases {

namespace {

// What the user made of an unmatched item: a candidate, a new product, or neither.
struct VisionChoice {
    std::optional<boost::json::object> candidate;
    bool create = false;
};

// Asks which candidate an unmatched item is, offering a new product when `canCreate`;
// neither when the user skips it or closes the dialog.
QCoro::Task<VisionChoice> resolveVisionItem(QWidget* context, const Tr& tr, boost::json::object item, bool canCreate) {
    auto* dialog = new AppDialog(tr.text(QStringLiteral("“%1” mahsulotini tanlang")).arg(visionText(item, "rawName")),
                                 context ? context->window() : nullptr);
    dialog->setObjectName(QStringLiteral("purchaseVisionChoice"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setMinimumWidth(420);
    auto chosen = std::make_shared<VisionChoice>();
    const QList<boost::json::object> candidates = visionCandidates(item);
    for (const boost::json::object& candidate : candidates) {
        auto* row = new QPushButton(dialog);
        row->setObjectName(QStringLiteral("purchaseVisionCandidate"));
        row->setText(visionText(candidate, "name") + u'\n' + visionScoreText(candidate));
        row->setIcon(AppStyle::icon(QStringLiteral("inventory"), QColor(0x15, 0x65, 0xc0), 20));
        QObject::connect(row, &QPushButton::clicked, dialog, [dialog, chosen, candidate] {
            chosen->candidate = candidate;
            dialog->accept();
        });
        dialog->content()->addWidget(row);
    }
    if (candidates.isEmpty()) {
        auto* none = new QLabel(
            tr.text(canCreate ? QStringLiteral("Mos mahsulot topilmadi. Yangi mahsulot yaratishingiz mumkin.")
                              : QStringLiteral("Mos mahsulot topilmadi.")),
            dialog);
        none->setObjectName(QStringLiteral("purchaseVisionNoCandidate"));
        none->setTextFormat(Qt::PlainText);
        dialog->content()->addWidget(none);
    }
    if (canCreate) {
        auto* create = new QPushButton(tr.text(QStringLiteral("Yangi mahsulot yaratish")), dialog);
        create->setObjectName(QStringLiteral("purchaseVisionCreate"));
        QObject::connect(create, &QPushButton::clicked, dialog, [dialog, chosen] {
            chosen->create = true;
            dialog->accept();
        });
        dialog->content()->addWidget(create, 0, Qt::AlignRight);
    }
    auto* skip = new QPushButton(tr.text(QStringLiteral("O‘tkazib yuborish")), dialog);
    skip->setObjectName(QStringLiteral("purchaseVisionSkip"));
    QObject::connect(skip, &QPushButton::clicked, dialog, &QDialog::reject);
    dialog->content()->addWidget(skip, 0, Qt::AlignRight);
    dialog->open();
    DialogResult closed{dialog};
    co_await closed;
    co_return std::move(*chosen);
}

}  // namespace

PurchaseListRecognition::PurchaseListRecognition(ApiClient& client, const Tr& tr, BranchOfForm branchOfForm,
                                                 AddLine addLine, CreateProduct createProduct, QWidget* parent)
    : QPushButton(tr.text(QStringLiteral("Rasmli ro‘yxatdan mahsulotlarni olish")), parent),
      m_client(client),
      m_tr(tr),
      m_branchOfForm(std::move(branchOfForm)),
      m_addLine(std::move(addLine)),
      m_createProduct(std::move(createProduct)) {
    setObjectName(QStringLiteral("purchaseVisionButton"));
    setRecognising(false);
    connect(this, &QPushButton::clicked, this, &PurchaseListRecognition::choosePurchaseList);
}

void PurchaseListRecognition::setRecognising(bool on) {
    m_recognising = on;
    setEnabled(!on);
    setIcon(AppStyle::icon(on ? QStringLiteral("hourglass_top") : QStringLiteral("document_scanner"),
                           QColor(0x15, 0x65, 0xc0), 18));
}

void PurchaseListRecognition::choosePurchaseList() {
    auto* sheet = new QMenu(this);
    sheet->setObjectName(QStringLiteral("purchaseVisionSheet"));
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    QAction* camera = sheet->addAction(AppStyle::icon(QStringLiteral("photo_camera"), QColor(0x15, 0x65, 0xc0), 18),
                                       m_tr.text(QStringLiteral("Kamera bilan rasmga olish")));
    camera->setObjectName(QStringLiteral("purchaseVisionCamera"));
    // This build has no camera source; the entry says so, as the counter's scanner does.
    connect(camera, &QAction::triggered, this,
            [this] { AppToast::errorToast(this, m_tr.text(QStringLiteral("Kamera topilmadi"))); });
    QAction* file = sheet->addAction(AppStyle::icon(QStringLiteral("attach_file"), QColor(0x15, 0x65, 0xc0), 18),
                                     m_tr.text(QStringLiteral("Rasm, PDF yoki TXT fayl tanlash")));
    file->setObjectName(QStringLiteral("purchaseVisionFile"));
    connect(file, &QAction::triggered, this, [this] { chooseFile(); });
    sheet->popup(mapToGlobal(rect().bottomLeft()));
}

QCoro::Task<void> PurchaseListRecognition::chooseFile() {
    const QPointer<PurchaseListRecognition> self(this);
    auto* chooser = new QFileDialog(window(), QString(), QString(),
                                    m_tr.text(QStringLiteral("Ro‘yxat (*.jpg *.jpeg *.png *.webp *.pdf *.txt)")));
    chooser->setObjectName(QStringLiteral("purchaseVisionFileDialog"));
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    chooser->setFileMode(QFileDialog::ExistingFile);
    const QPointer<QFileDialog> alive(chooser);
    chooser->open();
    DialogResult closed{chooser};
    const int result = co_await closed;
    if (!self || result != QDialog::Accepted || !alive || alive->selectedFiles().isEmpty())
        co_return;
    QCoro::Task<void> upload = uploadVisionFile(alive->selectedFiles().first());
    co_await upload;
}

QCoro::Task<void> PurchaseListRecognition::uploadVisionFile(QString filePath) {
    const std::optional<QString> branchId = m_branchOfForm();
    if (!branchId || m_recognising)
        co_return;
    const QPointer<PurchaseListRecognition> self(this);
    setRecognising(true);
    QList<boost::json::object> items;
    bool read = false;
    try {
        QCoro::Task<QList<boost::json::object>> sent = fetchVisionItems(m_client, *branchId, filePath);
        items = co_await sent;
        read = true;
    } catch (const std::exception&) {
        if (self)
            AppToast::errorToast(this, m_tr.text(QStringLiteral("Ro‘yxatni tahlil qilishda xatolik: ")) +
                                           shownReason(std::current_exception()));
    }
    if (!self)
        co_return;
    if (read) {
        try {
            for (const boost::json::object& item : items) {
                if (!m_branchOfForm())
                    break;
                if (!visionText(item, "productId").isEmpty()) {
                    // A product the server named but did not offer is passed over.
                    if (const std::optional<boost::json::object> match = visionMatchedCandidate(item))
                        m_addLine(ProductForTradeModel::fromJson(visionProductRecord(item, *match)),
                                  visionQuantity(item));
                    continue;
                }
                QCoro::Task<VisionChoice> asked = resolveVisionItem(this, m_tr, item, bool(m_createProduct));
                const VisionChoice chosen = co_await asked;
                if (!self)
                    co_return;
                if (chosen.create) {
                    QCoro::Task<void> creating = m_createProduct(visionText(item, "rawName"));
                    co_await creating;
                    if (!self)
                        co_return;
                } else if (chosen.candidate) {
                    m_addLine(ProductForTradeModel::fromJson(visionProductRecord(item, *chosen.candidate)),
                              visionQuantity(item));
                }
            }
            AppToast::successToast(this,
                                   m_tr.text(QStringLiteral("Rasmdagi mos mahsulotlar xarid ro‘yxatiga qo‘shildi")));
        } catch (const std::exception&) {
            AppToast::errorToast(this, m_tr.text(QStringLiteral("Natijalarni qo‘shishda xatolik: ")) +
                                           shownReason(std::current_exception()));
        }
    }
    setRecognising(false);
}

}  // namespace kavsar::purchases
