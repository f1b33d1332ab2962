/*
 * Allocates the section's input, node and resistance records on the heap, value-initialised and
 * owned by the caller through unique_ptr.
 */
#include "capacity/section_data.h"

namespace capacity {

std::unique_ptr<SectionInput> make_section_input() { return std::make_unique<SectionInput>(); }
std::unique_ptr<SectionNodeData> make_section_node_data() { return std::make_unique<SectionNodeData>(); }
std::unique_ptr<SectionResistance> make_section_resistance() {
  return std::make_unique<SectionResistance>();
}

}  // namespace capacity
