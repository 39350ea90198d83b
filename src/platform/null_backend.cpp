/*
 * Sets Backend to a windowless one whose override draws the canvas at the asked scale and saves
 * it.
 */
#include "platform/null_backend.h"

#include "platform/vcl.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

class NullBackend : public TBackend {
public:
  bool SavePicture(TForm *f, const std::string &path, bool, double scale) override {
    const TCanvas::Picture p = f->Canvas->DrawAt(scale); // the bytes red, green, blue, 255
    return stbi_write_png(path.c_str(), p.w, p.h, 4, p.pixels.data(), p.w * 4) != 0;
  }
};

} // namespace

// Built on first use and kept until exit, so Backend stays valid.
TBackend &TheNullBackend() {
  static NullBackend backend;
  return backend;
}

void UseNullBackend() { Backend = &TheNullBackend(); }
