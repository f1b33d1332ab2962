#pragma once
// Inside the platform library: the event filter the numeric edit fields carry.

#include <QObject>

namespace platform::detail {

QObject* numeric_field_filter();

}  // namespace platform::detail
