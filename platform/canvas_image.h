#pragma once
// Inside the platform library: the image behind a memory canvas, for the operations that work
// on its pixels directly (canvas_bitmap.cpp). Nothing outside platform/ sees this.

#include <QImage>

#include "platform/canvas.h"

namespace platform::detail {

// The image of a live memory canvas (one made by canvas_create); null for none, a stale
// canvas or a client's backing image. Its painter, when open, draws into the same pixels.
QImage* canvas_owned_image(Canvas c);

}  // namespace platform::detail
