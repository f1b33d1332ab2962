// Extension block reading (stand-in bodies).
#include "dialogs/extension_parse.h"

namespace dialogs {
ParsedExtension extension_parse(std::string_view /*block*/, GridLineConsumer /*grid_consumer*/) { return {}; }
int extension_integer(std::string_view /*text*/, std::size_t& /*pos*/) { return 0; }
}  // namespace dialogs
