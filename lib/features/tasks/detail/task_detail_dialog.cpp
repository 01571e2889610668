#include "features/tasks/detail/task_detail_dialog.h"

#include "core/formats/number_format.h"
#include "core/repositories/failure_words.h"
#include "core/translation/tr.h"
#include "features/customers/common/circle_picture.h"
#include "features/tasks/board/task_management_service.h"
#include "features/tasks/detail/task_detail_views.h"
#include "features/tasks/models/task_importance.h"
#include "kit/images/image_source.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/bold_font.h"
#include "kit/style/plain_label.h"
#include "kit/style/sized_font.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace kavsar::tasks {

namespace {

const boost::json::array& arrayAt(const boost::json::object& object, std::string_view key) {
    static const boost::json::array none;
    const boost::json::value* value = object.if_contains(key);
    return value && value->is_array() ? value->get_array() : none;
}

QString textAt(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    return value && value->is_string() ? toolkit::json::toQString(value->get_string()) : taskIdText(object, key);
}

std::optional<qint64> millisecondsAt(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value || !value->is_number())
        return std::nullopt;
    const double number = value->to_number<double>();
    if (!std::isfinite(number))
        return std::nullopt;
    return static_cast<qint64>(number);
}

QString withArgument(const Tr& tr, const char* key, const char* name, const QString& value) {
    return tr.text(QString::fromLatin1(key)).replace(QLatin1Char('{') + QLatin1String(name) + QLatin1Char('}'), value);
}

}  // namespace

