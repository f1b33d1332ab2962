#pragma once
// The binary CGM writers of the hardcopy layer: the file driver of device 9 and the recorder
// of CGM memory metafiles (kind-6 entries), which writes the same elements into the entry's
// buffer in the target's own device units.

namespace hardcopy {

// Device 9: one metafile per document, a picture per page. Pictures start lazily: a page end
// closes the open picture, and the next drawing operation begins the next one, so page ends
// with nothing drawn between them write no empty pictures.
void CgmFileDriver(int& operation);

// The screen-side recorder of the current kind-6 memory metafile: operation 39 writes the
// prologue, 19 closes the picture and the metafile.
void CgmRecorder(int& operation);

// The driver state back to its start (the layer's reset).
void cgm_driver_reset();

// Red, green, blue of a packed colour after the colour change of option 6: 1 inverts every
// colour, 2 only near-black and near-white ones.
[[nodiscard]] int CgmColourChange(int rgb, int change);

}  // namespace hardcopy
