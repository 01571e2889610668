// The recogniser module: one C entry, so that the program needs none of its headers or
// libraries until it reads a picture.

#include <tesseract/baseapi.h>

#include <memory>

extern "C" {

// Reads the Latin text of an 8-bit grey picture and hands it to `sink` as UTF-8. Returns 0,
// or 1 when the recogniser cannot start (its English data missing).
__attribute__((visibility("default"))) int kavsar_read_latin_text(const unsigned char* bits, int width, int height,
                                                                  int bytesPerLine,
                                                                  void (*sink)(void* context, const char* utf8),
                                                                  void* context) {
    tesseract::TessBaseAPI recogniser;
    if (recogniser.Init(nullptr, "eng") != 0)
        return 1;
    recogniser.SetImage(bits, width, height, 1, bytesPerLine);
    const std::unique_ptr<char[]> text(recogniser.GetUTF8Text());
    recogniser.End();
    sink(context, text ? text.get() : "");
    return 0;
}
}