TaskDetailDialog::TaskDetailDialog(boost::json::object record, const Tr& tr, const NumberFormatStore& formats,
                                   AttachmentStore attachments, QWidget* parent, std::function<qint64()> now)
    : AppDialog(QString(), parent),
      m_record(std::move(record)),
      m_tr(tr),
      m_formats(formats),
      m_attachments(std::move(attachments)),
      m_pictures(m_attachments.pictures ? std::make_unique<ImageSource>(m_attachments.pictures) : nullptr) {
    setObjectName(QStringLiteral("taskDetailDialog"));
    setTitle(textAt(m_record, "name"));
    setMaximumSize(600, 600);
    QScrollArea* scroll = framelessScroll(this);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    auto* layout = new QVBoxLayout(body);
    layout->setSpacing(12);
    layout->addWidget(buildSummary(body));
    layout->addWidget(new TaskDateCountdownWidget(millisecondsAt(m_record, "startDate").value_or(0),
                                                  millisecondsAt(m_record, "deadLine"), tr, std::move(now), body));
    const boost::json::array& goals = arrayAt(m_record, "completionDetails");
    const boost::json::value* percent = m_record.if_contains("completionPercent");
    if (!goals.empty() && percent && !percent->is_null())
        layout->addWidget(new TaskCompletionChartGrid(goals, tr, body));
    const boost::json::array& files = arrayAt(m_record, "fileDataIdList");
    if (!files.empty())
        layout->addWidget(buildFiles(files, body));
    const boost::json::array& products = arrayAt(m_record, "contentProductList");
    if (!products.empty()) {
        QLabel* count = plainLabel(QString(), body, QStringLiteral("taskProductionCount"));
        const QString number = QString::number(products.size());
        followLanguage(*count, tr, [count, &tr, number] {
            count->setText(withArgument(tr, "task_details.production_count", "count", number));
        });
        layout->addWidget(count);
    }
    layout->addStretch(1);
    scroll->setWidget(body);
    scroll->setMinimumSize(480, 420);
    content()->addWidget(scroll, 1);
    QPushButton* close = translatedButton(tr, QStringLiteral("close"), this, QStringLiteral("taskDetailClose"));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(close);
    content()->addLayout(row);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

TaskDetailDialog::~TaskDetailDialog() = default;

QWidget* TaskDetailDialog::buildSummary(QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("taskSummaryCard"));
    card->setProperty("taskInfoCard", true);
    auto* outer = new QVBoxLayout(card);
    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    QLabel* name = plainLabel(textAt(m_record, "name"), card, QStringLiteral("taskSummaryName"), LabelWrap::Words);
    setPointFont(*name, 12, QFont::Bold);
    left->addWidget(name);
    const QString description = textAt(m_record, "description");
    const auto [shortText, cut] = shortDescription(description);
    QLabel* shown = plainLabel(shortText, card, QStringLiteral("taskSummaryDescription"), LabelWrap::Words);
    left->addWidget(shown);
    if (cut) {
        QPushButton* more = translatedButton(m_tr, QStringLiteral("task_summary.show_more"), card,
                                             QStringLiteral("taskSummaryShowMore"));
        more->setFlat(true);
        connect(more, &QPushButton::clicked, this, [this, description] {
            auto* whole = new AppDialog(m_tr.text(QStringLiteral("task_summary.description_title")), this);
            whole->setObjectName(QStringLiteral("taskDescriptionDialog"));
            whole->setAttribute(Qt::WA_DeleteOnClose);
            whole->content()->addWidget(
                plainLabel(description, whole, QStringLiteral("taskDescriptionText"), LabelWrap::Words));
            auto* close = new QPushButton(whole);
            bindText(*close, m_tr, QStringLiteral("close"));
            whole->content()->addWidget(close, 0, Qt::AlignRight);
            connect(close, &QPushButton::clicked, whole, &QDialog::accept);
            whole->show();
        });
        left->addWidget(more, 0, Qt::AlignLeft);
    }
    QLabel* bonus = plainLabel(QString(), card, QStringLiteral("taskSummaryBonus"));
    const boost::json::value* given = m_record.if_contains("taskPrice");
    const double price = given && given->is_number() ? given->to_number<double>() : 0.0;
    const auto writeBonus = [this, bonus, price] {
        bonus->setText(withArgument(m_tr, "task_summary.bonus", "price", m_formats.formatter().format(price)));
    };
    followLanguage(*bonus, m_tr, writeBonus);
    followNumberFormat(*bonus, m_formats, writeBonus);
    left->addWidget(bonus);
    const boost::json::array& blocks = arrayAt(m_record, "taskPriceList");
    const boost::json::object* first = blocks.empty() ? nullptr : blocks.front().if_object();
    const boost::json::array& users = first ? arrayAt(*first, "userList") : arrayAt(boost::json::object(), "");
    auto* avatars = new QHBoxLayout;
    avatars->setSpacing(-22);
    for (std::size_t i = 0; i < users.size(); ++i) {
        auto* avatar = new QLabel(card);
        avatar->setObjectName(QStringLiteral("taskSummaryAvatar"));
        avatar->setFixedSize(48, 48);
        avatar->setAlignment(Qt::AlignCenter);
        // The mark sits inside the round avatar, which keeps its own size.
        avatar->setPixmap(AppStyle::icon(QStringLiteral("person"), QColor(Qt::gray), 28).pixmap(28, 28));
        if (const boost::json::object* user = users[i].if_object()) {
            const boost::json::value* photo = user->if_contains("photoId");
            if (photo && !photo->is_null())
                showPicture(*avatar, textAt(*user, "photoId"));
        }
        avatars->addWidget(avatar);
    }
    auto* plus = new QLabel(card);
    plus->setFixedSize(48, 48);
    plus->setAlignment(Qt::AlignCenter);
    plus->setObjectName(QStringLiteral("taskSummaryAddUser"));
    plus->setPixmap(AppStyle::icon(QStringLiteral("add"), QColor(Qt::darkGray), 24).pixmap(24, 24));
    avatars->addWidget(plus);
    avatars->addStretch(1);
    left->addLayout(avatars);
    top->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    const QString importance = m_record.contains("importance") && !m_record.at("importance").is_null()
                                   ? textAt(m_record, "importance")
                                   : QStringLiteral("LOW");
    QLabel* ribbon = plainLabel(importanceName(m_tr, importance), card, QStringLiteral("taskSummaryImportance"));
    ribbon->setAlignment(Qt::AlignCenter);
    ribbon->setProperty("importance", importanceLevel(importance));
    right->addWidget(ribbon, 0, Qt::AlignRight);
    auto* completedLabel = translatedLabel(m_tr, QStringLiteral("task_summary.completed_percent"), card,
                                           QStringLiteral("taskSummaryCompleted"));
    right->addWidget(completedLabel);
    const boost::json::value* percent = m_record.if_contains("completionPercent");
    double shownPercent = percent && percent->is_number() ? percent->to_number<double>() : 0;
    if (!std::isfinite(shownPercent))
        shownPercent = 0;
    right->addWidget(new CompletionRing(shownPercent, card));
    top->addLayout(right);
    outer->addLayout(top);

    auto* boxes = new QHBoxLayout;
    const auto box = [&](const char* objectName, const char* key, const char* argument, const QString& value) {
        QLabel* label = plainLabel(QString(), card, QString::fromLatin1(objectName), LabelWrap::Words);
        label->setProperty("taskInfoBox", true);
        followLanguage(*label, m_tr, [this, label, key, argument, value] {
            label->setText(withArgument(m_tr, key, argument, value));
        });
        boxes->addWidget(label, 1);
    };
    box("taskSummaryType", "task_summary.type", "type", textAt(m_record, "taskTypeName"));
    box("taskSummaryStatus", "task_summary.status", "status", textAt(m_record, "taskStatusName"));
    outer->addLayout(boxes);
    return card;
}

