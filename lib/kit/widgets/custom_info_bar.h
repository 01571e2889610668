#pragma once

#include <QWidget>

namespace kavsar {

// A label element above a content element, 4 apart, both at the start edge; a content that
// stretches takes the bar's width. Without a label (null) the content stands alone.
class CustomInfoBar : public QWidget {
    Q_OBJECT

public:
    CustomInfoBar(QWidget* label, QWidget* content, QWidget* parent = nullptr);
};

}  // namespace kavsar
