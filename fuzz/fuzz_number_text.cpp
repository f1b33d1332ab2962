// Number texts come from dialog fields and CPT data files: any bytes at all. The first byte
// picks what is exercised; the rest is the text (and, for the formatter, the format text).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "services/fixed_text.h"
#include "services/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned selector = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  switch (selector % 4) {
    case 0: {  // every parser over the same text
      double d = 0.0;
      int status = 0;
      services::NumberTextParse(text, d, services::kMaxExponentDouble, status);
      services::NumberTextParse(text, d, services::kMaxExponentReal, status);
      float r = 0.0f;
      int i = 0;
      services::IStringToDouble(text, d);
      services::IStringToReal(text, r);
      services::IStringToInteger(text, i);
      services::CStringToIntegerQuiet(i, text);
      break;
    }
    case 1: {  // successive words out of a line, as the CPT import reads them
      auto line = services::FixedText<256>::from(text);
      for (int k = 0; k < 8; ++k) {
        double d = 0.0;
        services::INextDouble(line, d);
      }
      break;
    }
    case 2: {  // a format text from the input applied to a value from the input
      double value = 0.0;
      std::size_t rest = text.size();
      if (rest >= sizeof value) {
        std::memcpy(&value, text.data(), sizeof value);
        rest -= sizeof value;
      }
      const std::string_view format = text.substr(text.size() - rest);
      services::FixedText<64> out;
      services::IDoubleToString(value, out, format);
      services::IRealToString(static_cast<float>(value), out, format);
      services::IntegerToString(static_cast<int>(selector) * 7919 - 1000000, out, format);
      services::yydbl2st(value, out, format);
      break;
    }
    default: {  // the field normalisers, on a text area the size the input gives
      auto area = services::FixedText<40>::from(text);
      double v = 0.0;
      services::DoubleTextNormalise(v, area, "(F15.4)");
      area.assign(text);
      services::RealTextNormalise(v, area, "(ES11.3)");
      area.assign(text);
      services::IntegerTextNormalise(v, area);
      break;
    }
  }
  return 0;
}