void TaskDetailDialog::showPicture(QLabel& avatar, const QString& photoId) {
    if (!m_pictures || !ImageSource::downloadPath(photoId))
        return;
    avatar.setProperty("photoId", photoId);
    if (const std::optional<QImage> image = m_pictures->cached(photoId)) {
        avatar.setPixmap(customers::circlePicture(*image, avatar.width()));
        return;
    }
    // The person mark stays while the picture is on its way; one that cannot be loaded leaves
    // the avatar blank.
    connect(m_pictures.get(), &ImageSource::loaded, &avatar,
            [&avatar, photoId](const QString& id, const QImage& image) {
                if (id == photoId)
                    avatar.setPixmap(customers::circlePicture(image, avatar.width()));
            });
    connect(m_pictures.get(), &ImageSource::failed, &avatar, [&avatar, photoId](const QString& id) {
        if (id == photoId)
            avatar.clear();
    });
    m_pictures->request(photoId);
}

QWidget* TaskDetailDialog::buildFiles(const boost::json::array& files, QWidget* parent) {
    auto* section = new QWidget(parent);
    section->setObjectName(QStringLiteral("taskFiles"));
    auto* layout = flushColumn(section);
    auto* heading = new QLabel(section);
    makeBold(*heading);
    bindText(*heading, m_tr, QStringLiteral("task_details.files"));
    layout->addWidget(heading);
    for (const boost::json::value& element : files) {
        const boost::json::object* entry = element.if_object();
        if (!entry)
            continue;
        const boost::json::value* named = entry->if_contains("fileName");
        const bool hasName = named && !named->is_null();
        const QString fileName = hasName ? textAt(*entry, "fileName") : QString();
        if (isAudioName(fileName) && m_attachments.player) {
            layout->addWidget(new AudioFilePlayerWidget(*entry, m_attachments, m_tr, section));
            continue;
        }
        auto* line = new QFrame(section);
        line->setObjectName(QStringLiteral("taskFileLine"));
        auto* row = new QHBoxLayout(line);
        auto* icon =
            iconGlyph(line, isAudioName(fileName) ? QStringLiteral("audiotrack") : QStringLiteral("insert_drive_file"),
                      QColor(Qt::darkGray), 22);
        row->addWidget(icon);
        auto* texts = new QVBoxLayout;
        QLabel* name = plainLabel(hasName ? fileName : m_tr.text(QStringLiteral("Nomaʼlum fayl")), line,
                                  QStringLiteral("taskFileName"));
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        texts->addWidget(name);
        const boost::json::value* size = entry->if_contains("size");
        const qint64 bytes = size && size->is_number() ? static_cast<qint64>(size->to_number<double>()) : 0;
        texts->addWidget(plainLabel(QString::number(bytes / 1024) + m_tr.text(QStringLiteral(" KB")), line,
                                    QStringLiteral("taskFileSize")));
        row->addLayout(texts, 1);
        auto* download =
            iconToolButton(line, QStringLiteral("taskFileDownload"), QStringLiteral("download"),
                           QColor::fromRgba(0xFF2196F3), 22, m_tr, QStringLiteral("task_details.download"));
        row->addWidget(download);
        connect(download, &QToolButton::clicked, this, [this, entry = *entry] { downloadAndOpenFile(entry); });
        layout->addWidget(line);
    }
    return section;
}

void TaskDetailDialog::downloadAndOpenFile(const boost::json::object& entry) {
    try {
        const QByteArray decoded = attachmentBytes(entry);
        const boost::json::value* named = entry.if_contains("fileName");
        const QString fileName = named && !named->is_null() ? textAt(entry, "fileName") : QStringLiteral("file.dat");
        const SavedAttachment saved = saveAndOpenAttachment(m_attachments, fileName, decoded);
        if (!saved.opened)
            AppNotice::show(this, withArgument(m_tr, "task_details.program_not_opened", "path", saved.path),
                            std::chrono::seconds(5));
    } catch (const std::exception&) {
        AppNotice::show(
            this, m_tr.text(QStringLiteral("Faylni ochishda xatolik: ")) + shownReason(std::current_exception(), m_tr),
            std::chrono::seconds(3));
    }
}

}  // namespace kavsar::tasks
