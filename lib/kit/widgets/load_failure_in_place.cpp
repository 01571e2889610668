#include "kit/widgets/load_failure_in_place.h"

#include "kit/widgets/load_failure.h"
#include "kit/widgets/retire_widget.h"

#include <QBoxLayout>
#include <QWidget>

namespace kavsar {

QWidget* showLoadFailureInPlace(QWidget& content, QWidget* shown, const Tr& tr, std::exception_ptr error,
                                std::function<void()> retry) {
    retireWidget(shown);
    content.setVisible(!error);
    if (!error)
        return nullptr;
    QWidget* page = content.parentWidget();
    auto* column = qobject_cast<QBoxLayout*>(page->layout());
    const int at = column->indexOf(&content);
    QWidget* view = loadFailureView(tr, std::move(error), std::move(retry), page);
    column->insertWidget(at + 1, view, column->stretch(at));
    return view;
}

}  // namespace kavsar
