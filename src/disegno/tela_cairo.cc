/*
 * Draws laid-out pages with cairo, either into one PDF or into one PNG a page, all as bytes in
 * memory. libcairo and libpng are opened at run time, and their functions are reached through
 * api_cairo, a table of typed pointers filled by X-macros. Each public entry loads the table,
 * creates a surface and paints pages through tela_cairo. That tela turns lines, polygons,
 * rectangles, circles and text into cairo paths, filled and stroked as the pennello says. PDF
 * output streams into a string through accoda. PNG pixels are read back from an image surface and
 * encoded row by row with libpng.
 */
#include "disegno/tela_cairo.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <png.h>
#include <stdio.h>

#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "disegno/disegna.h"
#include "piattaforma/biblioteca_condivisa.h"

namespace scenario {

namespace {

// clang-format off
#define FUNZIONI_CAIRO(X)                                                                  \
  X(cairo_arc) X(cairo_close_path) X(cairo_create) X(cairo_destroy) X(cairo_fill)          \
  X(cairo_fill_preserve) X(cairo_font_options_create) X(cairo_font_options_destroy)        \
  X(cairo_font_options_set_hint_metrics) X(cairo_image_surface_create)                     \
  X(cairo_image_surface_get_data) X(cairo_image_surface_get_height)                        \
  X(cairo_image_surface_get_stride) X(cairo_image_surface_get_width) X(cairo_line_to)      \
  X(cairo_move_to) X(cairo_new_path) X(cairo_new_sub_path) X(cairo_paint)                  \
  X(cairo_pdf_surface_create_for_stream) X(cairo_pdf_surface_set_metadata)                 \
  X(cairo_pdf_surface_set_size) X(cairo_rectangle) X(cairo_restore) X(cairo_rotate)        \
  X(cairo_save) X(cairo_scale) X(cairo_select_font_face) X(cairo_set_dash)                 \
  X(cairo_set_font_options) X(cairo_set_font_size) X(cairo_set_line_cap)                   \
  X(cairo_set_line_join) X(cairo_set_line_width) X(cairo_set_source_rgb)                   \
  X(cairo_set_source_rgba) X(cairo_show_page) X(cairo_show_text) X(cairo_status_to_string) \
  X(cairo_stroke) X(cairo_surface_destroy) X(cairo_surface_finish) X(cairo_surface_flush)  \
  X(cairo_surface_status) X(cairo_translate)

// Every libpng function called below must be listed here, because calls go only through the table.
#define FUNZIONI_PNG(X)                                                                    \
  X(png_create_info_struct) X(png_create_write_struct) X(png_destroy_write_struct)         \
  X(png_init_io) X(png_set_longjmp_fn) X(png_set_IHDR) X(png_set_compression_level)        \
  X(png_set_filter) X(png_write_end) X(png_write_info) X(png_write_row)
// clang-format on

// cairo and libpng, with the fonts and the compression that they bring,
// cost every start of the program their relocations and constructors when
// linked in: they are opened only when a PNG or PDF page is drawn, by the
// names of Debian's libcairo2 and libpng16-16, and their functions are
// called through this table, typed by their own headers.
struct api_cairo {
// Each member takes the exact pointer type of the function declared by the library's header, so
// every call through the table is type-checked.
#define DICHIARA(f) decltype(&::f) f;
  FUNZIONI_CAIRO(DICHIARA)
  FUNZIONI_PNG(DICHIARA)
#undef DICHIARA
};

// Both libraries are opened by soname on every call. A runtime_error from opening either one or
// looking up any name becomes biblioteca_mancante, naming the packages needed.
api_cairo carica_cairo() {
  try {
    const biblioteca_condivisa cairo("libcairo.so.2");
    const biblioteca_condivisa png("libpng16.so.16");
    api_cairo api;
// #f gives the function's own name as the symbol to look up.
#define CARICA_CAIRO(f) api.f = reinterpret_cast<decltype(&::f)>(cairo.funzione(#f));
#define CARICA_PNG(f) api.f = reinterpret_cast<decltype(&::f)>(png.funzione(#f));
    FUNZIONI_CAIRO(CARICA_CAIRO)
    FUNZIONI_PNG(CARICA_PNG)
#undef CARICA_PNG
#undef CARICA_CAIRO
    return api;
  } catch (const std::runtime_error& e) {
    throw biblioteca_mancante(
        std::string("PNG and PDF pages are drawn with cairo and libpng (Debian packages "
                    "libcairo2 and libpng16-16): ") +
        e.what());
  }
}

class tela_cairo : public tela {
 public:
  // With metric hinting off, glyph advances stay unrounded, so drawn text widths match those of
  // larghezza_testo used for anchoring.
  tela_cairo(const api_cairo& api, cairo_t* cr) : api_(api), cr_(cr) {
    // Text set at the table's advances, unrounded, as the layout measured it.
    cairo_font_options_t* o = api_.cairo_font_options_create();
    api_.cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    api_.cairo_set_font_options(cr_, o);
    api_.cairo_font_options_destroy(o);
  }

