// The program's entry: the program's resources registered before the toolkit starts, then the
// main routine.

#include "main_program.h"
#include "resources/application.h"
#include "resources/input_materials.h"

int main(int argc, char** argv) {
  // The toolkit loads every registered resource file when it starts.
  resources::register_application();
  resources::register_input_materials();
  return app::TAVIRW(argc, argv);
}
