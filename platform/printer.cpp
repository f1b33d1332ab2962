// Printers and print jobs on Qt: the desktop's queues through QPrinter, PDF files through
// QPdfWriter, recording printers for the tests.

#include "platform/printer.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>
#include <cerrno>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "internal.h"
#include "platform/common_dialogs.h"
#include "platform/testing_printers.h"
#include "testing_state.h"

namespace platform {
namespace {

// The name does two jobs: it labels the printer pdf_printer() builds, and print_setup_dialog
// stores it when the dialog ends without a queue's name. printer_find resolves it even when the
// list holds only desktop queues, so a set-up stored that way can go straight to print_begin.
constexpr const char* kPdfPrinter = "PDF file";

// State shared by the printing calls and the test facility. The responders wait in queues: each
// dialog opened in a test program uses up the front one.
struct PrinterLists {
  // No value means the desktop's queues are listed. A value replaces them, and an empty list in it
  // leaves only the PDF printer, through the fallback in printers().
  std::optional<std::vector<PrinterInfo>> test_list;
  // The transparent comparison lets find() take a string_view without building a string first.
  std::map<std::string, testing::PrintFailure, std::less<>> failures;
  std::vector<std::string> log;
  std::deque<std::function<testing::PrintSetupAnswer(const PrintSetup&)>> print_setups;
  std::deque<std::function<testing::PageSetupAnswer(const PageSetup&)>> page_setups;
  Handle page_setup_owner = Handle::none;
  // The file the last PDF job wrote: where the PDF printer's save dialog starts.
  std::string last_pdf;
};
PrinterLists& lists() {
  static PrinterLists l;
  return l;
}

// Writes a number for the log with at most two decimals and no trailing zeros, so that log lines
// stay short and stable: 12.50 gives "12.5", and 10.00 loses both zeros and then the point to give
// "10". A tiny negative such as -0.001 is first written "-0.00", trimmed to "-0" and returned as
// "0".
QString num(double v) {
  QString s = QString::number(v, 'f', 2);
  while (s.contains('.') && (s.endsWith('0') || s.endsWith('.'))) {
    const bool dot = s.endsWith('.');
    s.chop(1);
    if (dot) break;
  }
  return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

void log_line(const QString& line) { lists().log.push_back(detail::to_latin1(line)); }

// Paper numbers are Qt's Windows ids, and sizes are rounded to whole tenths of a millimetre: A4,
// 210 by 297 mm, becomes 2100 by 2970.
PaperInfo paper_of(const QPageSize& size) {
  PaperInfo p;
  p.name = detail::to_latin1(size.name());
  p.number = size.windowsId();
  const QSizeF mm = size.size(QPageSize::Millimeter);
  p.width_tenth_mm = static_cast<int>(std::lround(mm.width() * 10.0));
  p.height_tenth_mm = static_cast<int>(std::lround(mm.height() * 10.0));
  return p;
}

// The locale's paper for the PDF file printer, with the common sizes to choose from.
PrinterInfo pdf_printer() {
  PrinterInfo info;
  info.name = kPdfPrinter;
  info.pdf = true;
  for (const QPageSize::PageSizeId id : {QPageSize::A3, QPageSize::A4, QPageSize::A5,
                                         QPageSize::Letter, QPageSize::Legal,
                                         QPageSize::Executive, QPageSize::Tabloid}) {
    info.papers.push_back(paper_of(QPageSize(id)));
  }
  // The numbers must be ones that paper_of gives the sizes above: 1 is Letter and 9 is A4. Any
  // locale code other than 1 takes A4.
  info.paper = locale_paper_code() == 1 ? 1 : 9;
  return info;
}

// Papers without a Windows id are left out, because the number is the key by which a paper is
// later asked for. If the default paper's number is not in the list, printer_paper falls back to
// the first one listed.
PrinterInfo desktop_printer(const QPrinterInfo& q) {
  PrinterInfo info;
  info.name = detail::to_latin1(q.printerName());
  info.colours = q.supportedColorModes().contains(QPrinter::Color) ? 256 : 2;
  for (const QPageSize& size : q.supportedPageSizes()) {
    if (size.windowsId() > 0) info.papers.push_back(paper_of(size));
  }
  info.paper = q.defaultPageSize().windowsId();
  return info;
}

// Turns a paper number into a Qt page size. A number the printer does not list gives its first
// paper, and a printer with no papers at all gives A4.
QPageSize page_size_of(const PrinterInfo& printer, int number) {
  PaperInfo paper;
  if (printer_paper(printer, number, paper)) {
    // The fuzzy match brings a size rounded to tenths of a millimetre back to the standard paper
    // it came from, so that windowsId() gives a usable number when the dialogs read the layout
    // back.
    return QPageSize(QSizeF(paper.width_tenth_mm / 10.0, paper.height_tenth_mm / 10.0),
                     QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
  }
  return QPageSize(QPageSize::A4);
}

// The paper bins by their device numbers, as the desktop's printer names them.
constexpr std::pair<int, QPrinter::PaperSource> kBins[] = {
    {1, QPrinter::OnlyOne},       {2, QPrinter::Lower},          {3, QPrinter::Middle},
    {4, QPrinter::Manual},        {5, QPrinter::Envelope},       {6, QPrinter::EnvelopeManual},
    {7, QPrinter::Auto},          {8, QPrinter::Tractor},        {9, QPrinter::SmallFormat},
    {10, QPrinter::LargeFormat},  {11, QPrinter::LargeCapacity}, {14, QPrinter::Cassette},
    {15, QPrinter::FormSource}};

// The settings of the fields the desktop's printer has, given to it; the rest it has not.
void printer_fields_apply(QPrinter& q, const PrinterFields& f) {
  // A source that is not in the table leaves the printer's own bin in place. The other fields work
  // the same way: a value outside the tested range counts as not given, and nothing is set for it.
  for (const auto& [bin, source] : kBins) {
    if (bin == f.source) q.setPaperSource(source);
  }
  if (f.duplex >= 1 && f.duplex <= 3) {
    q.setDuplex(f.duplex == 1 ? QPrinter::DuplexNone : f.duplex == 2 ? QPrinter::DuplexLongSide : QPrinter::DuplexShortSide);
  }
  if (f.colour == 1 || f.colour == 2) q.setColorMode(f.colour == 1 ? QPrinter::GrayScale : QPrinter::Color);
  if (f.collate == 0 || f.collate == 1) q.setCollateCopies(f.collate == 1);
}

// A desktop queue's printer given the job: the resolution, the paper with its orientation,
// the full page (the painter covers the paper), copies, the document's name and the printer's
// other settings. The recording printers give the same to a printer writing PDF, so that a
// test sees what a queue is given.
void queue_prepare(QPrinter& q, const PrintJobSpec& spec, const QPageLayout& layout, int dpi) {
  q.setResolution(dpi);
  // The layout first: setting one puts its own mode in place of the full page.
  q.setPageLayout(layout);
  q.setFullPage(true);
  // A count of zero or less prints one copy.
  q.setCopyCount(std::max(spec.copies, 1));
  q.setDocName(detail::from_latin1(spec.title));
  printer_fields_apply(q, spec.fields);
}

// What the desktop's printer holds for those fields, by the same numbers.
void printer_fields_read(const QPrinter& q, PrinterFields& f) {
  // Stays -1 when the printer's source is not in the table, a value printer_fields_apply passes
  // over.
  f.source = -1;
  for (const auto& [bin, source] : kBins) {
    if (source == q.paperSource()) f.source = bin;
  }
  switch (q.duplex()) {
    case QPrinter::DuplexNone: f.duplex = 1; break;
    case QPrinter::DuplexLongSide: f.duplex = 2; break;
    case QPrinter::DuplexShortSide: f.duplex = 3; break;
    // Automatic duplex has no number here; 0 is skipped by printer_fields_apply, so reading the
    // fields and applying them again does not force a choice.
    default: f.duplex = 0; break;
  }
  f.colour = q.colorMode() == QPrinter::GrayScale ? 1 : 2;
  f.collate = q.collateCopies() ? 1 : 0;
}

// One open print job. A real job has either pdf or queue set and its painter active on that
// device; a recording job has neither, and its calls go to the log instead.
struct Job {
  PrinterInfo printer;
  bool recording = false;
  bool fails_at_end = false;  // a recording printer told to fail
  std::unique_ptr<QPdfWriter> pdf;
  std::unique_ptr<QPrinter> queue;
  // Borrowed from pdf or queue, whichever is set; null for a recording job.
  QPagedPaintDevice* device = nullptr;
  // Must stay declared after pdf and queue: members are destroyed in reverse order, so the painter
  // lets go of its device before the device is deleted.
  QPainter painter;
  PrintJobInfo info;
  PenSpec pen;
  int brush = -1;
};
// Owns the open jobs. The handle given to callers is the key, and print_end takes the entry out.
std::map<std::uint64_t, std::unique_ptr<Job>>& jobs() {
  static std::map<std::uint64_t, std::unique_ptr<Job>> table;
  return table;
}
// Counts up and is not reset, so the handle of an ended job does not come to mean a later one.
std::uint64_t& next_job() {
  static std::uint64_t n = 1;
  return n;
}
// Null for a handle that was not given out or whose job has ended. The drawing calls then do
// nothing, so callers need not check first.
Job* find(PrintJob j) {
  const auto it = jobs().find(static_cast<std::uint64_t>(j));
  return it == jobs().end() ? nullptr : it->second.get();
}

// Besides NaN and infinity this turns down magnitudes of ten million and more, which are far off
// any page.
bool finite(double v) { return std::isfinite(v) && std::abs(v) < 1.0e7; }

// The width is at least 1, since Qt takes 0 as a hairline that ignores scaling. Cap and join are
// clamped to their tables, so a cap of 7 gives the square one.
QPen qpen(const PenSpec& p) {
  if (p.none) return QPen(Qt::NoPen);
  const Qt::PenCapStyle caps[] = {Qt::FlatCap, Qt::RoundCap, Qt::SquareCap};
  const Qt::PenJoinStyle joins[] = {Qt::MiterJoin, Qt::RoundJoin, Qt::BevelJoin};
  QPen pen(detail::to_qcolor(p.colour), std::max(1, p.width), Qt::SolidLine,
           caps[std::clamp(p.cap, 0, 2)], joins[std::clamp(p.join, 0, 2)]);
  // A single dash length has no gap to go with it, so the line stays solid.
  if (p.dashes.size() >= 2) {
    // Dashes are given in pen widths.
    QList<qreal> pattern;
    // Qt wants dash and gap in pairs, so an odd last value is dropped: five lengths use the first
    // four.
    const std::size_t n = p.dashes.size() & ~std::size_t{1};
    // Zero and negative lengths are raised to a tiny positive one.
    for (std::size_t i = 0; i < n; ++i) pattern.append(std::max(p.dashes[i], 0.01));
    pen.setDashPattern(pattern);
  }
  return pen;
}

// Each point brings its own leading space, so the result can be joined directly to the count in
// the log line.
QString points_text(const Point* points, int n) {
  QString s;
  for (int i = 0; i < n; ++i) s += QStringLiteral(" %1 %2").arg(points[i].x).arg(points[i].y);
  return s;
}

}  // namespace

// The default printer comes first, so a caller that takes the front entry gets the user's choice.
// The result is never empty.
std::vector<PrinterInfo> printers() {
  std::vector<PrinterInfo> out;
  if (lists().test_list.has_value()) {
    out = *lists().test_list;
  } else {
    const QPrinterInfo def = QPrinterInfo::defaultPrinter();
    if (!def.isNull()) out.push_back(desktop_printer(def));
    for (const QPrinterInfo& q : QPrinterInfo::availablePrinters()) {
      // The default is already at the front; the full list names it again.
      if (!def.isNull() && q.printerName() == def.printerName()) continue;
      out.push_back(desktop_printer(q));
    }
  }
  // Without a queue, or with an empty test list, printing still has somewhere to go.
  if (out.empty()) out.push_back(pdf_printer());
  return out;
}

// Names are compared exactly, and out is left untouched when the result is false.
bool printer_find(std::string_view name, PrinterInfo& out) {
  for (const PrinterInfo& p : printers()) {
    if (p.name == name) {
      out = p;
      return true;
    }
  }
  // The print dialog offers PDF output beside the desktop's printers, and names it so.
  if (name == kPdfPrinter) {
    out = pdf_printer();
    return true;
  }
  return false;
}

// True means only that the printer has papers, not that the number was found. With papers 9 and 1
// listed, asking for 5 gives paper 9 and true, so callers that care must compare out.number.
bool printer_paper(const PrinterInfo& printer, int number, PaperInfo& out) {
  if (printer.papers.empty()) return false;
  out = printer.papers.front();
  for (const PaperInfo& p : printer.papers) {
    if (p.number == number) {
      out = p;
      break;
    }
  }
  return true;
}

// Finds the printer, works out the page, then opens one of three outputs: the log, a PDF file or a
// desktop queue. The job enters the table only at the very end, so an early return frees whatever
// was built and no handle exists for it. error is 0 on success, otherwise ENOENT for an unknown
// printer, ECANCELED for a dismissed save dialog, EACCES for a file that does not open, or EIO
// when output cannot start.
PrintJob print_begin(const PrintJobSpec& spec, int& error) {
  error = 0;
  auto job = std::make_unique<Job>();
  if (!printer_find(spec.printer, job->printer)) {
    error = ENOENT;
    return PrintJob::none;
  }
  // Paper 0 stands for the printer's own default.
  const int paper = spec.paper != 0 ? spec.paper : job->printer.paper;
  const QPageSize size = page_size_of(job->printer, paper);
  const QPageLayout layout(size, spec.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0));
  // The floor keeps the page size in pixels from collapsing when a printer gives no usable
  // resolution.
  job->info.dpi = std::max(job->printer.dpi, 72);
  job->info.colours = job->printer.colours;
  // The whole paper counts, as the margins are zero. A4 at 72 dpi gives 595 by 842 pixels, and
  // landscape swaps the two. Drawing calls use these pixels.
  const QRect full = layout.fullRectPixels(job->info.dpi);
  job->info.width = full.width();
  job->info.height = full.height();
  // A recording printer given an output file writes a real PDF instead of the log.
  job->recording = job->printer.recording && spec.output_file.empty();
  if (job->recording) {
    const auto failure = lists().failures.find(spec.printer);
    const testing::PrintFailure fails =
        failure == lists().failures.end() ? testing::PrintFailure::none : failure->second;
    // Fails before anything is logged, so the log shows no trace of a job that did not begin.
    if (fails == testing::PrintFailure::begin) {
      error = EIO;
      return PrintJob::none;
    }
    // Kept in the job, so changing the printer's failure afterwards does not affect jobs already
    // begun.
    job->fails_at_end = fails == testing::PrintFailure::end;
    log_line(QStringLiteral("begin %1 %2 %3 %4 file=%5 title=%6")
                 .arg(detail::from_latin1(spec.printer))
                 .arg(spec.landscape ? 1 : 0)
                 .arg(spec.copies)
                 .arg(paper)
                 .arg(detail::from_latin1(spec.output_file))
                 .arg(detail::from_latin1(spec.title)));
    // Jobs with default settings add no such line, so their log begins with the begin line alone.
    if (spec.fields != PrinterFields{}) {
      // The settings the job was given, and what a printer of the desktop holds once given
      // the job as a queue is (here one of PDF output, which has no two-sided printing).
      QPrinter q(QPrinter::HighResolution);
      q.setOutputFormat(QPrinter::PdfFormat);
      queue_prepare(q, spec, layout, job->info.dpi);
      PrinterFields held;
      printer_fields_read(q, held);
      const PrinterFields& f = spec.fields;
      const QPageLayout held_layout = q.pageLayout();
      // The first four numbers are what was asked, the next four what the printer holds. A field
      // that was not given shows -1 in both halves, so the log does not depend on Qt's defaults
      // for it.
      log_line(QStringLiteral("settings %1 %2 %3 %4 held %5 %6 %7 %8 %9 %10 %11 %12 %13 title=%14")
                   .arg(f.source)
                   .arg(f.duplex != 0 ? f.duplex : -1)
                   .arg(f.colour != 0 ? f.colour : -1)
                   .arg(f.collate)
                   .arg(f.source >= 0 ? held.source : -1)
                   .arg(f.duplex != 0 ? held.duplex : -1)
                   .arg(f.colour != 0 ? held.colour : -1)
                   .arg(f.collate >= 0 ? held.collate : -1)
                   .arg(q.resolution())
                   .arg(q.fullPage() ? 1 : 0)
                   .arg(q.copyCount())
                   .arg(held_layout.orientation() == QPageLayout::Landscape ? 1 : 0)
                   .arg(held_layout.pageSize().windowsId())
                   .arg(q.docName()));
    }
  } else {
    // A file named in the job comes first; without one, a PDF printer asks for it and any other
    // printer goes to its queue.
    std::string file = spec.output_file;
    if (file.empty() && job->printer.pdf) {
      // The platform's own save dialog, which the test facility answers.
      FileDialogOptions ask;
      ask.frame.title = "Print to PDF";
      ask.frame.owner = spec.owner;
      ask.filters = {{"PDF", "*.pdf"}};
      ask.save = true;
      ask.overwrite_prompt = true;
      ask.default_extension = true;
      // The file named last, in the print dialog or here, is offered again: the same name
      // replaces it only once the user has said yes to the overwrite question.
      if (!lists().last_pdf.empty()) {
        // decodeName and encodeName convert between Qt's strings and the file system's bytes,
        // which is how paths are kept here.
        const QFileInfo last(QFile::decodeName(lists().last_pdf.c_str()));
        ask.folder = QFile::encodeName(last.absolutePath()).toStdString();
        ask.name = QFile::encodeName(last.fileName()).toStdString();
      }
      const FileDialogResult chosen = select_file(ask);
      if (chosen.outcome != DialogOutcome::chosen || chosen.paths.empty()) {
        error = ECANCELED;
        return PrintJob::none;
      }
      file = chosen.paths.front();
    }
    if (!file.empty()) {
      // Tried before the writer is made, so that a path that cannot be written is told apart from
      // a painter that fails to start. Opening creates the file or empties an existing one.
      QFile probe(QFile::decodeName(file.c_str()));
      if (!probe.open(QIODevice::WriteOnly)) {
        error = EACCES;
        return PrintJob::none;
      }
      probe.close();
      // Remembered only once the file has opened, so the next save dialog does not start from a
      // path that failed.
      lists().last_pdf = file;
      job->pdf = std::make_unique<QPdfWriter>(QFile::decodeName(file.c_str()));
      job->pdf->setResolution(job->info.dpi);
      job->pdf->setTitle(detail::from_latin1(spec.title));
      job->pdf->setCreator(QStringLiteral("Fundara"));
      job->pdf->setPageLayout(layout);
      job->device = job->pdf.get();
    } else {
      // The queue is looked up by name again, because PrinterInfo keeps only plain values and not
      // Qt's own object.
      QPrinterInfo q = QPrinterInfo::printerInfo(detail::from_latin1(spec.printer));
      job->queue = std::make_unique<QPrinter>(q, QPrinter::HighResolution);
      queue_prepare(*job->queue, spec, layout, job->info.dpi);
      job->device = job->queue.get();
    }
    // The device must be fully set up by now: resolution and layout are read when painting starts,
    // and the first page is opened here.
    if (!job->painter.begin(job->device)) {
      error = EIO;
      return PrintJob::none;
    }
    job->painter.setRenderHint(QPainter::Antialiasing, true);
    job->painter.setBackgroundMode(Qt::TransparentMode);
  }
  // The number is taken only when nothing can fail any more.
  const std::uint64_t id = next_job()++;
  jobs()[id] = std::move(job);
  return static_cast<PrintJob>(id);
}

namespace detail {
// Null for a recording job as well as for an unknown one; print_job_known tells the two apart, and
// print_log_line lets the caller log in place of drawing.
QPainter* print_painter(std::uint64_t j) {
  Job* job = find(static_cast<PrintJob>(j));
  return job == nullptr || job->recording ? nullptr : &job->painter;
}
QPaintDevice* print_device(std::uint64_t j) {
  Job* job = find(static_cast<PrintJob>(j));
  return job == nullptr || job->recording ? nullptr : job->device;
}
bool print_job_known(std::uint64_t j) { return find(static_cast<PrintJob>(j)) != nullptr; }
void print_log_line(const QString& line) { log_line(line); }
}  // namespace detail

PrintJobInfo print_job_info(PrintJob j) {
  const Job* job = find(j);
  return job != nullptr ? job->info : PrintJobInfo{};
}

// Needed only between pages, as print_begin has already opened the first. The painter stays active
// and keeps its pen, brush and clip.
void print_new_page(PrintJob j) {
  Job* job = find(j);
  if (job == nullptr) return;
  if (job->recording) {
    log_line(QStringLiteral("page"));
    return;
  }
  job->device->newPage();
}

// The job is removed whether it ends well or not, so the handle is dead afterwards and a second
// call gives false. A recording job told to fail at its end logs no end line.
bool print_end(PrintJob j) {
  const auto it = jobs().find(static_cast<std::uint64_t>(j));
  if (it == jobs().end()) return false;
  bool ended = true;
  if (it->second->recording) {
    ended = !it->second->fails_at_end;
    if (ended) log_line(QStringLiteral("end"));
  } else {
    // Ending the painter is what completes the PDF or hands the job to the queue, so its result is
    // the result of the job.
    ended = it->second->painter.end();
  }
  jobs().erase(it);
  return ended;
}

void print_set_pen(PrintJob j, const PenSpec& pen) {
  Job* job = find(j);
  if (job == nullptr) return;
  job->pen = pen;
  if (job->recording) {
    QString d;
    // Dashes follow the join, each with a leading space: colour 0, width 3, cap 0, join 0 and
    // dashes 4 and 2 give "pen 0 3 0 0 4 2".
    for (const double v : pen.dashes) d += QLatin1Char(' ') + num(v);
    log_line(pen.none ? QStringLiteral("pen none")
                      : QStringLiteral("pen %1 %2 %3 %4%5").arg(pen.colour).arg(pen.width).arg(pen.cap).arg(pen.join).arg(d));
    return;
  }
  job->painter.setPen(qpen(pen));
}

void print_set_brush(PrintJob j, int colour) {
  Job* job = find(j);
  if (job == nullptr) return;
  job->brush = colour;
  if (job->recording) {
    log_line(QStringLiteral("brush %1").arg(colour));
    return;
  }
  // A negative colour means no filling.
  job->painter.setBrush(colour < 0 ? QBrush(Qt::NoBrush) : QBrush(detail::to_qcolor(colour)));
}

void print_set_clip(PrintJob j, const Rect& r) {
  Job* job = find(j);
  if (job == nullptr) return;
  if (job->recording) {
    log_line(QStringLiteral("clip %1 %2 %3 %4").arg(r.x).arg(r.y).arg(r.width).arg(r.height));
    return;
  }
  // An empty rectangle removes the clip instead of hiding everything. Any other one replaces the
  // previous clip and is not intersected with it.
  if (r.width <= 0 || r.height <= 0) job->painter.setClipping(false);
  else job->painter.setClipRect(QRect(r.x, r.y, r.width, r.height));
}

void print_clear_clip(PrintJob j) {
  Job* job = find(j);
  if (job == nullptr) return;
  if (job->recording) log_line(QStringLiteral("noclip"));
  else job->painter.setClipping(false);
}

void print_line(PrintJob j, double x1, double y1, double x2, double y2) {
  Job* job = find(j);
  // Checked before the recording branch, so a line that would not be drawn is not logged either.
  // The other drawing calls keep the same order.
  if (job == nullptr || !finite(x1) || !finite(y1) || !finite(x2) || !finite(y2)) return;
  if (job->recording) {
    log_line(QStringLiteral("line %1 %2 %3 %4").arg(num(x1), num(y1), num(x2), num(y2)));
    return;
  }
  job->painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void print_polyline(PrintJob j, const Point* points, int n) {
  Job* job = find(j);
  if (job == nullptr || points == nullptr || n < 2) return;
  if (job->recording) {
    log_line(QStringLiteral("polyline %1").arg(n) + points_text(points, n));
    return;
  }
  std::vector<QPoint> pts;
  for (int i = 0; i < n; ++i) pts.emplace_back(points[i].x, points[i].y);
  job->painter.drawPolyline(pts.data(), n);
}

void print_polygon(PrintJob j, const Point* points, int n) {
  Job* job = find(j);
  if (job == nullptr || points == nullptr || n < 3) return;
  if (job->recording) {
    log_line(QStringLiteral("polygon %1").arg(n) + points_text(points, n));
    return;
  }
  std::vector<QPoint> pts;
  for (int i = 0; i < n; ++i) pts.emplace_back(points[i].x, points[i].y);
  // With the odd-even rule, areas the outline goes round twice stay empty, like the middle of a
  // five-pointed star drawn in one stroke.
  job->painter.drawPolygon(pts.data(), n, Qt::OddEvenFill);
}

void print_rect(PrintJob j, const Rect& r) {
  Job* job = find(j);
  if (job == nullptr || r.width <= 0 || r.height <= 0) return;
  if (job->recording) {
    log_line(QStringLiteral("rect %1 %2 %3 %4").arg(r.x).arg(r.y).arg(r.width).arg(r.height));
    return;
  }
  // Fills with the current brush and draws no outline; with no brush set, nothing appears.
  job->painter.fillRect(QRect(r.x, r.y, r.width, r.height), job->painter.brush());
}

void print_ellipse(PrintJob j, double cx, double cy, double rx, double ry, bool filled) {
  Job* job = find(j);
  if (job == nullptr || !finite(cx) || !finite(cy) || !finite(rx) || !finite(ry)) return;
  if (job->recording) {
    log_line(QStringLiteral("ellipse %1 %2 %3 %4 %5").arg(num(cx), num(cy), num(rx), num(ry)).arg(filled ? 1 : 0));
    return;
  }
  // The brush belongs to the job and must outlast this call, so an unfilled ellipse puts it back
  // afterwards.
  const QBrush saved = job->painter.brush();
  if (!filled) job->painter.setBrush(Qt::NoBrush);
  job->painter.drawEllipse(QPointF(cx, cy), rx, ry);
  job->painter.setBrush(saved);
}

// Draws part of an ellipse with half-width r and half-height r times vscale. Kind 0 is an open
// arc, 1 a pie slice and any other value a closed segment. Angles follow Qt's paths, in degrees
// counter-clockwise from three o'clock: start 0 and sweep 90 run from the right to the top.
void print_arc(PrintJob j, double cx, double cy, double r, double vscale, double start,
               double sweep, int kind, bool filled) {
  Job* job = find(j);
  if (job == nullptr || !finite(cx) || !finite(cy) || !finite(r) || !finite(vscale) ||
      !finite(start) || !finite(sweep)) {
    return;
  }
  if (job->recording) {
    log_line(QStringLiteral("arc %1 %2 %3 %4 %5 %6 %7 %8")
                 .arg(num(cx), num(cy), num(r), num(vscale), num(start), num(sweep))
                 .arg(kind)
                 .arg(filled ? 1 : 0));
    return;
  }
  QPainter& p = job->painter;
  p.save();
  // The path is built around the origin and then moved and squeezed: r 100 with vscale 0.5 covers
  // 200 by 100 pixels.
  p.translate(cx, cy);
  p.scale(1.0, vscale);
  const QRectF box(-r, -r, 2.0 * r, 2.0 * r);
  QPainterPath path;
  // From the centre, arcTo first adds a straight line to the start of the arc, which makes one
  // side of the slice; closing the path adds the other. Otherwise the path starts on the arc
  // itself, and closing it draws the chord.
  if (kind == 1) path.moveTo(0.0, 0.0);
  else path.arcMoveTo(box, start);
  path.arcTo(box, start, sweep);
  if (kind != 0) path.closeSubpath();
  // The pen keeps its width whatever the squeeze.
  QPen pen = p.pen();
  p.setPen(Qt::NoPen);
  // An open arc is not filled even when asked, as it encloses nothing.
  if (filled && kind != 0) p.fillPath(path, p.brush());
  p.restore();
  if (pen.style() == Qt::NoPen) return;
  // The painter's own squeeze is gone after restore, so the same transform is applied to the
  // points of the path instead and the stroke is drawn unscaled.
  QTransform t;
  t.translate(cx, cy);
  t.scale(1.0, vscale);
  p.strokePath(t.map(path), pen);
}

// For a real job the height and ascent are measured on the job's device, at its resolution.
// Recording and unknown jobs keep the values of text_font_cell.
TextFontCell print_font_cell(PrintJob j, const TextFont& font) {
  Job* job = find(j);
  TextFontCell cell = text_font_cell(font);
  if (job == nullptr || job->recording || QGuiApplication::instance() == nullptr) return cell;
  double stretch = 1.0;
  const QFont f = detail::text_qfont(font, stretch);
  const QFontMetricsF fm(f, job->device);
  cell.height = static_cast<int>(std::lround(fm.height()));
  cell.ascent = static_cast<int>(std::lround(fm.ascent()));
  return cell;
}

double print_text_width(PrintJob j, const TextFont& font, std::string_view bytes) {
  Job* job = find(j);
  if (job == nullptr || job->recording || QGuiApplication::instance() == nullptr) return text_width(font, bytes);
  double stretch = 1.0;
  const QFont f = detail::text_qfont(font, stretch);
  // The advance is measured before stretching, and print_text scales by the same factor: an
  // advance of 200 with stretch 0.5 takes 100 pixels. Both must change together or aligned text
  // drifts.
  return QFontMetricsF(f, job->device).horizontalAdvance(detail::text_qstring(font, bytes)) * stretch;
}

// The point x, y lies on the baseline; align 1 centres the text on it, 2 ends it there and any
// other value starts it there.
void print_text(PrintJob j, const TextFont& font, double x, double y, double angle,
                std::string_view bytes, int align, int colour, int background) {
  Job* job = find(j);
  if (job == nullptr || bytes.empty() || !finite(x) || !finite(y) || !std::isfinite(angle)) return;
  if (job->recording) {
    // The text is joined on after the numbers are filled in, so a percent sign in it is not taken
    // for a placeholder. The bar marks where it starts.
    log_line(QStringLiteral("text %1 %2 %3 %4 %5 %6 %7 %8 %9")
                 .arg(num(x), num(y), num(angle))
                 .arg(align)
                 .arg(colour)
                 .arg(background)
                 .arg(font.family)
                 .arg(font.height)
                 .arg(font.width) +
             QStringLiteral(" %1 %2|").arg(font.bold ? 1 : 0).arg(font.italic ? 1 : 0) +
             detail::from_latin1(bytes));
    return;
  }
  double stretch = 1.0;
  const QFont f = detail::text_qfont(font, stretch);
  const QString text = detail::text_qstring(font, bytes);
  QPainter& p = job->painter;
  p.save();
  p.setFont(f);
  const QFontMetricsF fm(f, job->device);
  const double width = fm.horizontalAdvance(text);
  // In unstretched units, as the scale below applies to it too. A width of 80 centred gives -40;
  // with stretch 0.5 that lands 20 pixels left of the point, half of the 40 drawn.
  const double offset = align == 1 ? -width / 2.0 : (align == 2 ? -width : 0.0);
  p.translate(x, y);
  // Qt turns clockwise for positive angles, so the sign is changed to make positive angles
  // counter-clockwise. Moving comes before turning, so the text turns about its own anchor point.
  p.rotate(-angle);
  p.scale(stretch, 1.0);
  // A negative background means none. The box reaches from the ascent above the baseline down
  // through the descent, and must be filled before the text is drawn.
  if (background >= 0) p.fillRect(QRectF(offset, -fm.ascent(), width, fm.height()), detail::to_qcolor(background));
  p.setPen(detail::to_qcolor(colour));
  p.drawText(QPointF(offset, 0.0), text);
  p.restore();
}

// Pixels come row by row from the top, width values to a row, and the image is scaled to fill the
// target.
void print_image(PrintJob j, const Rect& target, const int* pixels, int width, int height) {
  Job* job = find(j);
  if (job == nullptr || pixels == nullptr || width < 1 || height < 1) return;
  if (job->recording) {
    log_line(QStringLiteral("image %1 %2 %3 %4 %5 %6")
                 .arg(target.x).arg(target.y).arg(target.width).arg(target.height).arg(width).arg(height));
    return;
  }
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int c = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
      // Red is in the lowest byte: 0xff8040 has red 0x40, green 0x80 and blue 0xff. The value -1
      // marks a transparent pixel and has to be tested first, since its low bytes would read as
      // white.
      row[x] = c == -1 ? qRgba(0, 0, 0, 0) : qRgb(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff);
    }
  }
  job->painter.drawImage(QRect(target.x, target.y, target.width, target.height), image);
}

// Changes setup only when the dialog is accepted; a false result leaves it as it was.
bool print_setup_dialog(PrintSetup& setup, Handle owner) {
  PrinterInfo printer;
  const bool known = printer_find(setup.printer, printer);
  if (detail::testing_state().silent_beeps) {
    // Test programs: the responder answers in place of the user.
    if (lists().print_setups.empty()) {
      detail::testing_state().report_fault("the print dialog is open without a responder");
      return false;
    }
    // Taken off the queue before it runs, so that the responder may itself queue an answer for a
    // later dialog.
    const auto responder = std::move(lists().print_setups.front());
    lists().print_setups.pop_front();
    const testing::PrintSetupAnswer a = responder(setup);
    if (a.cancel) return false;
    if (!a.printer.empty()) {
      setup.printer = a.printer;
      setup.output_file.clear();
    }
    // Comes after the printer's answer, so when both are given the file wins and the PDF printer
    // is chosen.
    if (!a.output_file.empty()) {
      setup.printer = kPdfPrinter;
      setup.output_file = a.output_file;
    }
    if (a.landscape >= 0) setup.landscape = a.landscape != 0;
    if (a.copies > 0) setup.copies = a.copies;
    if (a.paper > 0) setup.paper = a.paper;
    if (a.fields.has_value()) setup.fields = *a.fields;
    return true;
  }
  // The PDF printer is no desktop queue, so it and unknown names start from an empty printer
  // description.
  QPrinter q(known && !printer.pdf ? QPrinterInfo::printerInfo(detail::from_latin1(setup.printer)) : QPrinterInfo());
  if (known) q.setPageSize(page_size_of(printer, setup.paper != 0 ? setup.paper : printer.paper));
  q.setPageOrientation(setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  q.setCopyCount(std::max(setup.copies, 1));
  printer_fields_apply(q, setup.fields);
  // The file named last shows in the dialog's output field, with the PDF output chosen.
  if (!setup.output_file.empty()) q.setOutputFileName(QFile::decodeName(setup.output_file.c_str()));
  QPrintDialog d(&q, detail::resolve_any(owner));
  if (d.exec() != QDialog::Accepted) return false;
  // An empty name means the user chose output to a file.
  setup.printer = q.printerName().isEmpty() ? std::string(kPdfPrinter) : detail::to_latin1(q.printerName());
  // The path is kept only for PDF output. Choosing a queue therefore clears an earlier file, which
  // would otherwise make print_begin write there instead of to the queue.
  const QByteArray named = q.outputFormat() == QPrinter::PdfFormat ? QFile::encodeName(q.outputFileName()) : QByteArray();
  setup.output_file.assign(named.constData(), static_cast<std::size_t>(named.size()));
  setup.landscape = q.pageLayout().orientation() == QPageLayout::Landscape;
  setup.copies = q.copyCount();
  // A custom size has no number, so the paper chosen before is kept.
  if (q.pageLayout().pageSize().windowsId() > 0) setup.paper = q.pageLayout().pageSize().windowsId();
  printer_fields_read(q, setup.fields);
  return true;
}

bool page_setup_dialog(PageSetup& setup, Handle owner) {
  if (detail::testing_state().silent_beeps) {
    // Noted before the responder check, so a test can see the owner even when no answer was
    // queued.
    lists().page_setup_owner = owner;
    if (lists().page_setups.empty()) {
      detail::testing_state().report_fault("the page set-up dialog is open without a responder");
      return false;
    }
    const auto responder = std::move(lists().page_setups.front());
    lists().page_setups.pop_front();
    const testing::PageSetupAnswer a = responder(setup);
    if (a.cancel) return false;
    // The answer replaces every value at once, unlike the print dialog's answer, which changes
    // only the fields it gives.
    setup = a.values;
    return true;
  }
  PrinterInfo printer;
  const bool known = printer_find(setup.printer, printer);
  QPrinter q(known && !printer.pdf ? QPrinterInfo::printerInfo(detail::from_latin1(setup.printer)) : QPrinterInfo());
  // Margins are kept in thousandths of an inch: 1250 is 1.25 inches.
  const QMarginsF margins(setup.left / 1000.0, setup.top / 1000.0, setup.right / 1000.0, setup.bottom / 1000.0);
  q.setPageLayout(QPageLayout(page_size_of(printer, setup.paper),
                              setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                              margins, QPageLayout::Inch));
  QPageSetupDialog d(&q, detail::resolve_any(owner));
  if (d.exec() != QDialog::Accepted) return false;
  const QPageLayout l = q.pageLayout();
  setup.paper = l.pageSize().windowsId();
  setup.landscape = l.orientation() == QPageLayout::Landscape;
  const QMarginsF m = l.margins(QPageLayout::Inch);
  setup.left = static_cast<int>(m.left() * 1000.0);
  setup.top = static_cast<int>(m.top() * 1000.0);
  setup.right = static_cast<int>(m.right() * 1000.0);
  setup.bottom = static_cast<int>(m.bottom() * 1000.0);
  return true;
}

namespace testing {
void set_printers(std::vector<PrinterInfo> list) { lists().test_list = std::move(list); }
// The log and the waiting responders stay as they are.
void restore_printers() {
  lists().test_list.reset();
  lists().failures.clear();
}
// The failure holds for each job begun on that printer until it is set to none or the printers are
// restored; a failed job does not use it up.
void fail_printer_at(std::string_view printer, PrintFailure at) {
  if (at == PrintFailure::none) {
    const auto it = lists().failures.find(printer);
    if (it != lists().failures.end()) lists().failures.erase(it);
    return;
  }
  lists().failures[std::string(printer)] = at;
}
// Gives the log itself and not a copy, so a test can clear it between steps.
std::vector<std::string>& printer_log() { return lists().log; }
void respond_to_print_setup(std::function<PrintSetupAnswer(const PrintSetup&)> responder) {
  lists().print_setups.push_back(std::move(responder));
}
void respond_to_page_setup(std::function<PageSetupAnswer(const PageSetup&)> responder) {
  lists().page_setups.push_back(std::move(responder));
}
// Holds the owner from the latest page set-up dialog opened in a test program; a real dialog does
// not change it.
Handle page_setup_owner_seen() { return lists().page_setup_owner; }
}  // namespace testing

}  // namespace platform
