// The program's entry: the program's resources registered before the toolkit starts, then the
// main routine.

#include "main_program.h"
#include "resources/application.h"

int main(int argc, char** argv) {
  // The toolkit loads every registered resource file when it starts.
  resources::register_application();
  return app::TAVIRW(argc, argv);
}
