#pragma once

class QImage;
class QString;

namespace toolkit::text {

// The Latin text in `picture`, line by line as read. Blocks for as long as the reading takes
// (seconds): call it on a worker thread. Throws std::runtime_error when the recogniser cannot
// be loaded or cannot start.
QString readLatinText(const QImage& picture);

}  // namespace toolkit::text
