#pragma once
// A field of the current dialog kept as it stands and put back later exactly so: its text,
// whether the user edited it, the number and text the program last put there, and a button's
// tick. A field put back reads back as it did when kept, bit for bit, and shows the same text.

#include <string>

namespace dialogs {

struct KeptField {
  int field = 0;
  bool found = false;
  bool button = false;
  int check = 0;
  std::string text;
  bool modified = false;
  double value = 0.0;
  int hasValue = 0;
  std::string putText;
  double putValue = 0.0;
  bool hasPut = false;
  std::string displayFormat;
};

// Field `field` of the current dialog as it stands (found false when there is none).
[[nodiscard]] KeptField keep_field(int field);
// The field kept put back into the current dialog; like a put, it reports nothing.
void put_back_field(const KeptField& kept);

}  // namespace dialogs
