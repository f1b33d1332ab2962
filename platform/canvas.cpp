// Canvases over images for the graphics layer.

#include "platform/canvas.h"

namespace platform {

Canvas client_canvas(Handle) { return Canvas::none; }
Canvas canvas_create(int, int, int) { return Canvas::none; }
void canvas_destroy(Canvas) {}
bool canvas_live(Canvas) { return false; }
Point canvas_size(Canvas) { return {}; }
void canvas_begin(Canvas) {}
void canvas_end(Canvas) {}
bool canvas_painting(Canvas) { return false; }
void canvas_set_pen(Canvas, const PenSpec&) {}
void canvas_set_brush(Canvas, int) {}
void canvas_set_raster_op(Canvas, int) {}
void canvas_set_clip(Canvas, const Rect&) {}
void canvas_clear_clip(Canvas) {}
void canvas_line(Canvas, int, int, int, int) {}
void canvas_polyline(Canvas, const Point*, int) {}
void canvas_polygon(Canvas, const Point*, int) {}
void canvas_fill_rect(Canvas, const Rect&, int) {}
void canvas_ellipse(Canvas, const Rect&, bool) {}
void canvas_arc(Canvas, const Rect&, double, double, int, bool) {}
void canvas_set_pixel(Canvas, int, int, int) {}
int canvas_pixel(Canvas, int, int) { return -1; }
void canvas_blit(Canvas, const Rect&, Canvas, const Rect&, bool) {}
bool canvas_rotate(Canvas, int) { return false; }
bool canvas_mirror(Canvas, int) { return false; }
bool canvas_resize(Canvas, int, int, bool) { return false; }
void canvas_changed(Canvas, const Rect&) {}

}  // namespace platform
