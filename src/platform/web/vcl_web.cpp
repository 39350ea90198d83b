#include "platform/web/vcl_web.h"

#include <emscripten.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "platform/json_line.h"

// The page shows its dialog after the call, and hands the answer to the
// dialog then: none now.
std::optional<std::string> WebBackend::OpenFile(TOpenDialog *d) {
  dialog = Request{"file", "", "", "", false, 0};
  asking = d;
  return std::nullopt;
}

std::optional<std::string> WebBackend::SaveFile(TSaveDialog *d) {
  dialog = Request{"save", d->Title, "", "", false, 0};
  asking = d;
  return std::nullopt;
}

void WebBackend::ShareLesson(const std::string &text) {
  if (scriptOut) // a script prints the lesson instead
    *scriptOut << "{\"share\":" << text.substr(0, text.size() - 1) << "}\n";
  else
    share = text;
}

std::optional<std::string> WebBackend::Input(TInputDialog *d) {
  dialog = Request{"text", d->Title, d->Prompt, d->Text, d->Multiline, d->SelectLine};
  asking = d;
  return std::nullopt;
}

bool WebBackend::Download(const std::string &name, const std::string &text) {
  const std::string file = std::filesystem::path(name).filename().string();
  if (scriptOut) // a script prints the file instead
    *scriptOut << JsonLine({{"file", file}, {"text", text}}) << "\n";
  else
    downloads.push_back({file, text});
  return true;
}

// The pixels as a PNG data URL, made by the browser's own canvas.
EM_JS(char *, pngDataUrl, (const void *pixels, int w, int h), {
  const c = document.createElement('canvas');
  c.width = w;
  c.height = h;
  // the surface's bytes are red, green, blue, alpha already
  const img = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, w * h * 4).slice(), w, h);
  c.getContext('2d').putImageData(img, 0, 0);
  return allocateUTF8(c.toDataURL('image/png'));
});

std::string WebBackend::PictureData(TForm *form, bool, double scale) {
  const TCanvas::Picture p = form->Canvas->DrawAt(scale);
  char *url = pngDataUrl(p.pixels.data(), p.w, p.h);
  std::string s = url;
  std::free(url);
  return s;
}

WebBackend &UseWebBackend() {
  static WebBackend backend;
  Backend = &backend;
  return backend;
}
