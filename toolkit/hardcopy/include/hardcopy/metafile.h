#pragma once
// The Windows metafile driver of device 11: a document recorded as a WMF, a placeable WMF or an
// EMF (option 27: 0, 1, 2), written to the output file, or put on the clipboard when the name
// is blank. Large pages record in coarser units, so that WMF's 16-bit extents still hold them.

#include <utility>
#include <vector>

namespace graphics {
struct ShadedPolygon;
}

namespace hardcopy {

class MetafileWriter;

void MetafileDriver(int& operation);
// The filled arc of the parameter block (operation 13) as the device points of its outline
// polygon: a pie from the centre, or a chord.
[[nodiscard]] std::vector<std::pair<float, float>> metafile_arc_points();
// A shaded polygon in recording units scanned into the recording: mode 2 as whole triangles
// in gradient records (EMF), otherwise pixel by pixel; the clip box bounds the scan.
void MetafileShadedRecord(MetafileWriter& writer, graphics::ShadedPolygon& shape, int mode, int xmin, int ymin, int xmax,
                          int ymax);
// The resolution (pixels an inch) of the metafiles' reference device: the selected printer
// when it is named, else the screen.
[[nodiscard]] int MetafileReferencePpi();
// The open document's recording, none between documents.
[[nodiscard]] MetafileWriter* metafile_driver_writer();
// The driver state back to its start (the layer's reset).
void metafile_driver_reset();

}  // namespace hardcopy
