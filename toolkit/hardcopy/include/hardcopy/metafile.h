#pragma once
// The Windows metafile driver of device 11: a document recorded as a WMF, a placeable WMF or an
// EMF (option 27: 0, 1, 2), written to the output file, or put on the clipboard when the name
// is blank. Large pages record in coarser units, so that WMF's 16-bit extents still hold them.

namespace hardcopy {

void MetafileDriver(int& operation);
// The driver state back to its start (the layer's reset).
void metafile_driver_reset();

}  // namespace hardcopy
