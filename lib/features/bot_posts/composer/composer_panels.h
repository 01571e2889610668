#pragma once

// The foot of the composer: the input bar and the choice panels, made anew from the page's
// state at every change; they keep no state and report through callbacks.

#include "core/page_fwd.h"
#include "features/bot_posts/composer/post_draft.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

namespace kavsar::bot_posts {

using TextCallback = std::function<void(const QString&)>;

// Yes for the phases in which the newest choices are offered as buttons.
bool composerShowsChoices(ChatPhase phase);

// The text line with its send button, the picture button in the two picture steps, or the
// type picker and a line of choice buttons.
class ChatComposer : public QWidget {
    Q_OBJECT

public:
    ChatComposer(ChatPhase phase, TextCallback submit, std::function<void()> pickImage, TextCallback choice,
                 const QStringList& lastChoices, const Tr& tr, QWidget* parent = nullptr);

    // The field's text trimmed; the field is emptied whatever it held. Empty without a field.
    QString takeText();

private:
    void submit();

    TextCallback m_submit;
    QPlainTextEdit* m_field = nullptr;
};

QWidget* makePostTypePicker(TextCallback choice, const Tr& tr, QWidget* parent = nullptr);

struct DestinationSwitches {
    bool channelBound = false;
    bool groupBound = false;
    bool toBot = true;
    bool toChannel = false;
    bool toGroup = false;
    std::function<void(bool)> setBot;
    std::function<void(bool)> setChannel;
    std::function<void(bool)> setGroup;
    std::function<void()> onContinue;
};
// Three cards to a line from 420 units of width, two below.
int destinationColumns(int width);
QWidget* makeDestinationsPicker(const DestinationSwitches& switches, const Tr& tr, QWidget* parent = nullptr);

// The selected segment: `buttonsPerRow` clamped to 1..4.
int selectedRowWidth(int buttonsPerRow);
QWidget* makeInlineButtonsMenu(bool noButtonsYet, int buttonsPerRow, TextCallback choice, const Tr& tr,
                               QWidget* parent = nullptr);
QWidget* makeQuizCorrectPicker(const QStringList& options, std::optional<int> correct,
                               std::function<void(int)> pick, const Tr& tr, QWidget* parent = nullptr);
QWidget* makeQuizAddMorePanel(std::function<void()> addAnother, std::function<void()> onContinue, const Tr& tr,
                              QWidget* parent = nullptr);
QWidget* makeQuizCoverAskPanel(std::function<void()> addCover, std::function<void()> skip, const Tr& tr,
                               QWidget* parent = nullptr);
QWidget* makeConfirmSendPanel(const PostDraft& draft, std::function<void()> send, std::function<void()> cancel,
                              const Tr& tr, QWidget* parent = nullptr);

// The path of a picture file chosen on the disk; none when the choice is cancelled.
QCoro::Task<std::optional<QString>> choosePictureFile(QWidget* context);

// Where the sheet's "Kamera" and "Galereya" take a picture from; a desktop without a camera
// chooses a file for both.
struct ImagePickSources {
    std::function<QCoro::Task<std::optional<QString>>(QWidget* context)> camera;
    std::function<QCoro::Task<std::optional<QString>>(QWidget* context)> gallery;
};
ImagePickSources desktopImagePickSources();

// The bottom sheet that asks for a picture; none when it is closed without one.
QCoro::Task<std::optional<QString>> showNiceImagePickerSheet(QWidget* page, const Tr& tr,
                                                              ImagePickSources sources = desktopImagePickSources());

}  // namespace kavsar::bot_posts
