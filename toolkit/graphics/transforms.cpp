// Viewport, transforms, clipping, text size and angle, geometric helpers.

#include "graphics/transforms.h"

namespace graphics {

int device_int(float v) { return static_cast<int>(v); }
int device_int(double v) { return static_cast<int>(v); }
void GrViewportSet(float, float, float, float) {}
void GrAreaPixelsUpdate() {}
void GrAspectUpdate() {}
void TextSizeDefault(float, float) {}
void TextSizeUpdate(std::optional<float>, std::optional<float>) {}
void TextAngleSet(float) {}
void GrUserToDevice(float xu, float yu, float& xd, float& yd) {
  xd = xu;
  yd = yu;
}
void GrDeviceToUser(float xd, float yd, float& xu, float& yu) {
  xu = xd;
  yu = yd;
}
bool GrClipPointInside(float, float) { return false; }
void GrLineClip(float&, float&, float&, float&, bool& visible) { visible = false; }
void PlotRotationSet(int) {}
float SegmentPointDistance(float, float, float, float, float, float, int) { return 0.0f; }
void SegmentIntersect(float, float, float, float, float, float, float, float, float& xi,
                      float& yi, int& code) {
  xi = 0.0f;
  yi = 0.0f;
  code = 0;
}
int ByteCode(std::string_view text) {
  return text.empty() ? 0 : static_cast<unsigned char>(text[0]);
}

}  // namespace graphics