  // Grouping has no use on a cairo surface; these only satisfy the tela interface.
  void apri(const genere_disegnato&) override {}
  void chiudi() override {}

  void spezzata(std::span<const punto> punti, const pennello& p) override {
    // traccia reads punti[0], so an empty span must return before it is called.
    if (punti.empty()) return;
    traccia(punti);
    pittura(p);
  }
  void poligono(std::span<const punto> punti, const pennello& p) override {
    if (punti.empty()) return;
    traccia(punti);
    api_.cairo_close_path(cr_);
    pittura(p);
  }
  void rettangolo(double x, double y, double larghezza, double altezza,
                  const pennello& p) override {
    api_.cairo_rectangle(cr_, x, y, larghezza, altezza);
    pittura(p);
  }
  void cerchio(punto centro, double raggio, const pennello& p) override {
    // Starting a new sub-path keeps the arc from being joined by a line to any current point.
    api_.cairo_new_sub_path(cr_);
    api_.cairo_arc(cr_, centro.x, centro.y, raggio, 0, 2 * std::numbers::pi);
    pittura(p);
  }
  // The font, translation and rotation are set between save and restore, so they do not leak into
  // later items. Rotation arrives in degrees and is turned into radians. The anchor shifts the
  // start along the rotated baseline: for a width of 40, centro starts at -20 and fine at -40.
  void scrivi(const scritta& t) override {
    const std::string testo = testo_disegnabile(t.testo);
    const double w = larghezza_testo(testo, t.corpo, t.grassetto);
    api_.cairo_save(cr_);
    api_.cairo_select_font_face(cr_, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                                t.grassetto ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    api_.cairo_set_font_size(cr_, t.corpo);
    api_.cairo_translate(cr_, t.a.x, t.a.y);
    api_.cairo_rotate(cr_, t.rotazione * std::numbers::pi / 180);
    api_.cairo_move_to(cr_,
                       t.allinea == ancoraggio::inizio   ? 0
                       : t.allinea == ancoraggio::centro ? -w / 2
                                                         : -w,
                       0);
    api_.cairo_set_source_rgb(cr_, t.c.r, t.c.g, t.c.b);
    api_.cairo_show_text(cr_, testo.c_str());
    api_.cairo_restore(cr_);
    // Showing text leaves a current point, which the next path would start from.
    api_.cairo_new_path(cr_);
  }

 private:
  void traccia(std::span<const punto> punti) {
    api_.cairo_move_to(cr_, punti[0].x, punti[0].y);
    for (size_t k = 1; k < punti.size(); ++k) api_.cairo_line_to(cr_, punti[k].x, punti[k].y);
  }
  // fill_preserve keeps the path when a stroke follows. A single dash length gives equal dashes
  // and gaps. Butt caps stop round caps from lengthening each dash. The dash is reset after
  // stroking so the next item is solid. The final new_path clears a path that neither fill nor
  // stroke consumed.
  void pittura(const pennello& p) {
    if (p.riempimento) {
      const colore& c = *p.riempimento;
      api_.cairo_set_source_rgba(cr_, c.r, c.g, c.b, p.opacita_riempimento);
      if (p.tratto) {
        api_.cairo_fill_preserve(cr_);
      } else {
        api_.cairo_fill(cr_);
      }
    }
    if (p.tratto) {
      const colore& c = *p.tratto;
      api_.cairo_set_source_rgba(cr_, c.r, c.g, c.b, p.opacita_tratto);
      api_.cairo_set_line_width(cr_, p.spessore);
      api_.cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
      api_.cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
      if (p.tratteggio > 0) {
        api_.cairo_set_dash(cr_, &p.tratteggio, 1, 0);
        api_.cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
      }
      api_.cairo_stroke(cr_);
      api_.cairo_set_dash(cr_, nullptr, 0, 0);
    }
    api_.cairo_new_path(cr_);
  }

  const api_cairo& api_;
  cairo_t* cr_;
};

// This is cairo's write callback. The closure is the std::string passed to pdf_delle_pagine, and
// each chunk is appended in order.
cairo_status_t accoda(void* destinazione, const unsigned char* dati, unsigned int n) {
  static_cast<std::string*>(destinazione)->append(reinterpret_cast<const char*>(dati), n);
  return CAIRO_STATUS_SUCCESS;
}

// The scale applies to the whole page, including the white background painted before the items.
// save and restore keep it from carrying over to the next PDF page.
void disegna_su(const api_cairo& api, cairo_t* cr, const pagina_disegno& pagina, double scala) {
  api.cairo_save(cr);
  api.cairo_scale(cr, scala, scala);
  api.cairo_set_source_rgb(cr, 1, 1, 1);
  api.cairo_paint(cr);
  tela_cairo t(api, cr);
  pagina.disegna(t);
  api.cairo_restore(cr);
}

// The status is read after finishing, since finishing emits the pending output where stream errors
// appear. The surface is destroyed before any throw.
void concludi(const api_cairo& api, cairo_surface_t* superficie) {
  api.cairo_surface_finish(superficie);
  cairo_status_t stato = api.cairo_surface_status(superficie);
  api.cairo_surface_destroy(superficie);
  if (stato != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(std::string("drawing failed: ") + api.cairo_status_to_string(stato));
  }
}

// The pixels of an opaque image surface as an RGB PNG. libpng, not cairo's own
// writer: the compression is chosen here. zlib's fastest, each row told from
// the one above, writes the large flat areas of a page three times as fast
// as cairo's default, for a file about a third larger.
std::string codifica_png(const api_cairo& api, cairo_surface_t* superficie) {
  // The pixels are read directly below, so pending drawing must be flushed into them first.
  api.cairo_surface_flush(superficie);
  const int w = api.cairo_image_surface_get_width(superficie);
  const int h = api.cairo_image_surface_get_height(superficie);
  const int passo = api.cairo_image_surface_get_stride(superficie);
  const unsigned char* pixel = api.cairo_image_surface_get_data(superficie);
  // One output row holds 3 bytes a pixel.
  std::vector<png_byte> riga(static_cast<size_t>(w) * 3);
  // libpng writes through a stream in memory: its callbacks could not reach
  // this table.
  char* dati = nullptr;
  size_t lunghezza = 0;
  // open_memstream grows its own buffer. dati and lunghezza hold the final bytes only after
  // fclose.
  FILE* flusso = open_memstream(&dati, &lunghezza);
  if (flusso == nullptr) throw std::bad_alloc();
  png_structp png = api.png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png == nullptr ? nullptr : api.png_create_info_struct(png);
  // On an error, libpng longjmps back here with a non-zero result. The structs, stream and buffer
  // are then released, and a runtime_error is thrown. A null png also leaves info null and takes
  // this path.
  if (info == nullptr || setjmp(*api.png_set_longjmp_fn(png, std::longjmp, sizeof(std::jmp_buf)))) {
    api.png_destroy_write_struct(&png, &info);
    std::fclose(flusso);
    std::free(dati);
    throw std::runtime_error("drawing failed: the PNG could not be written");
  }
  api.png_init_io(png, flusso);
  api.png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                   PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                   PNG_FILTER_TYPE_DEFAULT);
  api.png_set_compression_level(png, 1);
  api.png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  api.png_write_info(png, info);
  for (int y = 0; y < h; ++y) {
    // cairo keeps a pixel as one 32-bit word, red in bits 16 to 23.
    const auto* parole =
        reinterpret_cast<const uint32_t*>(pixel + static_cast<ptrdiff_t>(y) * passo);
    for (int x = 0; x < w; ++x) {
      // For example, the word 0x00FF8040 gives the bytes FF 80 40; the top byte is ignored.
      riga[static_cast<size_t>(x) * 3] = static_cast<png_byte>(parole[x] >> 16);
      riga[static_cast<size_t>(x) * 3 + 1] = static_cast<png_byte>(parole[x] >> 8);
      riga[static_cast<size_t>(x) * 3 + 2] = static_cast<png_byte>(parole[x]);
    }
    api.png_write_row(png, riga.data());
  }
  api.png_write_end(png, nullptr);
  api.png_destroy_write_struct(&png, &info);
  // The buffer is complete only once the stream is closed, so the bytes are copied after fclose.
  const bool scritto = std::fclose(flusso) == 0;
  std::string byte = scritto ? std::string(dati, lunghezza) : std::string();
  std::free(dati);
  if (!scritto) throw std::runtime_error("drawing failed: the PNG could not be written");
  return byte;
}

}  // namespace

void carica_cairo_e_png() { carica_cairo(); }

// The surface is created at the first page's size, or 1 by 1 when there are no pages. Each page
// then sets its own size before being drawn, so pages of different sizes each keep theirs.
std::string pdf_delle_pagine(const std::vector<pagina_disegno>& pagine, const metadati_pdf& m) {
  const api_cairo api = carica_cairo();
  std::string byte;
  const double w = pagine.empty() ? 1 : pagine[0].larghezza;
  const double h = pagine.empty() ? 1 : pagine[0].altezza;
  cairo_surface_t* superficie = api.cairo_pdf_surface_create_for_stream(accoda, &byte, w, h);
  api.cairo_pdf_surface_set_metadata(superficie, CAIRO_PDF_METADATA_TITLE, m.titolo.c_str());
  api.cairo_pdf_surface_set_metadata(superficie, CAIRO_PDF_METADATA_SUBJECT, m.soggetto.c_str());
  api.cairo_pdf_surface_set_metadata(superficie, CAIRO_PDF_METADATA_CREATOR, "generatore");
  cairo_t* cr = api.cairo_create(superficie);
  for (const pagina_disegno& pagina : pagine) {
    api.cairo_pdf_surface_set_size(superficie, pagina.larghezza, pagina.altezza);
    disegna_su(api, cr, pagina, 1);
    api.cairo_show_page(cr);
  }
  api.cairo_destroy(cr);
  concludi(api, superficie);
  return byte;
}

std::string png_della_pagina(const pagina_disegno& pagina, int larghezza) {
  const api_cairo api = carica_cairo();
  // For example, a page 1000 wide and 700 high drawn at larghezza 2000 gives scala 2 and a height
  // of 1400 pixels.
  const double scala = larghezza / pagina.larghezza;
  cairo_surface_t* superficie = api.cairo_image_surface_create(
      CAIRO_FORMAT_RGB24, larghezza, static_cast<int>(std::lround(pagina.altezza * scala)));
  cairo_t* cr = api.cairo_create(superficie);
  disegna_su(api, cr, pagina, scala);
  api.cairo_destroy(cr);
  std::string byte;
  // The pixels are encoded only after drawing succeeded. Otherwise concludi reports the failed
  // status.
  if (api.cairo_surface_status(superficie) == CAIRO_STATUS_SUCCESS)
    byte = codifica_png(api, superficie);
  concludi(api, superficie);
  return byte;
}

}  // namespace scenario
