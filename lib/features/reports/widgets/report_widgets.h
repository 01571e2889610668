#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QColor>
#include <QFrame>
#include <QString>

namespace kavsar::reports {

struct BranchOption;

// A rounded card painted in one colour; painting it keeps the reports free of style sheets
// on containers, which Qt would polish again with every child moved in.
class RoundedPanel : public QFrame {
public:
    explicit RoundedPanel(QColor background, QWidget* parent = nullptr, int radius = 12);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_background;
    int m_radius;
};

// A ring filled clockwise from the top by a share (kept within 0..1), with a text and an
// optional second line in its middle.
class RingGauge : public QWidget {
    Q_OBJECT

public:
    RingGauge(QColor colour, int diameter, QWidget* parent = nullptr);
    void setFill(double share);
    void setTexts(QString centre, QString below = {});
    double fill() const { return m_fill; }
    QString centreText() const { return m_centre; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour;
    double m_fill = 0.0;
    QString m_centre;
    QString m_below;
};

// The body of a report page: a busy ring (index 0, "<stem>Busy") and the scrolled content
// (index 1, "<stem>Content"), whose column lays out the panels `spacing` apart.
struct ReportBody {
    QStackedWidget* stack;
    QWidget* content;
    QVBoxLayout* column;
};
ReportBody reportBody(QWidget* parent, const QString& stem, int spacing);

// The page's own column, without margins, topped by the report's title ("<titleName>", the
// translation of `titleKey`, following the language).
QVBoxLayout* reportPageColumn(QWidget& page, const Tr& tr, const QString& titleName, const QString& titleKey);

// A whole report page: that column, then the body (reportBody) filling the rest of it.
ReportBody reportPage(QWidget& page, const Tr& tr, const QString& titleName, const QString& titleKey,
                      const QString& stem, int spacing);

// A filter of a report: a white rounded box with the filter's icon before its field, which it
// takes as its child; `ends` is the room above and below them.
RoundedPanel* reportFilterBox(QWidget* parent, const QString& icon, QWidget* field, int ends);

// A label of a report's own texts in a given size and weight.
QLabel* reportLabel(QWidget* parent, const QString& objectName, int pixelSize, bool bold, const QColor& color = {});

// A secondary line of a report's card: `text` in the muted colour.
QLabel* reportMutedLine(QWidget* parent, const QString& text, const QString& objectName, int pixelSize);

// A row's place in a ranking (`place` counts from 1): its number in bold white, centred on a
// square of `side` pixels in `ground`.
QLabel* reportPlaceBadge(QWidget* parent, const QString& objectName, qsizetype place, int side, int pixelSize,
                         const QColor& ground);

// The branch choice of a report: with `allKey` a first item without a branch, labelled by that
// translation key and following the language; then the branches by name, their ids as data.
// `chosen` empty selects the first item.
void fillBranchChoice(QComboBox& box, const Tr& tr, const QString& allKey, const QList<BranchOption>& options,
                      const QString& chosen);

// Shows the item carrying `value` as the box's choice; a value no item carries leaves the box
// as it is.
void showChoice(QComboBox& box, const QString& value);
// The same for a branch choice, where no branch (empty) is its first item.
void showBranchChoice(QComboBox& box, const QString& branchId);

}  // namespace kavsar::reports
