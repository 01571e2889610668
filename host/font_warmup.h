#pragma once

namespace host {

// Starts reading the font configuration on a thread of its own (see font_warmup.cpp); only where
// Qt finds its fonts through fontconfig.
void warmFontConfiguration();

}  // namespace host
