#pragma once

// What the recruiting pages share: their services, the notice bar, the status colours, the
// match chip, the translated texts and the candidate's initial.

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QColor>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

namespace toolkit::channels {
class ChannelRegistry;
}

namespace kavsar {
class ImageSource;
}  // namespace kavsar

namespace kavsar::recruiting {

struct RecruitingServices {
    ApiClient& client;
    const Tr& tr;
    // The candidates' photos, downloaded from the server's own address only.
    ImageSource& images;
    // The platform's link launcher, for dialling a candidate.
    toolkit::channels::ChannelRegistry* channels = nullptr;
};

// A bar at the top of the window: green with a check for a confirmation, red with an error
// icon for a failure; the message is translated when the language has it.
void recruitingNotice(QWidget* context, const Tr& tr, const QString& message, bool error,
                      std::chrono::milliseconds duration = std::chrono::seconds(3));

// A status's colour text as a colour: "#" dropped, six digits made opaque, anything that is not
// hexadecimal the default blue; bits above the 32 of ARGB are ignored.
QColor parseStatusColor(const QString& text);

// The band of a match the sheet colours: "high" (green) from 80, "middle" (orange) from 50,
// "low" (red) below.
QString matchBand(double percent);
// The percent rounded to a whole number, halves away from zero, and "%".
QString matchPercentText(double percent);
// A white star and the percent on a pill of the match colour (drawn by the sheet from the band).
QLabel* matchChip(double percent, QWidget* parent, const QString& objectName);

// The text of `key` in the interface language, wrapped at words and following a language
// change, drawn by the sheet's rule for the recruiting text `role` ("hint", "analysisHeading").
QLabel* recruitingText(const Tr& tr, const QString& key, const char* role, QWidget* parent, const QString& objectName);

// The first character as the user sees it (a whole letter with its accents, a whole emoji) of
// the trimmed name, in upper case; "?" for a blank name.
QString candidateInitial(const std::optional<QString>& name);

// The "tel:" address of a phone number, built as a URL so that nothing in the number can turn
// it into another kind of address.
QUrl telephoneUrl(const QString& number);

}  // namespace kavsar::recruiting
