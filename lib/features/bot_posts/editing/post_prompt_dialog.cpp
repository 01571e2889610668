#include "features/bot_posts/editing/post_prompt_dialog.h"

#include "core/translation/tr.h"
#include "features/audit/widgets/bouncing_image.h"
#include "kit/style/open_until_accepted.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/dialog_buttons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace kavsar::bot_posts {

namespace {

// Refuses input beyond the limit: the text typed or pasted past it is cut off.
void keepWithinLimit(QPlainTextEdit* field, QLabel* counter) {
    QString text = field->toPlainText();
    if (text.size() > kPostPromptLimit) {
        QTextCursor cursor = field->textCursor();
        const int position = std::min<int>(cursor.position(), kPostPromptLimit);
        text.truncate(kPostPromptLimit);
        const QSignalBlocker blocker(field);
        field->setPlainText(text);
        cursor = field->textCursor();
        cursor.setPosition(position);
        field->setTextCursor(cursor);
    }
    counter->setText(QStringLiteral("%1/%2").arg(field->toPlainText().size()).arg(kPostPromptLimit));
}

QLabel* explanation(const QString& text, QWidget* parent) {
    QLabel* label = plainLabel(QString(), parent, QStringLiteral("postPromptExplanation"), LabelWrap::Words);
    label->setText(text);
    return label;
}

}  // namespace

QCoro::Task<std::optional<QString>> showEditPostPromptDialog(QWidget* context, QString initialPrompt, const Tr& tr) {
    auto* dialog = new AppDialog(tr.text(QStringLiteral("Post prompt")), context);
    dialog->setObjectName(QStringLiteral("postPromptDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->resize(480, 560);
    auto* figure = new audit::BouncingImage(QStringLiteral("assets/images/asist.json"), dialog);
    figure->setFixedHeight(120);
    dialog->content()->addWidget(figure, 0, Qt::AlignHCenter);
    dialog->content()->addWidget(explanation(
        tr.text(QStringLiteral("Sizning postingizga sunʼiy intellekt ushbu yozayotgan maʼlumotingiz doirasida javob bera "
                               "oladi. masalan:")),
        dialog));
    const QString lines[] = {QStringLiteral("Xizmat yoki mahsulot narxi."),
                             QStringLiteral("Mijoz og‘riqlarini topib, bosim bilan sotuv qil."),
                             QStringLiteral("Bizni raqobatchilardan farqimizni faktlar bilan keltirib ber va h.k.")};
    int number = 1;
    for (const QString& line : lines) {
        auto* row = new QHBoxLayout;
        auto* index = new QLabel(QStringLiteral("%1.").arg(number++), dialog);
        index->setObjectName(QStringLiteral("postPromptNumber"));
        row->addWidget(index, 0, Qt::AlignTop);
        row->addWidget(explanation(tr.text(line), dialog), 1);
        dialog->content()->addLayout(row);
    }
    auto* field = new QPlainTextEdit(dialog);
    field->setObjectName(QStringLiteral("postPromptField"));
    field->setPlaceholderText(tr.text(QStringLiteral("Prompt yozing...")));
    field->setPlainText(initialPrompt);
    const int line = field->fontMetrics().lineSpacing();
    field->setMinimumHeight(line * 4 + 16);
    field->setMaximumHeight(line * 10 + 16);
    auto* counter = new QLabel(dialog);
    counter->setObjectName(QStringLiteral("postPromptCounter"));
    counter->setAlignment(Qt::AlignRight);
    keepWithinLimit(field, counter);
    QObject::connect(field, &QPlainTextEdit::textChanged, dialog, [field, counter] { keepWithinLimit(field, counter); });
    dialog->content()->addWidget(field, 1);
    dialog->content()->addWidget(counter);
    QPushButton* save = addCancelAndConfirm(*dialog, *dialog->content(),
                                            {tr.text(QStringLiteral("Bekor")), QStringLiteral("postPromptCancel")},
                                            {tr.text(QStringLiteral("Saqlash")), QStringLiteral("postPromptSave")});
    QObject::connect(save, &QPushButton::clicked, dialog, &QDialog::accept);
    const QPointer<QPlainTextEdit> alive(field);
    QCoro::Task<bool> opening = openUntilAccepted(dialog);
    field->setFocus();
    const bool accepted = co_await opening;
    std::optional<QString> answer;
    if (accepted && alive)
        answer = alive->toPlainText().trimmed();
    co_return answer;
}

}  // namespace kavsar::bot_posts
