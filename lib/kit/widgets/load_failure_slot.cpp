#include "kit/widgets/load_failure_slot.h"

#include "kit/widgets/load_failure.h"
#include "kit/widgets/retire_widget.h"

#include <QStackedWidget>

namespace kavsar {

QWidget* replaceLoadFailure(QWidget* shown, QStackedWidget& stack, const Tr& tr, std::exception_ptr error,
                            std::function<void()> retry) {
    retireWidget(shown);
    if (!error)
        return nullptr;
    QWidget* view = loadFailureView(tr, std::move(error), std::move(retry), &stack);
    stack.addWidget(view);
    return view;
}

}  // namespace kavsar
