#pragma once
// Printers and print jobs. The printers are the desktop's print queues, the default first;
// where there are none, one PDF file printer stands in (it asks for its file when a job
// starts). A job paints one document page by page in device pixels (x right, y down from the
// top-left corner of the paper: the painter covers the full page, no unprintable margins).
// A job given an output file writes PDF to it, whatever the printer.
//
// Sizes: points (1/72 inch) with the short side first; papers carry the Windows paper number
// of their size (1 Letter, 9 A4, ...) and their size in tenths of a millimetre.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/window_system.h"

namespace platform {

struct PaperInfo {
  std::string name;
  int number = 0;                      // Windows paper number
  int width_tenth_mm = 0, height_tenth_mm = 0;
};

struct PrinterInfo {
  std::string name;
  bool pdf = false;        // the PDF file printer
  bool recording = false;  // test printers: calls are logged (testing.h), nothing is printed
  int colours = 256;       // 2 for a greyscale-only printer
  int dpi = 600;
  int paper = 9;           // current paper: its number in papers
  std::vector<PaperInfo> papers;
};

// Every printer, the default first; never empty (the PDF file printer when the desktop has
// none). The test facility may replace the list.
std::vector<PrinterInfo> printers();
// The printer of that name; false when it is gone. The PDF file printer is found by its name
// also beside the desktop's printers: the print dialog offers its PDF output among them.
bool printer_find(std::string_view name, PrinterInfo& out);
// The paper of a printer by number (its first paper when the number is not listed); false
// when the printer has no papers.
bool printer_paper(const PrinterInfo& printer, int number, PaperInfo& out);

enum class PrintJob : std::uint64_t { none = 0 };

// The printer's settings a set-up keeps beside the paper, orientation and copies, numbered as
// the printers' device settings number them. The paper source, two-sided printing, colour and
// collation reach the desktop's printer; the others travel with them unchanged (the desktop's
// printer has no setting for them). 0 (-1 for the source and collation): the printer's own.
struct PrinterFields {
  int paper_length = 0, paper_width = 0;  // tenths of a millimetre
  int scale = 0;                          // percent
  int source = -1;                        // paper bin: 1 upper, 2 lower, 3 middle, 4 manual, 5 envelope,
                                          // 6 envelope manual, 7 auto, 8 tractor, 9 small, 10 large,
                                          // 11 large capacity, 14 cassette, 15 form source
  int quality = 0;
  int colour = 0;   // 1 monochrome, 2 colour
  int duplex = 0;   // 1 one-sided, 2 along the long edge, 3 along the short edge
  int y_resolution = 0;
  int truetype = 0;
  int collate = -1;  // 0 off, 1 on
  int media = 0, dither = 0;
  bool operator==(const PrinterFields&) const = default;
};

struct PrintJobSpec {
  std::string printer;      // a name of printers()
  bool landscape = false;
  int copies = 1;
  int paper = 0;            // paper number; 0 the printer's current paper
  std::string title;        // the document's name in the queue
  std::string output_file;  // not empty: PDF into this file
  PrinterFields fields;
  Handle owner = Handle::none;  // the printing window, owner of the PDF printer's file dialog
};

struct PrintJobInfo {
  int dpi = 600;
  int width = 0, height = 0;  // the page in device pixels
  int colours = 256;
};

// Starts a document and its first page. none on failure, with error an errno value
// (ENOENT printer gone, ECANCELED the PDF printer's file dialog cancelled, else the cause).
PrintJob print_begin(const PrintJobSpec& spec, int& error);
PrintJobInfo print_job_info(PrintJob job);
void print_new_page(PrintJob job);
// Ends the document (the file is complete, the job spooled) and makes the handle stale. False
// when the document could not be finished (or the handle was stale): the page may be lost.
bool print_end(PrintJob job);

// Drawing, in device pixels (reals: the printer's own resolution); pens as on canvases, their
// dashes in pen-width units when dashes_in_widths is set by the pen (see print_set_pen).
void print_set_pen(PrintJob job, const PenSpec& pen);
void print_set_brush(PrintJob job, int colour);  // -1 none
void print_set_clip(PrintJob job, const Rect& r);
void print_clear_clip(PrintJob job);
void print_line(PrintJob job, double x1, double y1, double x2, double y2);
void print_polyline(PrintJob job, const Point* points, int n);
void print_polygon(PrintJob job, const Point* points, int n);
void print_rect(PrintJob job, const Rect& r);
void print_ellipse(PrintJob job, double cx, double cy, double rx, double ry, bool filled);
// Arc of the circle of radius r about (cx, cy) from start over sweep (degrees, counter-
// clockwise), the drawing squeezed vertically by vscale about cy; kind 0 open, 1 sector,
// 2 segment; filled with the brush when filled.
void print_arc(PrintJob job, double cx, double cy, double r, double vscale, double start,
               double sweep, int kind, bool filled);
// Text on its baseline through (x, y), as canvas_text; the font's metrics on the printer.
void print_text(PrintJob job, const TextFont& font, double x, double y, double angle,
                std::string_view bytes, int align, int colour, int background);
TextFontCell print_font_cell(PrintJob job, const TextFont& font);
double print_text_width(PrintJob job, const TextFont& font, std::string_view bytes);
// An image of width x height pixels (red + 256 green + 65536 blue, rows from the top) into
// the rectangle; pixels of -1 leave the page as it is.
void print_image(PrintJob job, const Rect& target, const int* pixels, int width, int height);

// The print set-up dialog: printer, orientation, copies, paper, the printer's other settings
// and the PDF output file in and out. True on OK.
struct PrintSetup {
  std::string printer;
  bool landscape = false;
  int copies = 1;
  int paper = 0;  // paper number; 0 the printer's current paper
  PrinterFields fields;
  // The file the dialog's PDF output names (its "Output file" field; the printer then is the
  // PDF file printer); empty: none, as when a printer is chosen.
  std::string output_file;
};
bool print_setup_dialog(PrintSetup& setup, Handle owner);
// The page set-up dialog: paper, orientation and margins (thousandths of an inch) in and out.
struct PageSetup {
  std::string printer;
  int paper = 0;
  bool landscape = false;
  int left = 0, top = 0, right = 0, bottom = 0;
};
bool page_setup_dialog(PageSetup& setup, Handle owner);

}  // namespace platform
